#pragma once

#include <CEGUI/ResourceProvider.h>
#include <CEGUI/String.h>

#include <map>
#include <vector>

namespace CEGUI {

// Hands the GUI library the bytes of its data files through the engine's
// file source (folder or pack). Each library resource group maps to a
// folder of the file source; a file is read as folder + file name.
class CeGuiResourceProvider final : public ResourceProvider
{
public:
    static CeGuiResourceProvider& GI();

    ~CeGuiResourceProvider() override;
    CeGuiResourceProvider(const CeGuiResourceProvider&) = delete;
    CeGuiResourceProvider& operator=(const CeGuiResourceProvider&) = delete;

    // An empty group means the default group; a group without a folder
    // reads the file name alone. A file the source cannot give throws the
    // library's FileIOException with the engine's error text.
    void loadRawDataContainer(const String& filename, RawDataContainer& output,
                              const String& resourceGroup) override;
    void unloadRawDataContainer(RawDataContainer& data) override;
    // The file source lists no names by pattern: always none.
    size_t getResourceGroupFileNames(std::vector<String>& names, const String& pattern,
                                     const String& resourceGroup) override;

    void setResourceGroupDirectory(const String& resourceGroup, const String& directory);
    // The group's folder; a group not known yet gets an empty one.
    const String& getResourceGroupDirectory(const String& resourceGroup);

private:
    CeGuiResourceProvider() = default;

    std::map<String, String> directories;
};

}  // namespace CEGUI
