#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::video {

// Times of media files: 100-nanosecond units.
using ReferenceTime = int64_t;
constexpr ReferenceTime kUnitsPerSecond = 10000000;

// One media file read whole into memory and handed to libavformat as bytes
// (none of FFmpeg's protocols opens anything, and a file that names others
// cannot make it open them). Its first video stream stays compressed in
// memory and is decoded picture by picture as the playing time reaches it.
// Pictures come out as packed B, G, R bytes, rows top to bottom without gaps,
// at the stream's size.
class MediaFile
{
public:
    // Files longer than this are refused.
    static constexpr size_t MaxFileSize = size_t(256) << 20;
    // Pictures wider or higher than this are refused.
    static constexpr int MaxSide = 4096;

    enum class Opened
    {
        Yes,
        NotFound,    // no such file
        Unreadable,  // not read, not a media file, nothing in it to play
    };

    MediaFile();
    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    // Reads the file (an engine path: '\' as the engine writes it); the
    // reason goes to error when it is not opened, and the file is then empty.
    Opened Open(const std::string& path, std::string& error);
    // The same from bytes already read.
    bool OpenBytes(std::vector<uint8_t> bytes, std::string& error);

    bool HasVideo() const;
    int Width() const { return width; }
    int Height() const { return height; }
    // The longest of its streams; 0 when the file does not tell.
    ReferenceTime Duration() const { return duration; }

    // The picture shown at time: the last one that begins at or before it
    // (the first one before that). Null when there is none to decode; stamp
    // tells the picture's own time, so that callers see when it changes.
    // Decoding goes on from the last picture when time moves forward, from
    // the key frame before time otherwise.
    const uint8_t* PictureAt(ReferenceTime time, ReferenceTime& stamp);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    int width = 0;
    int height = 0;
    ReferenceTime duration = 0;
};

}  // namespace platform::video
