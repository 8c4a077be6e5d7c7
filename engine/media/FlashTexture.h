#pragma once

#include <memory>
#include <string>

#include "engine/core/QFString.h"

class CommonImage;
class FlashPlayer;
class GraphicsLayer;
class Texture;

// A Flash movie shown as an image: the player's picture copied into a
// texture of the movie's size rounded up to powers of two, and drawn from
// its top-left movie-sized corner at a scale. The movie screen's use:
//
//   FlashTexture* flash = new FlashTexture;
//   flash->Open("res_\\Video\\intro.swf", 800, 600);  // starts playing
//   if (flash->GetTotalFrames() == -1) ...          // no movie: skip it
//   flash->SetScale(1.28f);
//   each frame: flash->Update(); flash->Draw(0, 0, layer);
//               if (!flash->IsPlaying()) ...        // it ended
//   to skip:    flash->Stop();
//   at the end: flash->Release(); delete flash;
//
// Only the window thread uses it.
class FlashTexture
{
public:
    FlashTexture();
    ~FlashTexture();  // releases what is left
    FlashTexture(const FlashTexture&) = delete;
    FlashTexture& operator=(const FlashTexture&) = delete;

    // Makes the black texture and its image and starts the movie; answers
    // whether it could be started (the reason goes to the log otherwise; the
    // texture and the player stay). A path with ':' as its second character
    // (a drive) or beginning with '/' is taken as it is; any other is taken
    // relative to the folder of the program's executable, whatever the
    // current directory is.
    bool Open(const QFString& path, int width, int height);
    // Once per frame: 0 without a player or while the movie stands on its
    // first frame (the texture stays black until it leaves it), else 1; the
    // texture is refreshed whenever the control has repainted since the last
    // refresh.
    int Update();
    // The image at (x, y) in the layer, scaled by the drawing scale, white.
    void Draw(float x, float y, GraphicsLayer* layer) const;
    // -1 without a player (or without a movie).
    int GetTotalFrames() const;
    bool IsPlaying() const;
    void Stop();
    // Deletes the player, the texture and the image.
    void Release();

    void SetScale(float value) { scale = value; }
    float GetScale() const { return scale; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    FlashPlayer* GetPlayer() const { return player.get(); }
    Texture* GetTexture() const { return texture.get(); }
    CommonImage* GetImage() const { return image.get(); }

    // The path that Open hands to the player.
    static std::string MoviePath(const std::string& path);

private:
    std::unique_ptr<FlashPlayer> player;
    float width = 0;
    float height = 0;
    float scale = 1.0f;
    std::unique_ptr<Texture> texture;
    std::unique_ptr<CommonImage> image;
};
