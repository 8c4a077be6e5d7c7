// The progress and settings files survive the program being killed while it
// saves them: a child process saves both over and over through the Game and
// is killed at random moments; after every kill each file must be exactly
// one whole version, the old one or a newer one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/files/FileLoader.h"
#include "game/app/DocumentFile.h"
#include "game/app/Game.h"
#include "game/app/Progress.h"
#include "game/app/SettingsDocument.h"
#include "tests/support/TestSupport.h"

using testsupport::ReadFile;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

// Version g of the progress: every level of both seasons carries g, with a
// long text so that a save takes a while.
void FillProgress(TiXmlDocument& document, int g)
{
    document.Clear();
    document.LinkEndChild(new TiXmlDeclaration("1.0", "windows-1251", ""));
    TiXmlElement* game = new TiXmlElement("Game");
    game->SetAttribute("version", g);
    document.LinkEndChild(game);
    const std::string note(4000 + g % 97, 'x');
    for (int s = 0; s < 2; ++s)
        for (int l = 0; l < (s == 0 ? 8 : 7); ++l)
        {
            TiXmlElement& level = Progress::MakeLevelElement(document, s, l);
            level.SetAttribute("points", g);
            level.SetAttribute("tricks", g % 7);
            level.SetAttribute("is_completed", g % 2 ? "true" : "false");
            level.SetAttribute("is_open", "true");
            level.SetAttribute("note", note.c_str());
        }
}

void FillSettings(TiXmlDocument& document, int g)
{
    document.Clear();
    SettingsDocument::Write(document, "music_volume", static_cast<float>(g % 100) / 100.0f);
    SettingsDocument::Write(document, "sound_volume", 0.5f);
    SettingsDocument::Write(document, "mouse_sensitivity", 1.0f + static_cast<float>(g % 10) / 10.0f);
    SettingsDocument::MakeElement(document).SetAttribute("version", g);
    SettingsDocument::MakeElement(document).SetAttribute("note", std::string(2000 + g % 89, 'y').c_str());
}

// The bytes that version g of a document is saved as.
std::string Saved(void (*fill)(TiXmlDocument&, int), int g, const TempDir& scratch)
{
    TiXmlDocument document;
    fill(document, g);
    const std::string path = scratch.Path() + "/reference.xml";
    EXPECT_TRUE(SaveDocumentReplacing(document, path));
    return ReadFile(path);
}

// Whether the file is exactly one version of the document; that version in
// version.
bool IsWhole(const std::string& path, void (*fill)(TiXmlDocument&, int), const TempDir& scratch, int& version)
{
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str()))
        return false;
    const TiXmlElement* root = document.FirstChildElement("Game");
    if (!root || root->QueryIntAttribute("version", &version) != TIXML_SUCCESS)
        return false;
    return ReadFile(path) == Saved(fill, version, scratch);
}

// What the child tells the parent through shared memory.
struct Shared
{
    std::atomic<int> saving;
    std::atomic<int> saves;
};

[[noreturn]] void SaveForever(const std::string& dir, Shared* shared, int firstVersion)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (chdir(dir.c_str()) != 0)
        _exit(2);
    if (Game::HasInstance())
    {
        delete &Game::GI();
        Game::ResetInstance();
    }
    Game& game = Game::GI();
    for (int g = firstVersion;; ++g)
    {
        FillProgress(game.GetProgressDocument(), g);
        FillSettings(game.GetSettingsDocument(), g);
        shared->saving = 1;
        const bool saved = game.SaveProgressDocument() && game.SaveSettingsDocument();
        shared->saving = 0;
        if (!saved)
            _exit(3);
        ++shared->saves;
    }
}

}  // namespace

TEST(SaveKill, DocumentsStayWholeWhenTheProgramIsKilledWhileSaving)
{
    TempDir dir, scratch;
    ScopedCurrentDir here(dir.Path());
    FileLoader::GI().ScanFolder("res");
    {
        TiXmlDocument progress, settings;
        FillProgress(progress, 0);
        FillSettings(settings, 0);
        ASSERT_TRUE(SaveDocumentReplacing(progress, dir.Path() + "/Game.xml"));
        ASSERT_TRUE(SaveDocumentReplacing(settings, dir.Path() + "/GameSettings.xml"));
    }

    void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    Shared* shared = new (memory) Shared{};

    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> delay(500, 8000);  // microseconds
    // Kills go on until enough of them have landed inside a save (a busy
    // machine lands fewer), within a bound.
    const int wantedWhileSaving = 50;
    const int maxKills = 1000;
    int kills = 0;
    int killedWhileSaving = 0;
    int lastProgress = 0, lastSettings = 0;
    for (int i = 0; i < maxKills && killedWhileSaving < wantedWhileSaving; ++i, ++kills)
    {
        SCOPED_TRACE("kill " + std::to_string(i));
        shared->saving = 0;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(dir.Path(), shared, (i + 1) * 100000);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
        if (shared->saving)
            ++killedWhileSaving;

        int progress = -1, settings = -1;
        ASSERT_TRUE(IsWhole(dir.Path() + "/Game.xml", FillProgress, scratch, progress));
        ASSERT_TRUE(IsWhole(dir.Path() + "/GameSettings.xml", FillSettings, scratch, settings));
        // Never an older version than the one seen before.
        EXPECT_TRUE(progress == lastProgress || progress > i * 100000) << progress;
        EXPECT_TRUE(settings == lastSettings || settings > i * 100000) << settings;
        lastProgress = progress;
        lastSettings = settings;
    }
    const int saves = shared->saves;
    munmap(memory, sizeof(Shared));
    // The kills must have landed inside saves, or the test proves nothing.
    EXPECT_GE(killedWhileSaving, wantedWhileSaving) << "of " << kills << " kills, " << saves << " saves";
    RecordProperty("KilledWhileSaving", killedWhileSaving);
    RecordProperty("Saves", saves);

    // The game started afresh reads the last whole versions.
    if (Game::HasInstance())
    {
        delete &Game::GI();
        Game::ResetInstance();
    }
    Game& game = Game::GI();
    const TiXmlElement* root = game.GetProgressDocument().FirstChildElement("Game");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Attribute("version"), std::to_string(lastProgress).c_str());
    EXPECT_EQ(Progress::Walk(game.GetProgressDocument()).size(), 15u);
}
