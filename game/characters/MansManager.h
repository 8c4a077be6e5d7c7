#pragma once

#include <map>
#include <string>

#include "engine/core/Creater.h"
#include "engine/core/NamedObj.h"
#include "engine/core/NamedObjManager.h"
#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"
#include "game/characters/Man.h"

class GraphicsLayer;
class TiXmlNode;

// The characters of the current level by name (without regard to case, '/'
// equal to '\'), every iteration in that order. Builds each character the
// level lists, with the class that the extension of his type file names,
// updates them, puts them into the depth-ordered draw list, draws their
// mini-map markers and brings them back for a restart. The registry owns
// the characters; every level load deletes the manager and makes a new one.
//
// The registry is named "MansManager"; this manager is its factory (no
// copy) and a missing name is logged: "Err->MansManager->Get-> cannot find
// obj name = " + name.
class MansManager : public NamedObjManager<Man>::Creater,
                    public NamedObj,
                    public Singleton<MansManager>
{
public:
    using Registry = NamedObjManager<Man>;
    using ManCreater = ::Creater<Man, QFString>;

    MansManager();
    ~MansManager() override = default;

    // Deletes the instance, if any, with its characters; the next GI() makes
    // a new one.
    static void DeleteInstance();

    // The level file's "Mans" element (or null): from its first child named
    // "Man" on, that node and every following one names a character. A
    // character that cannot be made is logged and left out.
    void Load(const TiXmlNode* node);

    // The registry's factory: the character of that name, of the class that
    // his type file's extension names, read from his type and placement
    // files, his snapshot taken, standing. Throws "factory cannot find query
    // object type" for a class without a factory, and whatever his files
    // throw; nothing is left behind then.
    Man* Create(const QFString& manName) override;
    // A new character of that class and name, nothing read; null when no
    // factory is registered under the class name (compared exactly).
    Man* CreateByType(const QFString& className, const QFString& manName);

    // Null, with the registry's error line, for a missing name.
    Man* Get(const QFString& manName);

    void UpdateAll(double dt);
    // Every character's mini-map marker.
    void DrawMapPointers(GraphicsLayer& layer);
    // Appends every character to the draw list.
    void AddToDrawList();
    // Every character back to his snapshot, then standing: the states he had
    // are dropped without running again.
    void RestoreAll();

    Registry& GetMans() { return mans; }
    Registry::iterator begin() { return mans.begin(); }
    Registry::iterator end() { return mans.end(); }
    size_t Size() const { return mans.Size(); }

private:
    // Class name to factory, not owned.
    std::map<std::string, ManCreater*> creaters;
    Registry mans;
};
