#pragma once

#include <map>

#include "engine/core/NamedObj.h"

// One text table: string name -> value, names compared exactly (two names
// that differ in case are two strings).
class StringGroup : public NamedObj
{
public:
    explicit StringGroup(const QFString& name);

    // Adds the strings of a table file ("Strings" with "String" elements of
    // "name" and "value"); the group is not emptied first.
    void Load(const QFString& key);
    // The value; a miss is logged and gives "" while the string manager is
    // lenient, and throws otherwise.
    QFString GetString(const QFString& stringName) const;
    // The value, or null when the name is not held; nothing is logged.
    const QFString* FindString(const char* stringName) const;
    // False (and the old value kept) when the name is held.
    bool Add(const QFString& stringName, const QFString& value);

    QFString MakeError(const QFString& message) const;
    [[noreturn]] void Throw(const QFString& message) const;

    size_t Size() const { return strings.size(); }

private:
    // Exact order; a zero-terminated name is looked up as it is.
    struct ExactLess
    {
        using is_transparent = void;
        bool operator()(const QFString& a, const QFString& b) const { return a < b; }
        bool operator()(const QFString& a, const char* b) const { return a.str().compare(b) < 0; }
        bool operator()(const char* a, const QFString& b) const { return b.str().compare(a) > 0; }
    };
    std::map<QFString, QFString, ExactLess> strings;
};
