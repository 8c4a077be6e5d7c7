// The pictures of the game's screens: which files are written and where;
// the drawing itself is in Screens.cpp and Pictures.cpp.
#include "tools/menu_art/MenuArt.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <utility>

#include "tools/art/CairoCanvas.h"
#include "tools/menu_art/Drawings.h"

namespace tools::menu_art
{
namespace
{

using art::CairoCanvas;

// Two constant tables, the sheets and the hover animations, drive everything written here, and the
// level-choice sets are computed from the number of levels in each season. WriteMenuArt goes
// through them, gets each canvas from the drawing functions and passes it to WritePicture, while
// the XML built from the same entries goes to WriteText. Both helpers append the relative path to
// one shared list once the file is written, and throw on failure. The drawing functions for the
// item and panel sheets receive the same Imageset that the XML is made from, so rectangles are
// changed in this table.
const std::vector<Imageset> Sets = {
    {"MainMenuBack", "MainMenuBack.imageset", "MainMenuBack.png", 1024, 768, {{"Full", 0, 0, 1024, 768}}},
    {"LevelChoiceBack", "LevelChoiceBack.imageset", "LevelChoiceBack.png", 1024, 768, {{"Full", 0, 0, 1024, 768}}},
    {"MainMenu",
     "MainMenu.imageset",
     "MainMenu.png",
     1024,
     512,
     {
         {"NotePadLight", 0, 0, 240, 200},
         {"QuitLight", 240, 0, 230, 170},
         {"SoundLight", 470, 0, 190, 140},
         {"MouseCommon", 660, 0, 230, 150},
         {"MouseLight", 0, 200, 230, 150},
         {"AuthorsCommon", 230, 200, 160, 190},
         {"AuthorsLight", 390, 200, 160, 190},
         {"Lamp", 550, 200, 48, 48},
         {"Tick", 600, 200, 28, 28},
         {"Button", 0, 400, 220, 66},
         {"ButtonHover", 220, 400, 220, 66},
         {"ButtonPushed", 440, 400, 220, 66},
         {"ButtonDisabled", 660, 400, 220, 66},
     }},
    {"MenuPanels",
     "MenuPanels.imageset",
     "MenuPanels.png",
     1024,
     820,
     {
         {"GameMenu", 0, 0, 640, 480},
         {"Question", 640, 0, 380, 220},
         {"Win", 0, 480, 480, 340},
         {"Lose", 480, 480, 480, 340},
     }},
};

// The first string matches the path of the written animation file without its extension, with
// backslashes: folder MainMenu/Start and file start give Anim/MainMenu/Start/start.xml. Nothing
// derives one from the other, so change them together.
const std::vector<HoverAnimation> Hovers = {
    {"Anim\\MainMenu\\Start\\start", "MainMenu/Start", "start", 260, 320, 8},
    {"Anim\\MainMenu\\Exit\\exit", "MainMenu/Exit", "exit", 220, 100, 8},
    {"Anim\\MainMenu\\Sound\\sound", "MainMenu/Sound", "sound", 170, 130, 8},
    {"Anim\\MainMenu\\Mouse\\mouse", "MainMenu/Mouse", "mouse", 130, 70, 8},
    {"Anim\\MainMenu\\Authors\\authors", "MainMenu/Authors", "authors", 200, 130, 8},
    {"Anim\\MainMenu\\Music\\music", "MainMenu/Music", "music", 40, 262, 8},
    {"Anim\\MainMenu\\Volume\\volume", "MainMenu/Volume", "volume", 40, 262, 8},
};

constexpr int Seasons = 2;
// Both LevelImagesets and the index arithmetic in WriteMenuArt read these counts, which give 8 + 7
// = 15 level pictures.
const int LevelsOfSeason[Seasons] = {8, 7};

// Names are inserted without XML escaping, so they must not contain quotes, ampersands or angle
// brackets. The set's own width and height are not written; the native resolution is 1024 x 768
// for every set, even the 400 x 300 level pictures.
std::string ImagesetText(const Imageset& set)
{
    std::string text = "<?xml version=\"1.0\" ?>\n<Imageset version=\"2\" name=\"" + set.name + "\" imagefile=\"" +
                       set.imageFile + "\" nativeHorzRes=\"1024\" nativeVertRes=\"768\" autoScaled=\"false\">\n";
    for (const SheetImage& image : set.images)
        text += "  <Image name=\"" + image.name + "\" xPos=\"" + std::to_string(image.x) + "\" yPos=\"" +
                std::to_string(image.y) + "\" width=\"" + std::to_string(image.width) + "\" height=\"" +
                std::to_string(image.height) + "\" />\n";
    return text + "</Imageset>\n";
}

// The animation file of a hover animation: its frames one after another.
std::string AnimationText(const HoverAnimation& animation)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Animation dimention_x=\"" +
                       std::to_string(animation.width) + "\" dimention_y=\"" + std::to_string(animation.height) +
                       "\">\n  <Frames>\n";
    // The texture name has to match the frame's PNG path without the extension:
    // Image\MainMenu\Start\start_ plus 0 stands for Image/MainMenu/Start/start_0.png. The folder
    // is stored with forward slashes, hence the replacement below.
    std::string texture = "Image\\" + animation.folder + "\\" + animation.file + "_";
    for (char& ch : texture)
        if (ch == '/')
            ch = '\\';
    // Eight frames of 0.05 make one pass last 0.4.
    for (int frame = 0; frame < animation.frames; ++frame)
        text += "    <Frame time=\"0.05\"><TransformImage><Image Texture_name=\"" + texture + std::to_string(frame) +
                "\"/></TransformImage></Frame>\n";
    return text + "  </Frames>\n</Animation>\n";
}

void WriteText(const std::string& resFolder, const std::string& path, const std::string& text,
               std::vector<std::string>& written)
{
    const std::string full = resFolder + "/" + path;
    // With an error code the call does not throw; a folder that could not be made shows up below,
    // when the stream fails to open.
    boost::system::error_code error;
    boost::filesystem::create_directories(boost::filesystem::path(full).parent_path(), error);
    std::ofstream out(full, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + full);
    written.push_back(path);
}

void WritePicture(const std::string& resFolder, const std::string& path, CairoCanvas picture,
                  std::vector<std::string>& written)
{
    const std::string full = resFolder + "/" + path;
    if (!picture.SavePng(full))
        throw std::runtime_error("cannot write " + full);
    // Reached only after a successful save, so the list never names a picture that failed.
    written.push_back(path);
}

// The reference points into the constant table and stays valid while the program runs. An unknown
// name throws instead of returning an empty set.
const Imageset& Find(const std::string& name)
{
    for (const Imageset& set : Sets)
        if (set.name == name)
            return set;
    throw std::runtime_error("no imageset " + name);
}

}  // namespace

// The table is filled during static initialisation, so initialisers of globals in other source
// files must not rely on it.
const std::vector<Imageset>& MenuImagesets() { return Sets; }

std::vector<Imageset> LevelImagesets()
{
    std::vector<Imageset> sets;
    for (int season = 0; season < Seasons; ++season)
        for (int level = 0; level < LevelsOfSeason[season]; ++level)
        {
            // Both numbers count from zero, so the last level of the second season gets "16".
            const std::string sl = std::to_string(season) + std::to_string(level);
            sets.push_back({"MainMenuChange_level_screen" + sl, "MainMenuChange/level_screen" + sl + ".imageset",
                            "MainMenuChange/Pictures/level_screen" + sl + ".png", 400, 300,
                            {{"Full", 0, 0, 400, 300}}});
        }
    return sets;
}

const std::vector<HoverAnimation>& HoverAnimations() { return Hovers; }

std::vector<std::string> WriteMenuArt(const std::string& resFolder)
{
    using namespace drawings;
    std::vector<std::string> written;
    const std::string sets = "datafiles/imagesets/";

    WritePicture(resFolder, sets + Find("MainMenuBack").imageFile, MainMenuBackground(), written);
    WritePicture(resFolder, sets + Find("LevelChoiceBack").imageFile, LevelChoiceBackground(), written);
    WritePicture(resFolder, sets + Find("MainMenu").imageFile, ItemSheet(Find("MainMenu")), written);
    WritePicture(resFolder, sets + Find("MenuPanels").imageFile, PanelSheet(Find("MenuPanels")), written);
    // A set added to the table gets its XML from this loop, but its picture needs a call of its
    // own above.
    for (const Imageset& set : Sets)
        WriteText(resFolder, sets + set.file, ImagesetText(set), written);

    int index = 0;
    for (const Imageset& set : LevelImagesets())
    {
        // Turns the running index back into season and level, relying on LevelImagesets listing
        // season by season. Index 9 is not below 8, so it becomes season 1, level 1; the last
        // index, 14, becomes season 1, level 6. An index of 15 would run past the seasons.
        int season = 0, level = index;
        while (level >= LevelsOfSeason[season])
            level -= LevelsOfSeason[season++];
        ++index;
        WritePicture(resFolder, sets + set.imageFile, LevelPicture(season, level), written);
        WriteText(resFolder, sets + set.file, ImagesetText(set), written);
    }

    WritePicture(resFolder, "Image/LevelLoader/background.png", LoadingBackground(), written);
    WritePicture(resFolder, "Image/LevelLoader/statusbar1.png", LoadingBar(false), written);
    WritePicture(resFolder, "Image/LevelLoader/statusbar2.png", LoadingBar(true), written);

    for (const HoverAnimation& animation : Hovers)
    {
        for (int frame = 0; frame < animation.frames; ++frame)
            WritePicture(resFolder,
                         "Image/" + animation.folder + "/" + animation.file + "_" + std::to_string(frame) + ".png",
                         HoverFrame(animation, frame), written);
        WriteText(resFolder, "Anim/" + animation.folder + "/" + animation.file + ".xml", AnimationText(animation),
                  written);
    }
    return written;
}

}  // namespace tools::menu_art
