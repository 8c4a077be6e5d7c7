#pragma once

#include "engine/core/Singleton.h"
#include "engine/resources/Loader.h"
#include "script/GameScript.h"

// Makes scripts from their files (type "lua") and keeps them by name. A script
// that cannot be read is replaced by a fallback of its own, named as asked and
// of type "lua", that only reports the missing body when it runs.
class ScriptLoader final : public Loader<GameScript>, public SimpleSingleton<ScriptLoader>
{
public:
    ScriptLoader(const ScriptLoader&) = delete;
    ScriptLoader& operator=(const ScriptLoader&) = delete;

    GameScript* CreateResource(const ResourceCP& description) override;
    // A new object at every call: each missing name keeps a fallback of its own.
    GameScript* GetGuarantee() override;

private:
    friend class SimpleSingleton<ScriptLoader>;
    ScriptLoader() = default;
    // Scripts hold nothing but their bytes, so unlike the graphics loaders
    // this one can free what it still holds at exit.
    ~ScriptLoader();
};
