// Description lists: the input is a list file; every description read is
// also asked for its type and element, read again as a resource group's list
// and loaded into the group through the graphics loaders (without a device:
// every texture fails and falls back). The list's file may hold the images
// and animations its entries describe, referring to one another or to
// themselves.
#include <tinyxml.h>

#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/graphics/GraphicsLoaders.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureLoader.h"
#include "engine/graphics/TransformImageLoader.h"
#include "engine/resources/DescriptionList.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceRegistry.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// What a load made that no group took stays with its loader: dropped after
// every input.
template <class L>
void DropAll(L& loader)
{
    while (!loader.GetResources().empty())
        loader.UnloadR(loader.GetResources().begin()->first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool scanned = false;
    fuzzsupport::WriteFile("res/list.xml", data, size);
    if (!scanned)
    {
        FileLoader::GI().ScanFolder("res");
        Texture::SetRetrySleep([](int) {});
        scanned = true;
    }
    ResourceRegistry::GI().Clear();
    RegisterGraphicsLoaders();
    ResourceRegistry::GI().SetUseGuarantee(true);
    try
    {
        ReadDescriptionList("list", [](const ResourceCP& d) {
            try
            {
                d.GetType();
            }
            catch (const QFString&)
            {
            }
            try
            {
                d.GetElement("Resources");
                // The list's own elements as references of the kinds the
                // loaders use.
                if (const TiXmlElement* e = d.GetElement("Resources"))
                    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
                        ResourceCP(d.GetName(), d.GetPath(), "Texture", c, "png", nullptr).IsValid();
            }
            catch (const QFString&)
            {
            }
        });
        ResourceRegistry::GI().ReadDescriptionFile("list");
        std::vector<ResourceCP> list;
        ResourceGroup group("Fuzz");
        group.ReadResourceList("list", list);
        group.LoadAll(list, nullptr);
    }
    catch (const QFString&)
    {
    }
    try
    {
        DropAll(AnimationLoader::GI());
        DropAll(TransformImageLoader::GI());
        DropAll(ImageLoader::GI());
        DropAll(TextureLoader::GI());
    }
    catch (const QFString&)
    {
    }
    return 0;
}
