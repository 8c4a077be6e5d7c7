/*
 * Keeps the string groups in a NamedObjManager that makes missing ones through Create. A lookup by
 * plain characters first tries the existing groups and, on a miss, goes through the QFString
 * overload, which may create the group and handles the missing string.
 */
#include "engine/resources/StringManager.h"

StringManager::StringManager() : NamedObj("StringManager"), groups("StringManager")
{
    groups.SetCreater(this);
    groups.SetGetMode(NamedObjManager<StringGroup>::LogIt);
    groups.SetAutoCreate(true);
}

StringGroup* StringManager::Create(const QFString& n) { return new StringGroup(n); }

QFString StringManager::GetString(const QFString& group, const QFString& stringName)
{
    StringGroup* g = GetGroup(group);
    // A null group gives an empty text whatever the error mode.
    return g ? g->GetString(stringName) : QFString();
}

QFString StringManager::GetString(const char* group, const char* stringName)
{
    if (StringGroup* g = group && stringName ? groups.FindText(group) : nullptr)
        if (const QFString* found = g->FindString(stringName))
            return *found;
    return GetString(QFString(group), QFString(stringName));
}

StringGroup* StringManager::GetGroup(const QFString& n) { return groups.Get(n); }

StringGroup* StringManager::GetOrCreateGroup(const QFString& n) { return groups.GetOrCreateAndAdd(n); }

StringGroup* StringManager::RecreateGroup(const QFString& n)
{
    groups.Delete(n);
    return groups.CreateAndAdd(n);
}
