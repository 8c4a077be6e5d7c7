// The pictures of the head-up bar: the GUI's sheet (the bar itself, its
// buttons, the lamp and the backgrounds of the small windows) and the
// pictures that the engine draws over it.
#include "tools/hud_art/HudArt.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <tuple>

#include "tools/art/CairoCanvas.h"

namespace tools::hud_art
{
namespace
{

using art::CairoCanvas;
using art::Colour;
using art::Points;

// The bar's colours: dark stained wood with a brass trim.
const Colour Wood = Colour::Rgb(92, 58, 34);
const Colour WoodDark = Colour::Rgb(52, 31, 18);
const Colour Brass = Colour::Rgb(214, 170, 72);
const Colour BrassDark = Colour::Rgb(130, 94, 30);
const Colour Recess = Colour::Rgb(28, 18, 12);
const Colour Paper = Colour::Rgb(250, 240, 208);

// The bar's picture is the bottom 200 pixels of the display: its top edge
// is at screen y 568.
constexpr double BarTop = 568;

// The backpack's slots (screen positions, 60 x 60) and the coils' places.
const double SlotX[5] = {360, 421, 483, 542, 604};
const double SlotY[5] = {675, 673, 674, 673, 673};
const double CoilX[2] = {222, 698};
constexpr double CoilY = 650, CoilW = 90, CoilH = 100;

const std::vector<SheetImage> Images = {
    {"Bar", 0, 0, 1024, 200},
    {"LeftArrow", 0, 200, 36, 44},
    {"LeftArrowHover", 36, 200, 36, 44},
    {"LeftArrowPushed", 72, 200, 36, 44},
    {"RightArrow", 108, 200, 36, 44},
    {"RightArrowHover", 144, 200, 36, 44},
    {"RightArrowPushed", 180, 200, 36, 44},
    {"Lamp", 216, 200, 44, 44},
    {"MenuButton", 260, 200, 140, 30},
    {"MenuButtonHover", 400, 200, 140, 30},
    {"MenuButtonPushed", 540, 200, 140, 30},
    {"HideMap", 680, 200, 26, 22},
    {"HideMapHover", 706, 200, 26, 22},
    {"ShowMap", 732, 200, 26, 22},
    {"ShowMapHover", 758, 200, 26, 22},
    {"Message", 0, 250, 360, 64},
    {"ThingInfo", 0, 320, 320, 150},
    {"ThingInfoLeft", 320, 320, 320, 150},
    {"ThingInfoUp", 640, 320, 320, 150},
    {"PopUp", 0, 480, 260, 100},
};

const SheetImage& Find(const std::string& name)
{
    for (const SheetImage& image : Images)
        if (image.name == name)
            return image;
    throw std::runtime_error("no sheet image " + name);
}

void Panel(CairoCanvas& c, double x, double y, double w, double h, double radius)
{
    c.RoundedRectPath(x, y, w, h, radius);
    c.LinearGradient(0, y, 0, y + h, {{0, Wood.Shade(1.25)}, {0.5, Wood}, {1, WoodDark}});
    c.Fill();
    c.Source(Brass);
    c.RoundedRectPath(x + 2, y + 2, w - 4, h - 4, radius - 1);
    c.Stroke(3);
    c.Source(BrassDark);
    c.RoundedRectPath(x + 5, y + 5, w - 10, h - 10, radius - 3);
    c.Stroke(1);
}

void Well(CairoCanvas& c, double x, double y, double w, double h, double radius)
{
    c.RoundedRectPath(x, y, w, h, radius);
    c.LinearGradient(0, y, 0, y + h, {{0, Recess}, {1, Recess.Mix(Wood, 0.45)}});
    c.Fill();
    c.Source(Colour{0, 0, 0, 0.6});
    c.RoundedRectPath(x, y, w, h, radius);
    c.Stroke(2);
}

void Screw(CairoCanvas& c, double x, double y)
{
    c.FillCircle(x, y, 4, Brass);
    c.Line(x - 2.5, y - 2.5, x + 2.5, y + 2.5, 1.2, BrassDark);
}

// The bar: a long wooden band with a raised left end (portrait, target,
// darts, lamp), wells for the slots and coils, a strip for the action
// text and a panel for the time, points and tricks.
CairoCanvas Bar()
{
    CairoCanvas c(1024, 200);
    Panel(c, 0, 58, 1024, 142, 14);
    Panel(c, 0, 6, 296, 194, 26);

    // The target behind the anger circle and the portrait.
    const double tx = 118, ty = 668 - BarTop;
    for (int ring = 0; ring < 4; ++ring)
        c.FillCircle(tx, ty, 66 - ring * 15, ring % 2 == 0 ? Colour::Rgb(236, 226, 196) : Colour::Rgb(60, 96, 56));
    c.Source(Colour{0, 0, 0, 0.5});
    c.EllipsePath(tx, ty, 66, 66);
    c.Stroke(2);

    // The lamp's socket.
    c.FillCircle(222, 604 - BarTop, 26, BrassDark);
    c.FillCircle(222, 604 - BarTop, 22, Recess);

    // Coil wells and the slots' recesses.
    for (double x : CoilX)
        Well(c, x - 4, CoilY - BarTop - 4, CoilW + 8, CoilH + 8, 16);
    Well(c, 316, 664 - BarTop, 388, 82, 12);
    for (int i = 0; i < 5; ++i)
    {
        c.FillRoundedRect(SlotX[i], SlotY[i] - BarTop, 60, 60, 8, Colour::Rgb(66, 46, 30), Colour{0, 0, 0, 0.7}, 2);
        c.FillRoundedRect(SlotX[i] + 4, SlotY[i] - BarTop + 4, 52, 52, 6, Colour::Rgb(84, 60, 40));
    }

    // The action text's strip.
    Well(c, 330, 636 - BarTop, 360, 26, 8);

    // The counters: time, tricks and points, each with its sign.
    Well(c, 804, 634 - BarTop, 210, 100, 10);
    const double clockY = 654 - BarTop;
    c.FillCircle(822, clockY, 11, Paper);
    c.Source(Recess);
    c.EllipsePath(822, clockY, 11, 11);
    c.Stroke(2);
    c.Line(822, clockY, 822, clockY - 7, 2, Recess);
    c.Line(822, clockY, 827, clockY + 2, 2, Recess);
    const double dartY = 686 - BarTop;
    c.Line(812, dartY + 8, 830, dartY - 8, 3, Brass);
    c.FillPolygon({{830, dartY - 8}, {826, dartY - 9}, {831, dartY - 13}, {832, dartY - 7}}, Colour::Rgb(200, 40, 40));
    const double starY = 716 - BarTop;
    Points star;
    for (int i = 0; i < 10; ++i)
    {
        const double a = i * M_PI / 5, r = i % 2 == 0 ? 11 : 4.5;
        star.push_back({822 + r * std::sin(a), starY - r * std::cos(a)});
    }
    c.FillPolygon(star, Brass, BrassDark, 1);

    for (auto [x, y] : {std::pair{12.0, 70.0}, std::pair{280.0, 20.0}, std::pair{310.0, 188.0},
                        std::pair{712.0, 188.0}, std::pair{1012.0, 70.0}, std::pair{1012.0, 188.0}})
        Screw(c, x, y);
    return c;
}

// An arrow button pointing left (direction -1) or right (+1) in one of its
// three looks (0 normal, 1 hover, 2 pushed).
void Arrow(CairoCanvas& c, double x, double y, int direction, int look)
{
    const double shade = look == 1 ? 1.25 : look == 2 ? 0.8 : 1.0;
    const double push = look == 2 ? 1 : 0;
    c.FillRoundedRect(x + 1, y + 1 + push, 34, 42, 8, Wood.Shade(shade), BrassDark, 2);
    const double cx = x + 18, cy = y + 22 + push;
    Points tip = {{cx + direction * 10, cy}, {cx - direction * 7, cy - 13}, {cx - direction * 7, cy + 13}};
    c.FillPolygon(tip, Brass.Shade(shade), WoodDark, 1.5);
}

void Lamp(CairoCanvas& c, double x, double y)
{
    c.Save();
    cairo_translate(c.Cr(), x + 22, y + 22);
    c.RadialGradient(-5, -6, 2, 22,
                     {{0, Colour{1, 1, 0.85, 1}}, {0.35, Colour{1, 0.3, 0.15, 1}}, {1, Colour{0.6, 0, 0, 0.9}}});
    cairo_arc(c.Cr(), 0, 0, 21, 0, 2 * M_PI);
    c.Fill();
    c.Restore();
}

void MenuButton(CairoCanvas& c, double x, double y, int look)
{
    const double shade = look == 1 ? 1.25 : look == 2 ? 0.8 : 1.0;
    c.FillRoundedRect(x + 1, y + 1, 138, 28, 9, Wood.Shade(shade), Brass, 2);
    c.Text(x + 70, y + 21 + (look == 2 ? 1 : 0), "Menu", 16, Paper.Shade(look == 1 ? 1.1 : 1.0), true,
           0.5);
}

void MapButton(CairoCanvas& c, double x, double y, bool show, bool hover)
{
    c.FillRoundedRect(x + 1, y + 1, 24, 20, 5, Wood.Shade(hover ? 1.3 : 1.0), Brass, 1.5);
    const double cx = x + 13, cy = y + 11;
    // A triangle pointing up (fold the map away) or down (bring it back).
    const double d = show ? 1 : -1;
    c.FillPolygon({{cx - 6, cy - 3 * d}, {cx + 6, cy - 3 * d}, {cx, cy + 4 * d}}, Brass.Shade(hover ? 1.2 : 1.0));
}

// A paper note; tail 0 none, 1 at the bottom right, 2 bottom left, 3 top left.
void Note(CairoCanvas& c, double x, double y, double w, double h, int tail)
{
    const double m = 12;
    c.FillRoundedRect(x + m, y + m, w - 2 * m, h - 2 * m, 10, Paper.WithAlpha(0.95), BrassDark, 2);
    if (tail == 0)
        return;
    Points t;
    if (tail == 1)
        t = {{x + w - 40, y + h - m - 1}, {x + w - 22, y + h - m - 1}, {x + w - 1, y + h - 1}};
    else if (tail == 2)
        t = {{x + 22, y + h - m - 1}, {x + 40, y + h - m - 1}, {x + 1, y + h - 1}};
    else
        t = {{x + 22, y + m + 1}, {x + 40, y + m + 1}, {x + 1, y + 1}};
    c.FillPolygon(t, Paper.WithAlpha(0.95), BrassDark, 1.5);
}

// The backpack's pop-up: its bottom edge lies 20 pixels below the top of the
// slot it tells about, so the paper ends above the slot and a tail at its
// bottom left points down into the slot.
void PopUpNote(CairoCanvas& c, double x, double y, double w, double h)
{
    const double m = 8, bottom = y + h - 22;
    c.FillRoundedRect(x + m, y + m, w - 2 * m, bottom - y - m, 10, Paper.WithAlpha(0.97), BrassDark, 2);
    c.FillPolygon({{x + 14, bottom - 1}, {x + 34, bottom - 1}, {x + 4, y + h - 2}}, Paper.WithAlpha(0.97), BrassDark,
                  1.5);
}

CairoCanvas Sheet()
{
    CairoCanvas c(1024, 590);
    {
        CairoCanvas bar = Bar();
        cairo_set_source_surface(c.Cr(), bar.Surface(), 0, 0);
        cairo_paint(c.Cr());
    }
    for (int look = 0; look < 3; ++look)
    {
        const SheetImage& left = Find(look == 0 ? "LeftArrow" : look == 1 ? "LeftArrowHover" : "LeftArrowPushed");
        Arrow(c, left.x, left.y, -1, look);
        const SheetImage& right = Find(look == 0 ? "RightArrow" : look == 1 ? "RightArrowHover" : "RightArrowPushed");
        Arrow(c, right.x, right.y, +1, look);
        const SheetImage& menu = Find(look == 0 ? "MenuButton" : look == 1 ? "MenuButtonHover" : "MenuButtonPushed");
        MenuButton(c, menu.x, menu.y, look);
    }
    Lamp(c, Find("Lamp").x, Find("Lamp").y);
    MapButton(c, Find("HideMap").x, Find("HideMap").y, true, false);
    MapButton(c, Find("HideMapHover").x, Find("HideMapHover").y, true, true);
    MapButton(c, Find("ShowMap").x, Find("ShowMap").y, false, false);
    MapButton(c, Find("ShowMapHover").x, Find("ShowMapHover").y, false, true);
    const SheetImage& message = Find("Message");
    c.FillRoundedRect(message.x + 2, message.y + 2, message.width - 4, message.height - 4, 14,
                      WoodDark.WithAlpha(0.85), Brass, 2.5);
    int tail = 1;
    for (const char* name : {"ThingInfo", "ThingInfoLeft", "ThingInfoUp"})
    {
        const SheetImage& note = Find(name);
        Note(c, note.x, note.y, note.width, note.height, tail++);
    }
    const SheetImage& popUp = Find("PopUp");
    PopUpNote(c, popUp.x, popUp.y, popUp.width, popUp.height);
    return c;
}

// The anger circle: a red glow that the bar scales with the anger.
CairoCanvas Circle()
{
    CairoCanvas c(132, 132);
    c.RadialGradient(66, 66, 0, 66,
                     {{0, Colour{1, 0.2, 0.1, 0.95}}, {0.7, Colour{0.85, 0.05, 0.05, 0.8}}, {1, Colour{0.6, 0, 0, 0}}});
    c.EllipsePath(66, 66, 66, 66);
    c.Fill();
    c.Source(Colour{1, 0.6, 0.3, 0.8});
    c.EllipsePath(66, 66, 50, 50);
    c.Stroke(3);
    return c;
}

// The hero's portrait in its frame: his red cap, freckles and a grin; the
// later seasons' picture wears a striped winter scarf.
CairoCanvas Portrait(int n)
{
    CairoCanvas c(92, 112);
    c.FillRoundedRect(2, 2, 88, 108, 12, Colour::Rgb(140, 180, 220), Brass, 3);
    const Colour skin = Colour::Rgb(244, 200, 160);
    const Colour cap = Colour::Rgb(200, 40, 40);
    c.FillEllipse(46, 98, 34, 16, n == 1 ? Colour::Rgb(60, 90, 170) : Colour::Rgb(230, 200, 60));
    if (n == 2)
        for (int i = 0; i < 4; ++i)
            c.FillRect(18 + i * 16, 88, 7, 18, Colour::Rgb(200, 40, 40));
    c.FillEllipse(46, 60, 27, 31, skin, Colour::Rgb(150, 100, 70), 1.5);
    c.FillEllipse(19, 62, 5, 8, skin);
    c.FillEllipse(73, 62, 5, 8, skin);
    // The cap and its peak.
    c.Save();
    c.RectPath(0, 0, 92, 44);
    cairo_clip(c.Cr());
    c.FillEllipse(46, 46, 29, 24, cap);
    c.Restore();
    c.FillEllipse(58, 44, 24, 6, cap.Shade(0.75));
    // Eyes, freckles, nose and the grin.
    c.FillEllipse(36, 56, 5, 6, Colour{1, 1, 1, 1});
    c.FillEllipse(56, 56, 5, 6, Colour{1, 1, 1, 1});
    c.FillCircle(37, 57, 2.5, Colour::Rgb(30, 30, 30));
    c.FillCircle(57, 57, 2.5, Colour::Rgb(30, 30, 30));
    for (auto [x, y] : {std::pair{30.0, 68.0}, std::pair{34.0, 71.0}, std::pair{60.0, 68.0}, std::pair{63.0, 71.0}})
        c.FillCircle(x, y, 1.3, Colour::Rgb(190, 110, 70));
    c.FillEllipse(47, 67, 4, 3, skin.Shade(0.85));
    c.Save();
    c.Source(Colour::Rgb(120, 30, 30));
    cairo_arc(c.Cr(), 46, 74, 11, 0.15 * M_PI, 0.85 * M_PI);
    c.Stroke(2.5);
    c.Restore();
    return c;
}

// A dart stuck in the target: flights up right, the tip down left.
CairoCanvas Dart()
{
    CairoCanvas c(28, 28);
    c.Line(4, 24, 20, 8, 2.5, Colour::Rgb(80, 80, 90));
    c.Line(2, 26, 6, 22, 1.5, Colour::Rgb(200, 200, 210));
    c.FillPolygon({{18, 10}, {27, 3}, {22, 14}}, Colour::Rgb(220, 40, 40), WoodDark, 0.8);
    c.FillPolygon({{18, 10}, {25, 1}, {14, 6}}, Colour::Rgb(250, 210, 40), WoodDark, 0.8);
    return c;
}

// The mini map's frame: the map shows through the hole at (23, 29).
CairoCanvas MiniMapFrame()
{
    const double w = 302, h = 113, holeX = 23, holeY = 29, holeW = 256, holeH = 64;
    CairoCanvas c(static_cast<int>(w), static_cast<int>(h));
    Panel(c, 0, 0, w, h, 12);
    c.Text(holeX, 20, "MAP", 13, Brass, true);
    cairo_set_operator(c.Cr(), CAIRO_OPERATOR_CLEAR);
    c.RectPath(holeX, holeY, holeW, holeH);
    c.Fill();
    cairo_set_operator(c.Cr(), CAIRO_OPERATOR_OVER);
    c.Source(Colour{0, 0, 0, 0.8});
    c.RectPath(holeX - 1, holeY - 1, holeW + 2, holeH + 2);
    c.Stroke(2);
    return c;
}

// One frame of a coil: a brass reel with four spokes, turned by an eighth
// of its quarter symmetry per frame, and a few turns of thread.
CairoCanvas Coil(int frame)
{
    CairoCanvas c(static_cast<int>(CoilW), static_cast<int>(CoilH));
    const double cx = CoilW / 2, cy = CoilH / 2;
    c.FillEllipse(cx, cy, 42, 42, BrassDark);
    c.FillEllipse(cx, cy, 38, 38, Colour::Rgb(170, 120, 60));
    for (int ring = 0; ring < 3; ++ring)
    {
        c.Source(Colour::Rgb(120, 40, 40).Shade(1 + ring * 0.15));
        c.EllipsePath(cx, cy, 33 - ring * 5, 33 - ring * 5);
        c.Stroke(3);
    }
    const double turn = frame * (M_PI / 2) / 8;
    for (int spoke = 0; spoke < 4; ++spoke)
    {
        const double a = turn + spoke * M_PI / 2;
        c.Line(cx, cy, cx + 20 * std::cos(a), cy + 20 * std::sin(a), 5, Brass);
    }
    c.FillCircle(cx, cy, 7, Brass);
    c.FillCircle(cx, cy, 3, WoodDark);
    return c;
}

// A thought bubble (110 x 70, trailing dots at its bottom left): "think"
// shows a question mark whose dots light one by one, "angry" a zigzag that
// shakes.
CairoCanvas Thought(const std::string& kind, int frame)
{
    CairoCanvas c(110, 70);
    const Colour cloud{1, 1, 1, 0.92}, edge = Colour::Rgb(90, 90, 110);
    for (auto [x, y, r] : {std::tuple{40.0, 28.0, 20.0}, std::tuple{62.0, 22.0, 20.0}, std::tuple{82.0, 32.0, 18.0},
                           std::tuple{58.0, 40.0, 20.0}})
        c.FillCircle(x, y, r, cloud);
    c.FillCircle(14, 58, 5, cloud);
    c.FillCircle(24, 50, 7, cloud);
    c.Source(edge);
    c.EllipsePath(14, 58, 5, 5);
    c.Stroke(1);
    if (kind == "think")
    {
        c.Text(60, 44, "?", 30, Colour::Rgb(60, 60, 160), true, 0.5);
        for (int dot = 0; dot < 3; ++dot)
            c.FillCircle(78 + dot * 8, 44, 2.5,
                         dot < frame ? Colour::Rgb(60, 60, 160) : Colour::Rgb(200, 200, 220));
    }
    else
    {
        const double shake = frame % 2 == 0 ? -2 : 2;
        Points bolt = {{48 + shake, 12}, {66 + shake, 12}, {58 + shake, 26}, {70 + shake, 26},
                       {50 + shake, 52}, {55 + shake, 32}, {44 + shake, 32}};
        c.FillPolygon(bolt, Colour::Rgb(230, 60, 30), Colour::Rgb(120, 20, 10), 1.5);
    }
    return c;
}

std::string ImagesetText()
{
    std::string text =
        "<?xml version=\"1.0\" ?>\n"
        "<!-- The pictures of the head-up bar, in the sheet StatusBar.png. -->\n"
        "<Imageset version=\"2\" name=\"StatusBar\" imagefile=\"StatusBar.png\" nativeHorzRes=\"1024\" "
        "nativeVertRes=\"768\" autoScaled=\"false\">\n";
    for (const SheetImage& image : Images)
        text += "  <Image name=\"" + image.name + "\" xPos=\"" + std::to_string(image.x) + "\" yPos=\"" +
                std::to_string(image.y) + "\" width=\"" + std::to_string(image.width) + "\" height=\"" +
                std::to_string(image.height) + "\" />\n";
    return text + "</Imageset>\n";
}

}  // namespace

const std::vector<SheetImage>& SheetImages() { return Images; }

std::vector<std::string> WriteHudArt(const std::string& resFolder)
{
    std::vector<std::pair<std::string, std::function<CairoCanvas()>>> pictures = {
        {"datafiles/imagesets/StatusBar.png", Sheet},
        {"Image/StatusBar/circle.png", Circle},
        {"Image/StatusBar/munto_int_1.png", [] { return Portrait(1); }},
        {"Image/StatusBar/munto_int_2.png", [] { return Portrait(2); }},
        {"Image/StatusBar/dart.png", Dart},
        {"Image/MiniMap/mini_map.png", MiniMapFrame},
    };
    for (int frame = 0; frame < 8; ++frame)
        pictures.push_back({"Image/StatusBar/coil_" + std::to_string(frame) + ".png", [frame] { return Coil(frame); }});
    for (const char* kind : {"think", "angry"})
        for (int frame = 0; frame < 4; ++frame)
            pictures.push_back({std::string("Image/StatusBar/") + kind + "_" + std::to_string(frame) + ".png",
                                [kind, frame] { return Thought(kind, frame); }});

    std::vector<std::string> written;
    for (auto& [path, draw] : pictures)
    {
        const std::string full = resFolder + "/" + path;
        if (!draw().SavePng(full))
            throw std::runtime_error("cannot write " + full);
        written.push_back(path);
    }

    const std::string imageset = "datafiles/imagesets/StatusBar.imageset";
    std::ofstream out(resFolder + "/" + imageset, std::ios::binary);
    out << ImagesetText();
    if (!out)
        throw std::runtime_error("cannot write " + resFolder + "/" + imageset);
    written.push_back(imageset);
    return written;
}

}  // namespace tools::hud_art
