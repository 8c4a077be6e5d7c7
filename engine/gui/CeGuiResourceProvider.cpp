/*
 * Reads the library's data files through the engine's file loader, turning a resource group into a
 * folder prefix and engine errors into library exceptions.
 */
#include "engine/gui/CeGuiResourceProvider.h"

#include <CEGUI/DataContainer.h>
#include <CEGUI/Exceptions.h>

#include "engine/core/QFString.h"
#include "engine/files/FileLoader.h"

namespace CEGUI {

CeGuiResourceProvider& CeGuiResourceProvider::GI()
{
    static CeGuiResourceProvider instance;
    return instance;
}

CeGuiResourceProvider::~CeGuiResourceProvider() = default;

void CeGuiResourceProvider::loadRawDataContainer(const String& filename, RawDataContainer& output,
                                                 const String& resourceGroup)
{
    const String& group = resourceGroup.empty() ? d_defaultResourceGroup : resourceGroup;
    auto it = directories.find(group);
    // Folder and name are joined with no separator, so a folder must bring its own trailing one.
    const String path = (it != directories.end() ? it->second : String()) + filename;
    char* buffer = nullptr;
    int size = 0;
    try
    {
        FileLoader::GI().Load(QFString(path.c_str()), buffer, size);
    }
    catch (const QFString& e)
    {
        // The library's callers clean up after their own exceptions only.
        CEGUI_THROW(FileIOException(e.c_str()));
    }
    // The container now holds the loader's buffer itself, not a copy; unloadRawDataContainer frees
    // it.
    output.setData(reinterpret_cast<uint8*>(buffer));
    output.setSize(static_cast<size_t>(size));
}

void CeGuiResourceProvider::unloadRawDataContainer(RawDataContainer& data)
{
    // Clearing the pointer afterwards makes a second unload harmless, as deleting null does
    // nothing.
    delete[] reinterpret_cast<char*>(data.getDataPtr());
    data.setData(nullptr);
    data.setSize(0);
}

size_t CeGuiResourceProvider::getResourceGroupFileNames(std::vector<String>&, const String&, const String&)
{
    return 0;
}

void CeGuiResourceProvider::setResourceGroupDirectory(const String& resourceGroup, const String& directory)
{
    directories[resourceGroup] = directory;
}

const String& CeGuiResourceProvider::getResourceGroupDirectory(const String& resourceGroup)
{
    // operator[] adds an empty entry for an unknown group, so a reference can always be returned.
    return directories[resourceGroup];
}

}  // namespace CEGUI
