#pragma once

#include <map>
#include <memory>

#include "engine/core/NameCompare.h"
#include "engine/core/Singleton.h"

class VideoPlayer;

// The video players, by name, and the one question a device reset asks of
// them: whether their textures are gone. While it lives the frame list asks
// it before every reset; with no players it answers yes at once. It deletes
// its players when it is destroyed.
class VideoPlayerManager : public NamedSingleton<VideoPlayerManager>
{
public:
    VideoPlayerManager();
    ~VideoPlayerManager();

    // Takes the player under a name; a name already there keeps its player
    // and the new one is deleted. Answers the player under the name.
    VideoPlayer* AddPlayer(const QFString& name, std::unique_ptr<VideoPlayer> player);
    // Null when there is none.
    VideoPlayer* GetPlayer(const QFString& name) const;
    void DeletePlayer(const QFString& name);
    size_t GetPlayerCount() const { return players.size(); }

    // Asks every player's renderer to give its texture up: true when all
    // did, false when any is copying a picture.
    bool AreTexturesReleased();

private:
    std::map<QFString, std::unique_ptr<VideoPlayer>, NameLess> players;
};
