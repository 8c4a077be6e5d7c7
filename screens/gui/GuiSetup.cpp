/*
 * Starts, feeds, draws and ends the GUI library on top of the engine, and answers questions about
 * its windows. InitGui gives the renderer its layer and then runs SetUp, which creates the system,
 * names the resource folders, loads fonts and scheme, and hangs up the root window. After that
 * InjectGuiMouse and RenderGui carry input in and pictures out. The window queries look names up
 * below the sheet and throw when there is no such window, while InjectGuiMouse, RenderGui and
 * DrawGuiText do nothing without a running system.
 */
#include "screens/gui/GuiSetup.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/XMLParserModules/TinyXML/XMLParser.h>

#include <string>

#include "engine/core/NameCompare.h"
#include "engine/graphics/GraphicsLayerManager.h"
#include "engine/input/Cursor.h"
#include "engine/kernel/Log.h"
#include "screens/gui/CeGuiGeometryBuffer.h"
#include "screens/gui/CeGuiImageCodec.h"
#include "screens/gui/CeGuiRender.h"
#include "screens/gui/CeGuiResourceProvider.h"

namespace {

// Loaded in this order; the second is the default font.
const char* const kFonts[] = {"ArialF.font",   "Commonwealth-10.font", "DsGooseF_16.font",
                              "GOST_B_F.font", "FRAHVF.font",          "PointsF.font"};
// Counts from zero, so 1 picks "Commonwealth-10.font"; a font inserted ahead of it must move this
// number too.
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
    // Built on first use and kept until the program ends, so it outlives the system that holds a
    // pointer to it.
    static CEGUI::TinyXMLParser parser;
    return parser;
}

CEGUI::CeGuiImageCodec& ImageCodec()
{
    static CEGUI::CeGuiImageCodec codec;
    return codec;
}

// Our texts never carry the library's "[...]" markup: every window shows
// its text as it is, unless its layout says otherwise.
bool ShowTextAsItIs(const CEGUI::EventArgs& args)
{
    // The event comes while the window is being created, before a layout sets its properties, so a
    // layout can still turn parsing on.
    static_cast<const CEGUI::WindowEventArgs&>(args).window->setTextParsingEnabled(false);
    return false;
}

CEGUI::Window* FindWindow(const QFString& name)
{
    CEGUI::Window* sheet = GetGuiSheet();
    if (!sheet)
        return nullptr;
    const CEGUI::String path = ToCeGuiString(name);
    // getChild throws the library's exception for an unknown path, so isChild is asked first and a
    // missing window becomes null.
    return sheet->isChild(path) ? sheet->getChild(path) : nullptr;
}

CEGUI::Window* GetWindow(const QFString& name, const char* caller)
{
    CEGUI::Window* window = FindWindow(name);
    if (!window)
        throw QFString(caller) + " illegal window name  = " + name;
    return window;
}

void SetUp()
{
    using namespace CEGUI;
    System::create(CeGuiRender::GI(), &CeGuiResourceProvider::GI(), &XmlParser(), &ImageCodec(), nullptr, "",
                   "CEGUI.log");

    // The fonts and the scheme below are named without a group, so the default groups and their
    // folders must be set before the first of them is read.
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
    // Subscribed before the first createWindow, so the sheet and the background are covered too.
    windows.subscribeEvent(WindowManager::EventWindowCreated, Event::Subscriber(&ShowTextAsItIs));

    GUIContext& context = System::getSingleton().getDefaultGUIContext();
    for (int i = 0; i < int(sizeof(kFonts) / sizeof(kFonts[0])); ++i)
    {
        Font& font = FontManager::getSingleton().createFromFile(kFonts[i]);
        if (i == kDefaultFont)
            context.setDefaultFont(&font);
    }

    // The scheme brings in the "TaharezLook/..." window types, so it must be loaded before the
    // background is made.
    SchemeManager::getSingleton().createFromFile("TaharezLook.scheme");

    Window* sheet = windows.createWindow("DefaultWindow", "GuiSheet");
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
    // This comes last: if the set-up breaks off earlier, GetGuiSheet still gives null.
    context.setRootWindow(sheet);
}

}  // namespace

void InitGui()
{
    GraphicsLayerManager& layers = GraphicsLayerManager::GI();
    GraphicsLayer* layer = layers.CreateLayer("GuiFirst", 5, Point2DF(1024, 768), true, true);
    // ShutdownGui leaves the layer in place, so when CreateLayer yields none the existing one is
    // taken.
    if (!layer)
        layer = layers.GetLayer("GuiFirst");
    CEGUI::CeGuiRender::GI().SetGraphicsLayer(layer);

    if (CEGUI::System::getSingletonPtr())
    {
        LogError("InitGui: the GUI runs already");
        return;
    }
    CEGUI::Exception::setStdErrEnabled(false);
    try
    {
        SetUp();
    }
    catch (const CEGUI::Exception& e)
    {
        // An exception after System::create leaves the system in being, so a further InitGui only
        // logs and returns until ShutdownGui has run.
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
    // The system goes first, because its windows and fonts still use the renderer's buffers and
    // textures. The renderer is a singleton that outlives it and has to be emptied by hand.
    if (CEGUI::System::getSingletonPtr())
        CEGUI::System::destroy();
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
    // The position goes in before the buttons, so a press acts on the window under the cursor's
    // present place.
    context.injectMousePosition(cursor.GetPosition().x, cursor.GetPosition().y);
    static const CEGUI::MouseButton buttons[] = {CEGUI::LeftButton, CEGUI::RightButton, CEGUI::MiddleButton};
    for (int i = 0; i < 3; ++i)
    {
        // A press and a release in the same frame go in as down, then up, which keeps the order of
        // a click.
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

void DrawGuiText(const QFString& text, const Point2DF& position)
{
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    CEGUI::Font* font = system ? system->getDefaultGUIContext().getDefaultFont() : nullptr;
    if (!font)
        return;
    CEGUI::CeGuiRender& renderer = CEGUI::CeGuiRender::GI();
    // The buffer lives only for this call, so the text is laid out again on each call and must be
    // drawn before returning.
    CEGUI::CeGuiGeometryBuffer buffer(renderer);
    const CEGUI::Rectf display(CEGUI::Vector2f(0, 0), renderer.getDisplaySize());
    buffer.setClippingRegion(display);
    font->drawText(buffer, ToCeGuiString(text), CEGUI::Vector2f(position.x, position.y), &display,
                   CEGUI::ColourRect(CEGUI::Colour(1, 1, 1, 1)));
    buffer.draw();
}

bool CursorInsideWindow(const QFString& windowName)
{
    CEGUI::Window* window = GetWindow(windowName, "CursorInsideWindow");
    // This is the position last given by InjectGuiMouse, not the engine cursor's own. The clipper
    // is the inner rectangle cut by the window's ancestors, so a part hidden by a parent does not
    // count as inside.
    const CEGUI::Vector2f& cursor = window->getGUIContext().getMouseCursor().getPosition();
    return window->isEffectiveVisible() && window->getInnerRectClipper().isPointInRect(cursor);
}

Point2DF GetWindowDimention(const QFString& windowName)
{
    // Unclipped, so a window partly outside its parent still reports its full size.
    const CEGUI::Rectf inner = GetWindow(windowName, "GetWindowDimention")->getUnclippedInnerRect().get();
    return Point2DF(inner.getWidth(), inner.getHeight());
}

Point2DF GetWindowDrawPosition(const QFString& windowName)
{
    const CEGUI::Rectf inner = GetWindow(windowName, "GetWindowDrawPosition")->getUnclippedInnerRect().get();
    return Point2DF(inner.left(), inner.top());
}

CEGUI::String ToCeGuiString(const QFString& text)
{
    std::wstring wide;
    ToWide(text, wide);
    CEGUI::String result;
    // Each wide character is appended as a code point. Under code page 1251, for example, the byte
    // C4 widens to 0x0414 and goes in as that number.
    for (wchar_t c : wide)
        result.push_back(static_cast<CEGUI::utf32>(c));
    return result;
}
