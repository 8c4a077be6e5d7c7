/*
 * Keeps one program-wide pointer to the character registry and falls back to an empty registry
 * while none is installed, so callers of Get need no null test.
 */
#include "script/ProcessOwners.h"

#include <lua.hpp>

namespace {

// What the processes see before the game installs its characters.
class NoOwners final : public ProcessOwners
{
public:
    Man* Find(const QFString&) override { return nullptr; }
    bool IsProtected(Man*) override { return false; }
    QFString GetName(Man*) override { return QFString(); }
    QFString GetStateName(Man*) override { return QFString(); }
    void Stand(Man*) override {}
    int StartAnim(Man*, const std::string&) override { return 0; }
    int StartAnimScale(Man*, const std::string&, int) override { return 0; }
    int StartAnimDirectionScale(Man*, const std::string&, int, int) override { return 0; }
    // Pushes exactly one value even without characters, because the bound GetMan reads the top of
    // the stack and then pops it.
    void Push(lua_State* L, Man*) override { lua_pushnil(L); }
};

NoOwners noOwners;
ProcessOwners* installed = nullptr;

}  // namespace

ProcessOwners& ProcessOwners::Get() { return installed ? *installed : noOwners; }

void ProcessOwners::Set(ProcessOwners* owners) { installed = owners; }
