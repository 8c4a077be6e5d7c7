/*
 * Loads a media file into memory and serves the bytes to libavformat through read and seek
 * callbacks. Both callbacks receive a MemoryReader as opaque and share its position. The reader
 * only borrows the vector that ReadWholeFile can fill, so that vector must outlive it and not
 * shrink below position.
 */
#include "platform/MediaBytes.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/FileSystem.h"

namespace platform {

int MemoryReader::Read(void* opaque, uint8_t* buffer, int size)
{
    auto* self = static_cast<MemoryReader*>(opaque);
    size_t left = self->bytes->size() - self->position;
    if (left == 0)
        return AVERROR_EOF;
    size_t n = std::min(left, static_cast<size_t>(size));
    std::memcpy(buffer, self->bytes->data() + self->position, n);
    self->position += n;
    return static_cast<int>(n);
}

int64_t MemoryReader::Seek(void* opaque, int64_t offset, int whence)
{
    auto* self = static_cast<MemoryReader*>(opaque);
    int64_t size = static_cast<int64_t>(self->bytes->size());
    if (whence & AVSEEK_SIZE)
        return size;
    int64_t base = 0;
    // AVSEEK_FORCE may be combined with whence, so it is masked off before the comparison.
    switch (whence & ~AVSEEK_FORCE)
    {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<int64_t>(self->position); break;
    case SEEK_END: base = size; break;
    default: return -1;
    }
    // Bounded first, so that the sum cannot overflow.
    if (offset > size || offset < -size)
        return -1;
    // With 100 bytes and position 40, SEEK_CUR by -50 gives -10 and is refused; +60 gives 100,
    // where Read reports the end.
    int64_t to = base + offset;
    if (to < 0 || to > size)
        return -1;
    self->position = static_cast<size_t>(to);
    return to;
}

WholeFile ReadWholeFile(const std::string& path, size_t maxSize, std::vector<uint8_t>& bytes, std::string& error)
{
    FILE* file = OpenFile(path, "rb");
    if (!file)
    {
        // Taken before the message is built, since allocating may change errno.
        bool missing = errno == ENOENT || errno == ENOTDIR;
        error = "\"" + path + "\": cannot open the file";
        return missing ? WholeFile::NotFound : WholeFile::Unreadable;
    }
    bytes.clear();
    uint8_t buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    {
        // Checked before appending, so bytes never exceeds maxSize; on failure it keeps the chunks
        // already read.
        if (bytes.size() + n > maxSize)
        {
            std::fclose(file);
            error = "\"" + path + "\": the file is too large";
            return WholeFile::Unreadable;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    // fread returns 0 at the end and on an error alike; ferror tells them apart while the stream
    // is still open.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
    {
        error = "\"" + path + "\": cannot read the file";
        return WholeFile::Unreadable;
    }
    return WholeFile::Read;
}

std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace platform
