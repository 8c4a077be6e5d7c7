/*
 * Creates the loader's script objects and deletes those still held when it is destroyed.
 */
#include "script/ScriptLoader.h"

#include <set>

GameScript* ScriptLoader::CreateResource(const ResourceCP& description) { return new GameScript(description); }

GameScript* ScriptLoader::GetGuarantee()
{
    auto* script = new GameScript();
    script->SetTypeIfUnknown("lua");
    return script;
}

ScriptLoader::~ScriptLoader()
{
    // The set keeps a script held under two names from being deleted twice.
    std::set<GameScript*> held;
    for (const auto& entry : GetResources())
        held.insert(entry.second);
    for (GameScript* script : held)
        delete script;
}
