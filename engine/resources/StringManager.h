#pragma once

#include "engine/core/NamedObjManager.h"
#include "engine/core/Singleton.h"
#include "engine/resources/StringGroup.h"

// The text tables by group name ("Game", "GameSeason", "GameLevel"). Group
// names compare without regard to case; a missing group is logged, then made
// empty.
class StringManager : public Singleton<StringManager>,
                      public NamedObjManager<StringGroup>::Creater,
                      public NamedObj
{
public:
    StringManager();

    QFString GetString(const QFString& group, const QFString& stringName);
    // The same for the code's own names (asked every frame), which are
    // looked up without being made texts.
    QFString GetString(const char* group, const char* stringName);
    StringGroup* GetGroup(const QFString& name);
    // Without a log line.
    StringGroup* GetOrCreateGroup(const QFString& name);
    // Replaces the group of that name by a new empty one.
    StringGroup* RecreateGroup(const QFString& name);

    // 0 lenient (a missing string is logged and yields ""), else strict.
    void SetErrorMode(int mode) { errorMode = mode; }
    int GetErrorMode() const { return errorMode; }
    int GetGetMode() { return groups.GetGetMode(); }

    StringGroup* Create(const QFString& name) override;

private:
    int errorMode = 0;
    NamedObjManager<StringGroup> groups;
};
