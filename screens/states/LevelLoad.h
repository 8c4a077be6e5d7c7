#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"
#include "engine/graphics/CommonImage.h"
#include "engine/resources/ResourceCP.h"
#include "game/app/GameState.h"

class Game;
class GraphicsLayer;
class ResourceGroup;
class Texture;

// The loading screen: it loads the level of the current numbers
// (LevelNumbers).
//
// Entering the screen starts one worker thread (LoadProcess) that empties
// and refills the resource groups of the season and the level and reads the
// level file, while the window thread draws a background with a progress
// bar. Once the worker is done the screen changes to the level; when it
// failed, to the level choice.
//
// The worker starts at the screen's first update rather than in Enter: the
// state that changed to this screen (the level's hidden keys do so from the
// middle of the level's update) has then finished with the world the worker
// is about to delete. The screen is left only after its worker has ended;
// a worker still running when the screen is left or destroyed is stopped at
// its next resource and waited for.
class LevelLoad : public GameState<Game>, public SimpleSingleton<LevelLoad>
{
public:
    LevelLoad();
    ~LevelLoad() override;
    LevelLoad(const LevelLoad&) = delete;
    LevelLoad& operator=(const LevelLoad&) = delete;

    // ---- The screen ----

    // Once at start-up: becomes the screen that the level's hidden level
    // keys change to.
    void Init();

    // Starts the worker on the first call; then, once it has ended, changes
    // the game at once to the level choice (failed) or the level (done).
    // Sleeps 50 ms each time, leaving the processor to the worker.
    void Update(double dt) override;
    // The background, the bar frame at y 650 centred on the background,
    // and the fill cut to the part loaded.
    void Draw(GraphicsLayer* layer) override;
    // Stops and waits for a worker that is still running.
    void Exit() override;
    // Resets the progress, takes the pictures (group "Game") and gives the
    // level its numbers. The worker starts at the next update.
    void Enter() override;

    // ---- The load ----

    // The worker's body: the groups emptied against the last completed
    // load, both "Res\res.xml" lists read, counted and loaded, then the
    // level file. Sets done, or failed after an error (logged as
    // "LevelLoad::LoadProcess->" + its text). Any thread, one at a time.
    void LoadProcess();
    // LoadProcess on the calling thread (a worker still running is stopped
    // first); true when the load completed.
    bool LoadNow();

    // A worker has been started and not yet waited for.
    bool IsLoading() const { return worker.joinable(); }
    bool IsDone() const { return done; }
    bool IsFailed() const { return failed; }
    // Descriptions begun so far, and in all, in the current load.
    int GetLoaded() const { return loaded; }
    int GetTotal() const { return total; }
    // The numbers of the last completed load; -1 before the first.
    int GetLoadedSeason() const { return loadedSeason; }
    int GetLoadedLevel() const { return loadedLevel; }
    // The part of the bar that is filled: loaded / total, 0 for a total of 0.
    float GetFraction() const;

    // Asks a running worker to stop at its next resource and waits for it;
    // nothing without one. Window thread.
    void StopWorker();

private:
    // Thrown on the worker when it is asked to stop.
    struct Stopped
    {
    };

    void Run();
    void CheckStop() const;
    void LoadList(ResourceGroup* group, const std::vector<ResourceCP>& list);

    CommonImage background;
    Texture* barFrame = nullptr;
    Texture* barFill = nullptr;
    // The bar's pictures as drawn, kept so that drawing makes no objects
    // while the worker makes its own.
    CommonImage frameImage;
    CommonImage fillImage;
    // Written by the worker as its last step.
    std::atomic<int> loadedSeason{-1};
    std::atomic<int> loadedLevel{-1};
    std::atomic<int> total{0};
    std::atomic<int> loaded{0};
    std::atomic<bool> done{false};
    std::atomic<bool> failed{false};
    std::atomic<bool> stop{false};
    // Whether this entry's worker was started (window thread only).
    bool started = false;
    std::thread worker;
};
