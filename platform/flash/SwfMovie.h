#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/flash/SwfHeader.h"

namespace platform::flash {

// The contents of one SWF file as the control shows them: the header's
// timeline, the pictures of the video stream the file carries and its sound.
// The whole file is read when it opens (movies are short): its video stays
// compressed and is decoded frame by frame as the timeline reaches it; its
// sound is decoded at once to 16-bit stereo at SwfMovie::SoundRate.
class SwfMovie
{
public:
    static constexpr int SoundRate = 44100;
    // Files longer than this are refused.
    static constexpr size_t MaxFileSize = size_t(256) << 20;

    SwfMovie();
    ~SwfMovie();
    SwfMovie(const SwfMovie&) = delete;
    SwfMovie& operator=(const SwfMovie&) = delete;

    // Reads the file (an engine path: '\' and letter case as the engine
    // writes them). False with a message in error when it cannot be read,
    // is no SWF, or its streams cannot be decoded; the movie is then empty.
    bool Open(const std::string& path, std::string& error);

    const SwfHeader& GetHeader() const { return header; }
    bool HasVideo() const { return !videoPackets.empty(); }
    int VideoWidth() const;
    int VideoHeight() const;

    // The sound, interleaved left and right; empty without a sound stream.
    const std::vector<int16_t>& GetSound() const { return sound; }

    // The timeline frame of the latest video picture shown at or before
    // frame: -1 when no picture has been shown by then.
    int PictureAt(int frame) const;

    // Decodes the picture of the video packet that begins at timeline frame
    // picture (as PictureAt answers) and scales it to width x height, 32-bit
    // B, G, R, A (opaque) rows of stride bytes. Decoding goes on from the
    // last picture where it can, from the key frame before it otherwise.
    // False when it cannot be decoded.
    bool DecodePicture(int picture, uint8_t* pixels, int width, int height, int stride, int scaleFlags);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    SwfHeader header;
    // Per video packet, its timeline frame (ascending).
    std::vector<int> videoPackets;
    std::vector<int16_t> sound;
};

}  // namespace platform::flash
