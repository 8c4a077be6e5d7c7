/*
 * Demuxes a whole media file from memory and decodes its video on demand. Opening picks the first
 * video stream with a working decoder, keeps all its compressed packets in Impl and closes the
 * container, so playback touches only Impl. PictureAt then feeds packets to the decoder, holds one
 * decoded frame back until its time comes, and converts due frames to BGR. Impl is installed only
 * once opening has succeeded, so a failed open leaves the object empty.
 */
#include "platform/video/MediaFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/MediaBytes.h"

namespace platform::video {
namespace {

constexpr int kIoBufferSize = 32768;
// The container formats a video may come in. Playlists and other formats
// that name further files are left out.
constexpr const char* kFormats =
    "avi,mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,mpeg,mpegts,mpegvideo,flv,asf,ogg,mjpeg,m4v,h264,hevc,swf,mp3,wav";
// Room after a picture's rows for scalers that write a little past them.
constexpr size_t kPicturePadding = 64;

// Any further file a container asks for is refused.
int RefuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

}  // namespace

// Owns the decoder, the packets and the one-frame look-ahead: pending waits for its time while
// picture holds what is shown.
struct MediaFile::Impl
{
    std::vector<AVPacket*> packets;      // the video stream's, in decoding order
    // Runs parallel to packets: both are appended together and share one index.
    std::vector<ReferenceTime> starts;   // each packet's time, or -1 without one
    AVCodecContext* codec = nullptr;
    AVFrame* pending = nullptr;  // decoded, not yet due
    AVFrame* scratch = nullptr;
    SwsContext* scaler = nullptr;
    AVRational timeBase{1, 1};
    int64_t startTime = 0;
    ReferenceTime frameLength = kUnitsPerSecond / 25;
    std::vector<uint8_t> picture;  // the shown picture, converted

    bool started = false;  // decoding has begun since the last restart
    bool drained = false;  // the decoder was told the stream ended
    bool havePending = false;
    bool haveShown = false;
    size_t nextPacket = 0;
    ReferenceTime pendingStamp = 0;
    ReferenceTime shownStamp = 0;
    // Stamp of the last decoded frame; it keeps stamps strictly rising between restarts.
    ReferenceTime lastStamp = -1;
    ReferenceTime lastAsked = 0;

    // The free functions accept null, so an Impl abandoned half built, or one without video, is
    // destroyed the same way.
    ~Impl()
    {
        for (AVPacket* packet : packets)
            av_packet_free(&packet);
        avcodec_free_context(&codec);
        av_frame_free(&pending);
        av_frame_free(&scratch);
        sws_freeContext(scaler);
    }

    ReferenceTime ToTime(int64_t stamp) const
    {
        if (stamp == AV_NOPTS_VALUE)
            return -1;
        // With a time base of 1/90000 and startTime 0, stamp 45000 becomes 5000000, half a second.
        // A stamp before startTime comes out negative, which callers treat like a missing one.
        return av_rescale_q(stamp - startTime, timeBase, AVRational{1, int(kUnitsPerSecond)});
    }

    // The last key packet that begins at or before time (0 when none does).
    size_t KeyBefore(ReferenceTime time) const
    {
        size_t key = 0;
        // Decoding order need not be time order, so the scan runs to the end instead of stopping
        // at the first later packet.
        for (size_t k = 0; k < packets.size(); ++k)
            if ((packets[k]->flags & AV_PKT_FLAG_KEY) && starts[k] >= 0 && starts[k] <= time)
                key = k;
        return key;
    }

    void Restart(size_t from)
    {
        // Drops frames the decoder still holds and ends draining; without it, a decoder that has
        // reached its end would accept no more packets.
        avcodec_flush_buffers(codec);
        nextPacket = from;
        drained = false;
        havePending = false;
        haveShown = false;
        // Without this reset, stamps after a jump backwards would count as not rising and be
        // replaced.
        lastStamp = -1;
        started = true;
    }

    bool Convert(const AVFrame* frame, int width, int height)
    {
        // The frame's own size is checked because it may differ from the size the stream
        // announced; the scaler brings it to width by height.
        if (frame->width <= 0 || frame->height <= 0 || frame->format < 0 || frame->width > MaxSide ||
            frame->height > MaxSide)
            return false;
        // Reuses the scaler while the parameters stay the same and replaces it when they change.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      width, height, AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler)
            return false;
        uint8_t* planes[4] = {picture.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 3, 0, 0, 0};
        return sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) > 0;
    }
};

MediaFile::MediaFile() = default;
MediaFile::~MediaFile() = default;

// A file with sound alone has an impl but no packets.
bool MediaFile::HasVideo() const { return impl && !impl->packets.empty(); }

MediaFile::Opened MediaFile::Open(const std::string& path, std::string& error)
{
    impl.reset();
    width = height = 0;
    duration = 0;
    std::vector<uint8_t> bytes;
    switch (ReadWholeFile(path, MaxFileSize, bytes, error))
    {
    case WholeFile::Read: break;
    case WholeFile::NotFound: return Opened::NotFound;
    case WholeFile::Unreadable: return Opened::Unreadable;
    }
    if (!OpenBytes(std::move(bytes), error))
    {
        error = "\"" + path + "\": " + error;
        return Opened::Unreadable;
    }
    return Opened::Yes;
}

bool MediaFile::OpenBytes(std::vector<uint8_t> bytes, std::string& error)
{
    impl.reset();
    width = height = 0;
    duration = 0;

    // The reader refers to this function's own bytes, so the container must be closed before
    // returning. Kept packets hold their own references to their data.
    MemoryReader reader{&bytes, 0};
    auto* ioBuffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    AVIOContext* io = ioBuffer ? avio_alloc_context(ioBuffer, kIoBufferSize, 0, &reader, &MemoryReader::Read,
                                                    nullptr, &MemoryReader::Seek)
                               : nullptr;
    AVFormatContext* format = avformat_alloc_context();
    // With custom I/O, closing the input leaves io to us. The buffer is freed through io->buffer
    // because libavformat may have replaced the one allocated here; only without an io is ioBuffer
    // still ours.
    auto closeAll = [&]() {
        avformat_close_input(&format);
        if (io)
            av_freep(&io->buffer);
        else
            av_free(ioBuffer);
        avio_context_free(&io);
    };
    if (!io || !format)
    {
        // The context was never opened, so it is freed directly and nulled, which makes closeAll
        // skip it.
        avformat_free_context(format);
        format = nullptr;
        closeAll();
        error = "out of memory";
        return false;
    }
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->io_open = &RefuseOpen;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    av_dict_set(&options, "protocol_whitelist", "none", 0);
    // On failure this frees the context and nulls format, leaving closeAll just the I/O side.
    int opened = avformat_open_input(&format, nullptr, nullptr, &options);
    av_dict_free(&options);
    if (opened < 0)
    {
        closeAll();
        error = "cannot be read as a media file: " + AvError(opened);
        return false;
    }
    if (avformat_find_stream_info(format, nullptr) < 0)
    {
        closeAll();
        error = "cannot be read as a media file";
        return false;
    }

    auto made = std::make_unique<Impl>();
    int videoIndex = -1;
    bool hasSound = false;
    for (unsigned i = 0; i < format->nb_streams; ++i)
    {
        const AVCodecParameters* parameters = format->streams[i]->codecpar;
        // Noted before any stream is skipped: a file with sound but no usable video still opens,
        // with size 0 by 0.
        if (parameters->codec_type == AVMEDIA_TYPE_AUDIO)
            hasSound = true;
        if (parameters->codec_type != AVMEDIA_TYPE_VIDEO || videoIndex != -1)
            continue;
        // Cover art is presented as a video stream but is a single still.
        if (format->streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC)
            continue;
        if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > MaxSide ||
            parameters->height > MaxSide)
            continue;
        const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
        AVCodecContext* codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
        // A stream that cannot be decoded is passed over, so a later video stream may still be
        // chosen.
        if (!codec || avcodec_parameters_to_context(codec, parameters) < 0 ||
            avcodec_open2(codec, decoder, nullptr) < 0)
        {
            avcodec_free_context(&codec);
            continue;
        }
        made->codec = codec;
        videoIndex = static_cast<int>(i);
        AVStream* stream = format->streams[i];
        made->timeBase = stream->time_base.num > 0 && stream->time_base.den > 0 ? stream->time_base : AVRational{1, 1};
        made->startTime = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        // Rates outside 1 to 1000 are ignored and the default of 25 per second stays. 30000/1001
        // gives a frameLength of 333666.
        if (rate.num > 0 && rate.den > 0 && av_q2d(rate) >= 1 && av_q2d(rate) <= 1000)
            made->frameLength = static_cast<ReferenceTime>(kUnitsPerSecond / av_q2d(rate));
        width = parameters->width;
        height = parameters->height;
    }
    if (videoIndex == -1 && !hasSound)
    {
        closeAll();
        width = height = 0;
        error = "holds nothing to play";
        return false;
    }

    ReferenceTime end = 0;
    AVPacket* packet = av_packet_alloc();
    while (packet && videoIndex >= 0 && av_read_frame(format, packet) >= 0)
    {
        if (packet->stream_index == videoIndex)
        {
            AVPacket* kept = av_packet_clone(packet);
            if (kept)
            {
                // Presentation time is preferred; decoding time stands in where it is missing.
                ReferenceTime at = made->ToTime(packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts);
                made->packets.push_back(kept);
                made->starts.push_back(at);
                // The last picture lasts one frame length: a start of 99600000 plus 400000 ends at
                // 100000000.
                if (at >= 0)
                    end = std::max(end, at + made->frameLength);
            }
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    // The container counts in microseconds, so 2500000 becomes 25000000. The later of the two ends
    // wins.
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        end = std::max(end, av_rescale(format->duration, kUnitsPerSecond, AV_TIME_BASE));
    closeAll();

    made->pending = av_frame_alloc();
    made->scratch = av_frame_alloc();
    if (!made->pending || !made->scratch)
    {
        width = height = 0;
        error = "out of memory";
        return false;
    }
    if (videoIndex >= 0)
        made->picture.assign(size_t(width) * height * 3 + kPicturePadding, 0);
    duration = end;
    impl = std::move(made);
    return true;
}

// Steps through decoded frames until the next one lies after time. With frames at 0, 400000 and
// 800000, asking for 500000 converts the first two and keeps the third pending; asking for 600000
// then returns the same picture at once, stamp 400000.
const uint8_t* MediaFile::PictureAt(ReferenceTime time, ReferenceTime& stamp)
{
    if (!HasVideo())
        return nullptr;
    Impl& d = *impl;
    // A key equal to nextPacket is fed next anyway, so only a larger one is worth a jump.
    size_t key = d.KeyBefore(time);
    // Backwards, or past a key frame that saves decoding the pictures between.
    if (!d.started || time < d.lastAsked || key > d.nextPacket)
        d.Restart(key);
    d.lastAsked = time;

    for (;;)
    {
        if (d.havePending)
        {
            // Until something is shown, a frame is taken even if it lies after time.
            if (d.haveShown && d.pendingStamp > time)
                break;
            // The picture shown from here on: converted now, since the decoder
            // may reuse its frame for the next one.
            d.havePending = false;
            if (d.Convert(d.pending, width, height))
            {
                d.haveShown = true;
                d.shownStamp = d.pendingStamp;
            }
            av_frame_unref(d.pending);
            continue;
        }
        int received = avcodec_receive_frame(d.codec, d.scratch);
        if (received == 0)
        {
            av_frame_unref(d.pending);
            av_frame_move_ref(d.pending, d.scratch);
            ReferenceTime at = d.ToTime(d.pending->best_effort_timestamp);
            // A missing or non-rising stamp is replaced: 0 for the first frame after a restart,
            // otherwise one frame length on, so 400000 is followed by 800000.
            if (at < 0 || at <= d.lastStamp)
                at = d.lastStamp < 0 ? 0 : d.lastStamp + d.frameLength;
            d.pendingStamp = at;
            d.lastStamp = at;
            d.havePending = true;
            continue;
        }
        // EAGAIN means the decoder wants another packet; the end of the stream or an error stops
        // the loop.
        if (received != AVERROR(EAGAIN))
            break;
        if (d.nextPacket < d.packets.size())
        {
            // A broken packet is left out; decoding goes on with the next.
            avcodec_send_packet(d.codec, d.packets[d.nextPacket++]);
            continue;
        }
        if (d.drained)
            break;
        // A null packet makes the decoder hand out the frames it still holds for reordering. It is
        // sent once per run; Restart clears the mark.
        avcodec_send_packet(d.codec, nullptr);
        d.drained = true;
    }
    if (!d.haveShown)
        return nullptr;
    stamp = d.shownStamp;
    // The buffer belongs to this object, and a later call may overwrite it.
    return d.picture.data();
}

}  // namespace platform::video
