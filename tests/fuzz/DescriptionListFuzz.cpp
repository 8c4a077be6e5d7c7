// Description lists: the input is a list file; every description read is
// also asked for its type and element, and read again as a resource group's
// list.
#include <tinyxml.h>

#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/resources/DescriptionList.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceRegistry.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool scanned = false;
    fuzzsupport::WriteFile("res/list.xml", data, size);
    if (!scanned)
    {
        FileLoader::GI().ScanFolder("res");
        scanned = true;
    }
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
    }
    catch (const QFString&)
    {
    }
    return 0;
}
