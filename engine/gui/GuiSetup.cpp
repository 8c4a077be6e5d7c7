/*
 * Runs the CEGUI library over the engine's renderer. InitGui builds the system, the default
 * resource groups, the fonts, the scheme and a root sheet; ShutdownGui undoes that in reverse
 * dependency order. Between the two, a frame hands the cursor in through InjectGuiMouse and draws
 * through RenderGui, while the query functions reach windows by their path below the sheet. Two
 * caches are shared by these functions: windows found by name and texts already laid out. Both
 * refer to objects that the library owns, so they are emptied before the system is destroyed.
 */
#include "engine/gui/GuiSetup.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/XMLParserModules/TinyXML/XMLParser.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NameCompare.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/gui/CeGuiGeometryBuffer.h"
#include "engine/gui/CeGuiImageCodec.h"
#include "engine/gui/CeGuiRender.h"
#include "engine/gui/CeGuiResourceProvider.h"
#include "engine/input/Cursor.h"
#include "engine/kernel/Log.h"

namespace {

// Loaded in this order; the second is the default font.
const char* const kFonts[] = {"ArialF.font",   "Commonwealth-10.font", "DsGooseF_16.font",
                              "GOST_B_F.font", "FRAHVF.font",          "PointsF.font"};
// Counts from zero: index 1 is "Commonwealth-10.font". Reordering the list above changes the
// default font unless this follows.
const int kDefaultFont = 1;

// Each library resource group and its folder in the file source.
const struct
{
    const char* group;
    const char* folder;
} kResourceFolders[] = {
    {"schemes", "datafiles/schemes/"},
    {"imagesets", "datafiles/imagesets/"},
    {"fonts", "datafiles/fonts/"},
    {"layouts", "datafiles/layouts/"},
    {"looknfeels", "datafiles/looknfeel/"},
    {"lua_scripts", "datafiles/lua_scripts/"},
};

// The library does not own a parser or codec handed to it.
CEGUI::TinyXMLParser& XmlParser()
{
    // The system keeps a bare pointer to this object, so it must live at least until ShutdownGui;
    // a function static does, and a second InitGui reuses it.
    static CEGUI::TinyXMLParser parser;
    return parser;
}

CEGUI::CeGuiImageCodec& ImageCodec()
{
    static CEGUI::CeGuiImageCodec codec;
    return codec;
}

// A text of DrawGuiText with its quads, by its position.
struct DrawnText
{
    QFString text;
    Point2DF position;
    // Kept to be compared with the current default font; a difference causes a new layout.
    const CEGUI::Font* font;
    // Null until the text is first laid out.
    std::unique_ptr<CEGUI::CeGuiGeometryBuffer> buffer;
};

std::vector<DrawnText>& DrawnTexts()
{
    static std::vector<DrawnText> texts;
    return texts;
}

// Their quads name the fonts' textures, which go with the GUI.
void ForgetTexts() { DrawnTexts().clear(); }

// Our texts never carry the library's "[...]" markup: every window shows
// its text as it is, unless its layout says otherwise.
bool ShowTextAsItIs(const CEGUI::EventArgs& args)
{
    static_cast<const CEGUI::WindowEventArgs&>(args).window->setTextParsingEnabled(false);
    return false;
}

// Windows found by their full names, kept so that the queries that the
// screens make every frame look nothing up; a window leaves when it is
// destroyed.
using WindowsByName = std::map<std::string, CEGUI::Window*, std::less<>>;

WindowsByName& FoundWindows()
{
    static WindowsByName found;
    return found;
}

// The event carries the window but not the name it was asked by, so the whole map is searched by
// value. erase returns the next iterator, which keeps the loop valid after a removal.
bool ForgetWindow(const CEGUI::EventArgs& args)
{
    const CEGUI::Window* gone = static_cast<const CEGUI::WindowEventArgs&>(args).window;
    WindowsByName& found = FoundWindows();
    for (auto it = found.begin(); it != found.end();)
        it = it->second == gone ? found.erase(it) : std::next(it);
    return false;
}

CEGUI::Window* GetWindow(const char* name, const char* caller)
{
    CEGUI::Window* window = FindNamedWindow(name);
    if (!window)
        throw QFString(caller) + " illegal window name  = " + name;
    return window;
}

void SetUp()
{
    using namespace CEGUI;
    // Comes first because the managers and the logger used below are singletons that exist only
    // once the system does.
    System::create(CeGuiRender::GI(), &CeGuiResourceProvider::GI(), &XmlParser(), &ImageCodec(), nullptr, "",
                   "CEGUI.log");

    // These defaults and the folders below must stand before the first createFromFile, because the
    // fonts and the scheme are loaded by file name alone, with no group given.
    Scheme::setDefaultResourceGroup("schemes");
    ImageManager::setImagesetDefaultResourceGroup("imagesets");
    Font::setDefaultResourceGroup("fonts");
    WindowManager::setDefaultResourceGroup("layouts");
    WidgetLookManager::setDefaultResourceGroup("looknfeels");
    ScriptModule::setDefaultResourceGroup("lua_scripts");
    for (const auto& entry : kResourceFolders)
        CeGuiResourceProvider::GI().setResourceGroupDirectory(entry.group, entry.folder);
    Logger::getSingleton().setLoggingLevel(Informative);

    WindowManager& windows = WindowManager::getSingleton();
    // Subscribed before the first createWindow, so that the sheet and the background get the
    // setting too.
    windows.subscribeEvent(WindowManager::EventWindowCreated, Event::Subscriber(&ShowTextAsItIs));

    GUIContext& context = System::getSingleton().getDefaultGUIContext();
    for (int i = 0; i < int(sizeof(kFonts) / sizeof(kFonts[0])); ++i)
    {
        Font& font = FontManager::getSingleton().createFromFile(kFonts[i]);
        if (i == kDefaultFont)
            context.setDefaultFont(&font);
    }

    SchemeManager::getSingleton().createFromFile("TaharezLook.scheme");

    Window* sheet = windows.createWindow("DefaultWindow", "GuiSheet");
    // A UDim is a share of the parent plus an offset in pixels: position (0, 0) and size (1, 0)
    // cover the whole display, whatever its size.
    sheet->setPosition(UVector2(UDim(0, 0), UDim(0, 0)));
    sheet->setSize(USize(UDim(1, 0), UDim(1, 0)));
    Window* background = windows.createWindow("TaharezLook/StaticImage", "background_wnd");
    background->setPosition(UVector2(UDim(0, 0), UDim(0, 0)));
    background->setSize(USize(UDim(1, 0), UDim(1, 0)));
    background->setProperty("FrameEnabled", "false");
    background->setProperty("BackgroundEnabled", "false");
    // The layouts are its siblings over it: a click that reaches it (a
    // pass-through layout root lets it through) must not raise it above
    // them, or it would take every later click meant for their windows.
    background->setRiseOnClickEnabled(false);
    sheet->addChild(background);
    // Done last: if an earlier step throws, the context has no root from here, GetGuiSheet gives
    // null and FindNamedWindow finds nothing.
    context.setRootWindow(sheet);
}

}  // namespace

void InitGui()
{
    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    GraphicsLayer* layer = layers.CreateLayer("GuiFirst", 5, Point2DF(1024, 768), true, true);
    // CreateLayer may give null; then the layer already held under that name is used, as after
    // ShutdownGui, which leaves the layer in place.
    if (!layer)
        layer = layers.GetLayer("GuiFirst");
    CEGUI::CeGuiRender::GI().SetGraphicsLayer(layer);

    if (CEGUI::System::getSingletonPtr())
    {
        LogError("InitGui: the GUI runs already");
        return;
    }
    // The library would otherwise print its exceptions to the error stream as well; the handler
    // below logs the message. Only library exceptions are caught there, others pass to the caller.
    CEGUI::Exception::setStdErrEnabled(false);
    try
    {
        SetUp();
    }
    catch (const CEGUI::Exception& e)
    {
        LogWrite(e.getMessage().c_str());
    }
}

CEGUI::Window* GetGuiSheet()
{
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    return system ? system->getDefaultGUIContext().getRootWindow() : nullptr;
}

void ShutdownGui()
{
    // Emptied before the windows die, so the ForgetWindow calls made during the destruction find
    // an empty map.
    FoundWindows().clear();
    ForgetTexts();
    if (CEGUI::System::getSingletonPtr())
        CEGUI::System::destroy();
    // The renderer is the engine's own singleton and outlives the system, so its buffers, textures
    // and queue are cleared by hand. This follows the destruction because windows and fonts use
    // them until then.
    CEGUI::CeGuiRender& renderer = CEGUI::CeGuiRender::GI();
    renderer.destroyAllGeometryBuffers();
    renderer.destroyAllTextures();
    renderer.clearRenderList();
    renderer.setQueueingEnabled(false);
}

void InjectGuiMouse()
{
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    if (!system)
        return;
    CEGUI::GUIContext& context = system->getDefaultGUIContext();
    const Cursor& cursor = Cursor::GI();
    // The position goes in before the buttons, so that a press reaches the window under the
    // cursor's present place and not last frame's.
    context.injectMousePosition(cursor.GetPosition().x, cursor.GetPosition().y);
    // Ordered by the IMouse button numbers: index 1 is the right button, 2 the middle one.
    static const CEGUI::MouseButton buttons[] = {CEGUI::LeftButton, CEGUI::RightButton, CEGUI::MiddleButton};
    for (int i = 0; i < 3; ++i)
    {
        if (cursor.IsButtonPressed(i))
            context.injectMouseButtonDown(buttons[i]);
        if (cursor.IsButtonReleased(i))
            context.injectMouseButtonUp(buttons[i]);
    }
}

void RenderGui()
{
    if (CEGUI::System* system = CEGUI::System::getSingletonPtr())
        system->renderAllGUIContexts();
}

CEGUI::Window* FindNamedWindow(const QFString& name) { return FindNamedWindow(name.c_str()); }

CEGUI::Window* FindNamedWindow(const char* name)
{
    WindowsByName& found = FoundWindows();
    // The map's transparent comparison takes the char pointer directly, so a hit builds no
    // std::string.
    auto known = found.find(name);
    if (known != found.end())
        return known->second;
    CEGUI::Window* sheet = GetGuiSheet();
    if (!sheet)
        return nullptr;
    const CEGUI::String path = ToCeGuiString(name);
    // getChild throws for an unknown path, hence the isChild test first. A miss is not remembered:
    // a window created later under this name is found by the next call.
    CEGUI::Window* window = sheet->isChild(path) ? sheet->getChild(path) : nullptr;
    if (window)
    {
        found.emplace(name, window);
        // Without this the map would hand out a dangling pointer once the window is destroyed.
        window->subscribeEvent(CEGUI::Window::EventDestructionStarted, CEGUI::Event::Subscriber(&ForgetWindow));
    }
    return window;
}

void DrawGuiText(const QFString& text, const Point2DF& position)
{
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    CEGUI::Font* font = system ? system->getDefaultGUIContext().getDefaultFont() : nullptr;
    if (!font)
        return;
    // The texts drawn so (the frame rate, the version) keep their quads
    // until they change: a text is laid out again only then.
    std::vector<DrawnText>& texts = DrawnTexts();
    // The position is the key, compared exactly: two different texts drawn at one position share
    // an entry and replace each other's quads.
    auto drawn = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) {
        return t.position.x == position.x && t.position.y == position.y;
    });
    if (drawn == texts.end())
    {
        texts.push_back(DrawnText{QFString(), position, nullptr, nullptr});
        // push_back may move the elements, so the iterator is taken afresh. The new entry has no
        // buffer and is laid out below.
        drawn = texts.end() - 1;
    }
    CEGUI::CeGuiRender& renderer = CEGUI::CeGuiRender::GI();
    if (!drawn->buffer || drawn->font != font || !(drawn->text == text))
    {
        drawn->buffer = std::make_unique<CEGUI::CeGuiGeometryBuffer>(renderer);
        const CEGUI::Rectf display(CEGUI::Vector2f(0, 0), renderer.getDisplaySize());
        drawn->buffer->setClippingRegion(display);
        font->drawText(*drawn->buffer, ToCeGuiString(text), CEGUI::Vector2f(position.x, position.y), &display,
                       CEGUI::ColourRect(CEGUI::Colour(1, 1, 1, 1)));
        // Recorded after the layout has succeeded; if drawText throws, the entry still differs and
        // the next call tries again.
        drawn->text = text;
        drawn->font = font;
    }
    drawn->buffer->draw();
}

bool CursorInsideWindow(const QFString& windowName) { return CursorInsideWindow(windowName.c_str()); }

bool CursorInsideWindow(const char* windowName)
{
    CEGUI::Window* window = GetWindow(windowName, "CursorInsideWindow");
    const CEGUI::Vector2f& cursor = window->getGUIContext().getMouseCursor().getPosition();
    // The clipper is the inner rectangle cut by the ancestors, so a part hidden by a parent's edge
    // does not count. The position is the one InjectGuiMouse last handed over.
    return window->isEffectiveVisible() && window->getInnerRectClipper().isPointInRect(cursor);
}

Point2DF GetWindowDimention(const QFString& windowName) { return GetWindowDimention(windowName.c_str()); }

Point2DF GetWindowDimention(const char* windowName)
{
    // Unclipped, so parts outside the parent count: an inner rectangle from (100, 50) to (300, 90)
    // gives (200, 40).
    const CEGUI::Rectf inner = GetWindow(windowName, "GetWindowDimention")->getUnclippedInnerRect().get();
    return Point2DF(inner.getWidth(), inner.getHeight());
}

Point2DF GetWindowDrawPosition(const QFString& windowName) { return GetWindowDrawPosition(windowName.c_str()); }

Point2DF GetWindowDrawPosition(const char* windowName)
{
    const CEGUI::Rectf inner = GetWindow(windowName, "GetWindowDrawPosition")->getUnclippedInnerRect().get();
    return Point2DF(inner.left(), inner.top());
}

CEGUI::String ToCeGuiString(const QFString& text)
{
    std::wstring wide;
    ToWide(text, wide);
    CEGUI::String result;
    for (wchar_t c : wide)
        result.push_back(static_cast<CEGUI::utf32>(c));
    return result;
}
