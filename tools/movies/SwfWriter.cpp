/*
 * Turns a drawing callback and a buffer of samples into an SWF file with one video stream and,
 * when there is sound, one MP3 stream. One Encoding owns the libav objects, so an exception at any
 * step releases what was made so far. The encoders are set up and opened first, then the file
 * header is written, then each picture is drawn, converted to YUV and encoded right after the
 * sound for its time. Both encoders are drained before the trailer, since they may still hold
 * frames.
 */
#include "tools/movies/SwfWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <boost/filesystem.hpp>

#include <algorithm>
#include <stdexcept>

namespace tools::movies {
namespace {

std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The libav calls report failure as a negative code, and some return a positive value on success,
// so only the sign is tested.
void Check(int result, const std::string& what)
{
    if (result < 0)
        throw std::runtime_error(what + ": " + AvError(result));
}

// Everything the encoding holds, freed however it ends.
struct Encoding
{
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* samples = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    bool fileOpen = false;

    // The file is closed first because its handle is reached through format. The free functions
    // used here accept null, so a half-built Encoding can be destroyed, and freeing format also
    // frees its streams.
    ~Encoding()
    {
        if (fileOpen)
            avio_closep(&format->pb);
        avformat_free_context(format);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        av_frame_free(&picture);
        av_frame_free(&samples);
        av_packet_free(&packet);
        sws_freeContext(scaler);
    }

    // A new stream of the file and a context for its encoder.
    void AddStream(const AVCodec* codec, AVStream*& stream, AVCodecContext*& context, const std::string& path)
    {
        // Both results go straight into the Encoding's own fields, so a context allocated beside a
        // failed stream is still freed by the destructor.
        stream = avformat_new_stream(format, nullptr);
        context = avcodec_alloc_context3(codec);
        if (!stream || !context)
            throw std::runtime_error(path + ": out of memory");
    }

    // Opens a stream's encoder, set up, and gives the stream its parameters.
    static void OpenEncoder(AVCodecContext* context, const AVCodec* codec, AVStream* stream, const std::string& path,
                            const std::string& what)
    {
        Check(avcodec_open2(context, codec, nullptr), path + ": " + what);
        // The parameters are copied only after opening, since the encoder fills some of them in
        // then. The time base set here is a request that the muxer may replace when it writes the
        // header.
        Check(avcodec_parameters_from_context(stream->codecpar, context), path);
        stream->time_base = context->time_base;
    }

    // Sends a frame (null drains) and writes every packet that comes out.
    void Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame)
    {
        // Receiving until the encoder wants more input leaves it ready for the next frame. EAGAIN
        // means it needs another frame, and EOF comes once a drain has given up its last packet.
        Check(avcodec_send_frame(codec, frame), "encoding");
        for (;;)
        {
            int result = avcodec_receive_packet(codec, packet);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return;
            Check(result, "encoding");
            // Packets carry times in encoder ticks, while the file counts in the stream's own time
            // base.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Writing takes over the packet's data and leaves it blank, so one packet serves the
            // whole encoding.
            Check(av_interleaved_write_frame(format, packet), "writing");
        }
    }
};

}  // namespace

void WriteSwf(const std::string& path, const MovieSpec& spec)
{
    // The size must be even because YUV420P keeps one colour sample for each 2 x 2 block of
    // pixels. The rate is a divisor further down, so it can't be zero.
    if (spec.width <= 0 || spec.height <= 0 || spec.width % 2 || spec.height % 2 || spec.frames <= 0 ||
        spec.frameRate <= 0 || !spec.draw)
        throw std::runtime_error(path + ": a movie needs an even size, frames, a rate and a drawing");
    boost::filesystem::path folder = boost::filesystem::path(path).parent_path();
    // A bare file name has no parent path, and there is then no folder to make.
    if (!folder.empty())
        boost::filesystem::create_directories(folder);

    Encoding e;
    Check(avformat_alloc_output_context2(&e.format, nullptr, "swf", path.c_str()), path);
    e.packet = av_packet_alloc();
    if (!e.packet)
        throw std::runtime_error(path + ": out of memory");

    // Video: Sorenson H.263 as SWF players know it.
    const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_FLV1);
    if (!videoCodec)
        throw std::runtime_error("no FLV1 video encoder in libavcodec");
    e.AddStream(videoCodec, e.videoStream, e.video, path);
    e.video->width = spec.width;
    e.video->height = spec.height;
    // One tick is one picture, so the frame number serves as its pts.
    e.video->time_base = AVRational{1, spec.frameRate};
    e.video->framerate = AVRational{spec.frameRate, 1};
    e.video->pix_fmt = AV_PIX_FMT_YUV420P;
    e.video->gop_size = spec.frameRate;
    // A fixed quantiser: sharp enough for flat cartoon colours.
    e.video->flags |= AV_CODEC_FLAG_QSCALE;
    // FF_QP2LAMBDA converts quantiser 5 to the lambda units this field is counted in.
    e.video->global_quality = FF_QP2LAMBDA * 5;
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER)
        e.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Encoding::OpenEncoder(e.video, videoCodec, e.videoStream, path, "video encoder");

    // Sound: MP3, the one sound the SWF writer takes.
    bool withSound = !spec.sound.empty();
    if (withSound)
    {
        const AVCodec* audioCodec = avcodec_find_encoder_by_name("libmp3lame");
        if (!audioCodec)
            throw std::runtime_error("no MP3 encoder (libmp3lame) in libavcodec");
        e.AddStream(audioCodec, e.audioStream, e.audio, path);
        e.audio->sample_rate = spec.soundRate;
        e.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        Check(av_channel_layout_copy(&e.audio->ch_layout, &mono), path);
        e.audio->bit_rate = 96000;
        // One tick is one sample, so soundPts counts samples.
        e.audio->time_base = AVRational{1, spec.soundRate};
        Encoding::OpenEncoder(e.audio, audioCodec, e.audioStream, path, "sound encoder");
    }

    Check(avio_open(&e.format->pb, path.c_str(), AVIO_FLAG_WRITE), path);
    // Set only once the open has succeeded, because the destructor closes the file on this flag.
    e.fileOpen = true;
    Check(avformat_write_header(e.format, nullptr), path + ": header");

    e.picture = av_frame_alloc();
    if (!e.picture)
        throw std::runtime_error(path + ": out of memory");
    e.picture->format = e.video->pix_fmt;
    e.picture->width = spec.width;
    e.picture->height = spec.height;
    Check(av_frame_get_buffer(e.picture, 0), path);
    e.scaler = sws_getContext(spec.width, spec.height, AV_PIX_FMT_BGRA, spec.width, spec.height, AV_PIX_FMT_YUV420P,
                              SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!e.scaler)
        throw std::runtime_error(path + ": no colour converter");

    // The sound as the movie's length of samples, handed out per encoder
    // frame between the pictures so that the file interleaves them.
    const size_t totalSamples = size_t(spec.frames) * spec.soundRate / spec.frameRate;
    std::vector<float> sound = spec.sound;
    sound.resize(totalSamples, 0.0f);
    size_t soundAt = 0;
    int64_t soundPts = 0;
    if (withSound)
    {
        e.samples = av_frame_alloc();
        if (!e.samples)
            throw std::runtime_error(path + ": out of memory");
        e.samples->format = e.audio->sample_fmt;
        // The encoder fixes frame_size when it is opened, so the block can't be sized earlier.
        e.samples->nb_samples = e.audio->frame_size;
        e.samples->sample_rate = e.audio->sample_rate;
        Check(av_channel_layout_copy(&e.samples->ch_layout, &e.audio->ch_layout), path);
        Check(av_frame_get_buffer(e.samples, 0), path);
    }
    // Sends whole blocks, so the sound may run ahead of until and the next call then sends less.
    // With blocks of 1152 samples and 1764 samples per picture, the first two pictures get two
    // blocks each and the third gets one, which takes the sound from 4608 to 5760, past the 5292
    // needed.
    auto sendSoundUpTo = [&](size_t until) {
        while (withSound && soundAt < until && soundAt < totalSamples)
        {
            // The encoder may still refer to the previous block's buffer; the frame then gets a
            // fresh one.
            Check(av_frame_make_writable(e.samples), path);
            auto* out = reinterpret_cast<float*>(e.samples->data[0]);
            int n = e.samples->nb_samples;
            for (int i = 0; i < n; ++i)
                out[i] = soundAt + i < totalSamples ? std::clamp(sound[soundAt + i], -1.0f, 1.0f) : 0.0f;
            e.samples->pts = soundPts;
            soundPts += n;
            soundAt += size_t(n);
            e.Encode(e.audio, e.audioStream, e.samples);
        }
    };

    art::CairoCanvas canvas(spec.width, spec.height);
    for (int f = 0; f < spec.frames; ++f)
    {
        canvas.Clear(art::Colour{0, 0, 0, 1});
        spec.draw(canvas, f);
        // Cairo may hold drawing back, so it is flushed before the pixels are read directly.
        cairo_surface_flush(canvas.Surface());
        const uint8_t* source[4] = {cairo_image_surface_get_data(canvas.Surface()), nullptr, nullptr, nullptr};
        int sourceStride[4] = {cairo_image_surface_get_stride(canvas.Surface()), 0, 0, 0};
        Check(av_frame_make_writable(e.picture), path);
        sws_scale(e.scaler, source, sourceStride, 0, spec.height, e.picture->data, e.picture->linesize);
        e.picture->pts = f;
        // The sound of this frame's time goes in just before its picture.
        sendSoundUpTo(size_t(f + 1) * spec.soundRate / spec.frameRate);
        e.Encode(e.video, e.videoStream, e.picture);
    }
    sendSoundUpTo(totalSamples);
    e.Encode(e.video, e.videoStream, nullptr);
    if (withSound)
        e.Encode(e.audio, e.audioStream, nullptr);
    Check(av_write_trailer(e.format), path + ": trailer");
}

}  // namespace tools::movies
