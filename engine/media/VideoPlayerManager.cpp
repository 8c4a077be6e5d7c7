/*
 * Keeps named video players alive and links them to MainGraphics through a callback that lasts
 * from constructor to destructor. The callback answers yes when no instance exists, and otherwise
 * puts the question to the renderers of the players held.
 */
#include "engine/media/VideoPlayerManager.h"

#include "engine/graphics/MainGraphics.h"
#include "engine/media/TextureVideoRenderer.h"
#include "engine/media/VideoPlayer.h"

VideoPlayerManager::VideoPlayerManager() : NamedSingleton<VideoPlayerManager>("VideoPlayerManager")
{
    MainGraphics::SetVideoTexturesReleased(
        [] { return !VideoPlayerManager::HasInstance() || VideoPlayerManager::GI().AreTexturesReleased(); });
}

VideoPlayerManager::~VideoPlayerManager()
{
    // The callback is withdrawn before the players go, so that none is asked about its texture
    // while being deleted.
    MainGraphics::SetVideoTexturesReleased(nullptr);
    players.clear();
}

VideoPlayer* VideoPlayerManager::AddPlayer(const QFString& name, std::unique_ptr<VideoPlayer> player)
{
    auto found = players.find(name);
    if (found != players.end())
        return found->second.get();
    if (!player)
        return nullptr;
    return players.emplace(name, std::move(player)).first->second.get();
}

VideoPlayer* VideoPlayerManager::GetPlayer(const QFString& name) const
{
    auto found = players.find(name);
    return found == players.end() ? nullptr : found->second.get();
}

void VideoPlayerManager::DeletePlayer(const QFString& name) { players.erase(name); }

bool VideoPlayerManager::AreTexturesReleased()
{
    bool released = true;
    for (auto& entry : players)
    {
        TextureVideoRenderer* renderer = entry.second->GetRenderer();
        // No early exit: after one renderer refuses, the rest are still asked to release. A player
        // without a renderer counts as released.
        if (renderer && !renderer->ReleaseTexture())
            released = false;
    }
    return released;
}
