/*
 * Loads a whole SWF file into memory and splits it with libavformat: sound is decoded at once into
 * one stereo buffer, while video packets are kept compressed and decoded when asked for.
 * videoPackets holds the timeline frame of each kept packet and runs parallel to Impl's packets,
 * strictly rising, which the binary searches rely on. PictureAt turns a timeline frame into the
 * number of the picture showing then, and DecodePicture expects such a number. Going forward,
 * decoding carries on from the last picture; going back, it restarts at a key frame.
 */
#include "platform/flash/SwfMovie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/MediaBytes.h"

namespace platform::flash {
namespace {

constexpr int kIoBufferSize = 32768;

}  // namespace

// Owns the FFmpeg objects that outlive Open. The free functions in its destructor accept null, so
// a half-built Impl can be dropped at any point.
struct SwfMovie::Impl
{
    std::vector<AVPacket*> packets;  // the video stream's, in file order
    AVCodecContext* video = nullptr;
    AVFrame* frame = nullptr;    // the last picture decoded
    AVFrame* scratch = nullptr;
    SwsContext* scaler = nullptr;
    // -1 means the decoder's position is unknown, and the next decode has to start from a key
    // frame.
    int lastDecoded = -1;  // index into packets of the picture in frame

    ~Impl()
    {
        for (AVPacket* packet : packets)
            av_packet_free(&packet);
        avcodec_free_context(&video);
        av_frame_free(&frame);
        av_frame_free(&scratch);
        sws_freeContext(scaler);
    }
};

namespace {

// Decodes the whole sound stream to interleaved 16-bit stereo.
class SoundDecoder
{
public:
    ~SoundDecoder()
    {
        avcodec_free_context(&codec);
        swr_free(&resampler);
        av_frame_free(&frame);
    }

    bool Open(const AVCodecParameters* parameters, std::string& error)
    {
        const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
        codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
        frame = av_frame_alloc();
        if (!codec || !frame || avcodec_parameters_to_context(codec, parameters) < 0 ||
            avcodec_open2(codec, decoder, nullptr) < 0)
        {
            error = "the movie's sound cannot be decoded";
            return false;
        }
        return true;
    }

    // A null packet drains the decoder.
    bool Decode(const AVPacket* packet, std::vector<int16_t>& out)
    {
        int sent = avcodec_send_packet(codec, packet);
        // A broken packet is left out; the rest of the sound still plays.
        if (sent < 0 && sent != AVERROR_EOF)
            return true;
        // One packet may give several frames, or none yet. All are taken now, since a decoder with
        // waiting output can refuse the next packet.
        while (avcodec_receive_frame(codec, frame) == 0)
        {
            if (!Convert(out))
                return false;
        }
        return true;
    }

private:
    bool Convert(std::vector<int16_t>& out)
    {
        // Made at the first decoded frame, because the sample format, rate and channels are
        // certain only then.
        if (!resampler)
        {
            AVChannelLayout in{};
            // Without a layout on the frame, the usual one for the codec's channel count is
            // assumed, with at least one channel.
            if (frame->ch_layout.nb_channels > 0)
                av_channel_layout_copy(&in, &frame->ch_layout);
            else
                av_channel_layout_default(&in, std::max(codec->ch_layout.nb_channels, 1));
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            int made = swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, SwfMovie::SoundRate, &in,
                                           static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                                           nullptr);
            av_channel_layout_uninit(&in);
            if (made < 0 || swr_init(resampler) < 0)
                return false;
        }
        // An upper bound that counts samples still held in the resampler. The buffer grows by this
        // much and is then cut to what was written: with room for 1200 and 1152 converted, 2304
        // values stay.
        int room = swr_get_out_samples(resampler, frame->nb_samples);
        if (room <= 0)
            return true;
        size_t at = out.size();
        out.resize(at + size_t(room) * 2);
        // Taken after the resize, which may move the buffer.
        auto* target = reinterpret_cast<uint8_t*>(out.data() + at);
        int converted = swr_convert(resampler, &target, room, const_cast<const uint8_t**>(frame->extended_data),
                                    frame->nb_samples);
        out.resize(at + size_t(std::max(converted, 0)) * 2);
        return converted >= 0;
    }

    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = nullptr;
};

}  // namespace

SwfMovie::SwfMovie() = default;
SwfMovie::~SwfMovie() = default;

bool SwfMovie::Open(const std::string& path, std::string& error)
{
    // The old movie goes first, so a failed Open leaves none. The header and impl are set only at
    // the very end; packets and sound fill up on the way and are cleared by the later failures.
    impl.reset();
    header = SwfHeader();
    videoPackets.clear();
    sound.clear();

    std::vector<uint8_t> bytes;
    if (ReadWholeFile(path, MaxFileSize, bytes, error) != WholeFile::Read)
        return false;
    SwfHeader read;
    if (!ReadSwfHeader(bytes.data(), bytes.size(), read, error))
    {
        error = "\"" + path + "\": " + error;
        return false;
    }

    auto made = std::make_unique<Impl>();
    // libavformat reads through this pointer, so reader and bytes must stay alive until closeAll
    // has run.
    MemoryReader reader{&bytes, 0};
    auto* ioBuffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    AVIOContext* io = ioBuffer ? avio_alloc_context(ioBuffer, kIoBufferSize, 0, &reader, &MemoryReader::Read,
                                                    nullptr, &MemoryReader::Seek)
                               : nullptr;
    AVFormatContext* format = avformat_alloc_context();
    if (!io || !format)
    {
        // Once the context exists the buffer belongs to it, and FFmpeg may have swapped it for
        // another, so io->buffer is freed. ioBuffer itself is freed only when no context was made.
        if (io)
            av_freep(&io->buffer);
        else
            av_free(ioBuffer);
        avio_context_free(&io);
        avformat_free_context(format);
        error = "\"" + path + "\": out of memory";
        return false;
    }
    format->pb = io;
    // Tells FFmpeg that the I/O context is ours, so closing the input leaves it for closeAll to
    // free.
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    int opened = avformat_open_input(&format, nullptr, av_find_input_format("swf"), nullptr);
    // Also works after a failed open: avformat_open_input then has freed the format and set it to
    // null, which closing accepts. The format goes before the I/O context it reads from.
    auto closeAll = [&]() {
        avformat_close_input(&format);
        if (io)
            av_freep(&io->buffer);
        avio_context_free(&io);
    };
    if (opened < 0)
    {
        closeAll();
        error = "\"" + path + "\": cannot be read as a movie: " + AvError(opened);
        return false;
    }

    // Streams appear as their first tags are read; the first video stream
    // and the first sound stream are the movie's.
    int videoIndex = -1;
    int soundIndex = -1;
    AVRational videoBase{1, 1};
    SoundDecoder soundDecoder;
    // Keeps a sound stream that would not open from being tried again at each of its packets; the
    // video is still loaded.
    bool soundBroken = false;
    AVPacket* packet = av_packet_alloc();
    std::string failure;
    while (packet && av_read_frame(format, packet) >= 0)
    {
        AVStream* stream = format->streams[packet->stream_index];
        AVMediaType type = stream->codecpar->codec_type;
        if (videoIndex == -1 && type == AVMEDIA_TYPE_VIDEO)
        {
            const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
            made->video = decoder ? avcodec_alloc_context3(decoder) : nullptr;
            if (!made->video || avcodec_parameters_to_context(made->video, stream->codecpar) < 0 ||
                avcodec_open2(made->video, decoder, nullptr) < 0)
            {
                failure = "the movie's video cannot be decoded";
                av_packet_unref(packet);
                break;
            }
            videoIndex = packet->stream_index;
            videoBase = stream->time_base;
        }
        if (soundIndex == -1 && type == AVMEDIA_TYPE_AUDIO && !soundBroken)
        {
            if (soundDecoder.Open(stream->codecpar, failure))
                soundIndex = packet->stream_index;
            else
                soundBroken = true;
        }

        if (packet->stream_index == videoIndex)
        {
            int64_t stamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            // Without a usable stamp, the packet's place in the stream serves as its frame.
            int frameOf = static_cast<int>(videoPackets.size());
            if (stamp != AV_NOPTS_VALUE && stamp >= 0)
            {
                // Ticks to seconds to frames: stamp 2000 in a base of 1/1000 at 12 frames per
                // second is frame 24.
                double at = double(stamp) * av_q2d(videoBase) * read.frameRate;
                // Capped before the conversion, since a double beyond the range of int has no
                // defined result.
                frameOf = at < 1e9 ? static_cast<int>(std::lround(at)) : 1000000000;
            }
            // Kept in timeline order; a stamp that goes back is taken as the
            // frame after the last one.
            if (!videoPackets.empty() && frameOf <= videoPackets.back())
                frameOf = videoPackets.back() + 1;
            // The clone holds its own reference to the data, so it survives the unref below and
            // the closing of the file. Both lists grow together or not at all, which keeps their
            // indices matched.
            AVPacket* kept = av_packet_clone(packet);
            if (kept)
            {
                made->packets.push_back(kept);
                videoPackets.push_back(frameOf);
            }
        }
        else if (packet->stream_index == soundIndex)
        {
            if (!soundDecoder.Decode(packet, sound))
            {
                // -2 rather than -1: the rest of this stream is ignored and no other sound stream
                // is taken in its place.
                soundIndex = -2;
                sound.clear();
            }
        }
        av_packet_unref(packet);
    }
    // Fetches the frames the decoder still holds back, which would otherwise be missing at the end
    // of the sound.
    if (soundIndex >= 0)
        soundDecoder.Decode(nullptr, sound);
    av_packet_free(&packet);
    closeAll();

    // A decoder failure is fatal only when neither stream was taken; with one of them the movie
    // still loads.
    if (!failure.empty() && videoIndex == -1 && soundIndex == -1)
    {
        videoPackets.clear();
        sound.clear();
        error = "\"" + path + "\": " + failure;
        return false;
    }
    made->frame = av_frame_alloc();
    made->scratch = av_frame_alloc();
    if (!made->frame || !made->scratch)
    {
        videoPackets.clear();
        sound.clear();
        error = "\"" + path + "\": out of memory";
        return false;
    }
    header = read;
    impl = std::move(made);
    return true;
}

int SwfMovie::PictureAt(int frame) const
{
    // Finds the first picture after the frame and steps back one. With pictures at 0, 3 and 6,
    // frame 4 gives 3. Before the first picture, or without video, the answer is -1.
    auto after = std::upper_bound(videoPackets.begin(), videoPackets.end(), frame);
    if (after == videoPackets.begin())
        return -1;
    return *(after - 1);
}

bool SwfMovie::DecodePicture(int picture, uint8_t* pixels, int width, int height, int stride, int scaleFlags)
{
    if (!impl || !impl->video || width <= 0 || height <= 0)
        return false;
    // Only an exact match counts. The -1 from PictureAt matches nothing, as stored frames are not
    // negative.
    auto found = std::lower_bound(videoPackets.begin(), videoPackets.end(), picture);
    if (found == videoPackets.end() || *found != picture)
        return false;
    int target = static_cast<int>(found - videoPackets.begin());

    // When the picture is already decoded, only the scaling is done again, so a new size or
    // quality costs no decoding.
    if (target != impl->lastDecoded)
    {
        // The next packet in order needs no flush, because the decoder still holds the pictures it
        // builds on.
        int start = impl->lastDecoded + 1;
        if (target < start || impl->lastDecoded < 0)
        {
            start = target;
            // Walks back to a key frame, or to packet 0 if there is none: with key frames at 0 and
            // 10, going from 12 to 8 starts at 0.
            while (start > 0 && !(impl->packets[start]->flags & AV_PKT_FLAG_KEY))
                --start;
            // Drops the reference pictures of the old position, which would otherwise leak into
            // the new one.
            avcodec_flush_buffers(impl->video);
        }
        else
        {
            // A key frame after the last picture saves decoding the ones between.
            for (int k = target; k > start; --k)
                if (impl->packets[k]->flags & AV_PKT_FLAG_KEY)
                {
                    // The nearest key frame before the target is found first: from 3 to 12 with a
                    // key frame at 10, decoding starts at 10.
                    start = k;
                    avcodec_flush_buffers(impl->video);
                    break;
                }
        }
        // Stays so if decoding fails below, which makes the next call start afresh from a key
        // frame.
        impl->lastDecoded = -1;
        bool have = false;
        for (int k = start; k <= target; ++k)
        {
            // Reset for each packet, so only a picture that came out for the target itself counts,
            // not one left by an earlier packet.
            have = false;
            if (avcodec_send_packet(impl->video, impl->packets[k]) < 0)
                continue;
            // A call that finds no frame empties the one it is given.
            while (avcodec_receive_frame(impl->video, impl->scratch) == 0)
            {
                // av_frame_move_ref overwrites its target without releasing it, so the old picture
                // has to be let go first.
                av_frame_unref(impl->frame);
                av_frame_move_ref(impl->frame, impl->scratch);
                have = true;
            }
        }
        if (!have)
            return false;
        impl->lastDecoded = target;
    }

    AVFrame* f = impl->frame;
    if (f->width <= 0 || f->height <= 0)
        return false;
    // Returns the same scaler while sizes, format and flags are unchanged, and otherwise frees it
    // and makes a new one, so the result must replace the stored pointer.
    impl->scaler = sws_getCachedContext(impl->scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                        width, height, AV_PIX_FMT_BGRA, scaleFlags, nullptr, nullptr, nullptr);
    if (!impl->scaler)
        return false;
    // BGRA is a packed format, so only the first plane is used. The caller provides height rows of
    // stride bytes.
    uint8_t* planes[4] = {pixels, nullptr, nullptr, nullptr};
    int strides[4] = {stride, 0, 0, 0};
    sws_scale(impl->scaler, f->data, f->linesize, 0, f->height, planes, strides);
    return true;
}

}  // namespace platform::flash
