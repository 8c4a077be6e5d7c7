/*
 * Checks the drawing canvas by pixel values, in memory and after a round trip through a PNG file,
 * and then checks the generated art against the game data. For the second part the generators
 * write into one temporary folder, the XML data is walked for texture names, and each name must
 * lead to a PNG there. A name may first go through a resource list that maps it to a file.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <boost/filesystem.hpp>
#include <map>
#include <set>
#include <string>

#include "tests/support/TestSupport.h"
#include "tools/art/CairoCanvas.h"
#include "tools/hud_art/HudArt.h"
#include "tools/pictures/Pictures.h"
#include "tools/world_art/WorldArt.h"

namespace fs = boost::filesystem;
using tools::art::CairoCanvas;
using tools::art::Colour;

namespace {

TEST(CairoCanvas, ReadsStraightColoursAndSavesThroughMissingFolders)
{
    CairoCanvas c(8, 4);
    c.FillRect(0, 0, 4, 4, Colour::Rgb(255, 0, 0, 128));
    c.FillRect(4, 0, 4, 4, Colour::Rgb(10, 200, 30));
    // Cairo keeps premultiplied pixels; the canvas answers straight ones.
    CairoCanvas::Rgba half = c.Pixel(1, 1);
    EXPECT_EQ(half.r, 255);
    EXPECT_EQ(half.g, 0);
    EXPECT_NEAR(half.a, 128, 1);
    // Column 8 is one past the last of the 8 columns; reading outside the canvas must give a
    // transparent pixel.
    CairoCanvas::Rgba outside = c.Pixel(8, 0);
    EXPECT_EQ(outside.a, 0);

    testsupport::TempDir dir;
    std::string path = dir.Path() + "/a/b/picture.png";
    ASSERT_TRUE(c.SavePng(path));
    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(read), 8);
    EXPECT_EQ(cairo_image_surface_get_height(read), 4);
    const unsigned char* data = cairo_image_surface_get_data(read);
    // Pixel 5 of the first row lies in the second rectangle, which covers columns 4 to 7; each
    // pixel takes 4 bytes.
    uint32_t green = *reinterpret_cast<const uint32_t*>(data + 5 * 4);
    // Cairo packs alpha, red, green and blue from the top byte down: FF is opaque, 0A is 10, C8 is
    // 200 and 1E is 30.
    EXPECT_EQ(green, 0xFF0AC81Eu);
    cairo_surface_destroy(read);
}

// The values of every Texture_name attribute below an element.
void CollectTextures(const TiXmlElement* e, std::set<std::string>& names)
{
    // The loop covers siblings and the recursion covers children, so starting at the root element
    // reaches the whole tree; a null element ends a branch.
    for (; e; e = e->NextSiblingElement())
    {
        if (const char* name = e->Attribute("Texture_name"))
            names.insert(name);
        CollectTextures(e->FirstChildElement(), names);
    }
}

// Every picture that the data's images name is drawn by the generators, so
// the staged game never falls back to the loud checkerboard.
TEST(GeneratedPictures, EveryTextureTheDataNamesIsDrawn)
{
    testsupport::TempDir dir;
    tools::WritePictures(dir.Path());
    std::vector<std::string> world = tools::world_art::WriteWorldArt(dir.Path());
    EXPECT_GT(world.size(), 30u);
    tools::hud_art::WriteHudArt(dir.Path());

    std::set<std::string> names;
    std::map<std::string, std::string> described;  // description lists: name -> file
    int files = 0;
    for (fs::recursive_directory_iterator it(DATA_DIR "/res"), end; it != end; ++it)
    {
        if (it->path().extension() != ".xml")
            continue;
        TiXmlDocument document;
        ASSERT_TRUE(document.LoadFile(it->path().string())) << it->path();
        CollectTextures(document.FirstChildElement(), names);
        // An entry without a file_name stands for itself, so its name doubles as the path.
        if (const TiXmlElement* list = document.FirstChildElement("Resources"))
            for (const TiXmlElement* r = list->FirstChildElement(); r; r = r->NextSiblingElement())
                if (const char* name = r->Attribute("name"))
                    described[name] = r->Attribute("file_name") ? r->Attribute("file_name") : name;
        ++files;
    }
    // With no names collected, the loop below would pass without checking a thing, so the data
    // must first prove to be there.
    ASSERT_GT(files, 50);
    ASSERT_GT(names.size(), 40u);
    for (const std::string& texture : names)
    {
        std::string name = described.count(texture) ? described[texture] : texture;
        for (char& ch : name)
            if (ch == '\\')
                ch = '/';
        EXPECT_TRUE(fs::is_regular_file(dir.Path() + "/" + name + ".png")) << name;
    }
}

}  // namespace
