/*
 * Draws numbered test pictures and encodes them into a video file with FFmpeg's libraries.
 * WriteTestVideo opens a container and an encoder from a VideoSpec, then takes each frame from
 * DrawFrame through the scaler, the encoder and the muxer. CounterLevel turns a frame's number
 * into a grey, and FrameOfLevel turns a decoded grey back, so a reader can tell which frame it was
 * shown.
 */
#pragma once

// Short videos written with libavcodec and libavformat for the tests and the
// fuzz seeds: frame n shows, on dark grey, a red 16 x 16 square at x = 2n,
// y = 8 and, in the bottom-left 16 x 16 corner, a grey whose level counts
// the frames (CounterLevel).

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <string>
#include <vector>

namespace videotest {

// The defaults give three seconds, 30 frames at 10 a second, with key frames at most 10 frames
// apart. The codec is an encoder name as libavcodec knows it.
struct VideoSpec
{
    int width = 64;
    int height = 48;
    int frames = 30;
    int rate = 10;
    const char* codec = "mpeg4";
    int keyEvery = 10;
};

// Steps of 7 survive lossy coding: frame 5 has level 51, and a decoded 54 still gives 38 / 7 =
// 5.4, so 5. Frame 34 reaches 254, the last level that fits a byte.
inline int CounterLevel(int frame) { return 16 + 7 * frame; }
// The frame a counter level shows (levels are lossy: the nearest).
inline int FrameOfLevel(int level) { return static_cast<int>(std::lround((level - 16) / 7.0)); }

inline void DrawFrame(const VideoSpec& spec, int n, std::vector<uint8_t>& rgb)
{
    // Sizes the buffer and wipes the previous frame in one step.
    rgb.assign(size_t(spec.width) * spec.height * 3, 40);
    // Clips at the right and bottom edges, so the moving square may run out of the picture; x0 and
    // y0 must not be negative.
    auto fill = [&](int x0, int y0, int size, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = y0; y < y0 + size && y < spec.height; ++y)
            for (int x = x0; x < x0 + size && x < spec.width; ++x)
            {
                uint8_t* p = &rgb[(size_t(y) * spec.width + x) * 3];
                p[0] = r;
                p[1] = g;
                p[2] = b;
            }
    };
    fill(2 * n, 8, 16, 230, 20, 20);
    const auto level = static_cast<uint8_t>(CounterLevel(n));
    // Drawn last, so the counter stays readable where the square crosses it, as it can in pictures
    // less than 40 high. The height must be at least 16.
    fill(0, spec.height - 16, 16, level, level, level);
}

// Writes the video (its container from the path's extension: avi, mp4, ...);
// answers what failed, empty when it was written.
inline std::string WriteTestVideo(const std::string& path, const VideoSpec& spec = VideoSpec())
{
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, nullptr, path.c_str()) < 0 || !out)
        return "no container for " + path;
    std::string error;
    const AVCodec* encoder = avcodec_find_encoder_by_name(spec.codec);
    AVCodecContext* codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    AVStream* stream = avformat_new_stream(out, nullptr);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* scaler = nullptr;
    // Sends one frame and writes the packets that are ready, which may be none. A null frame tells
    // the encoder to give out what it still holds.
    auto drain = [&](const AVFrame* sent) {
        if (avcodec_send_frame(codec, sent) < 0)
            return false;
        while (avcodec_receive_packet(codec, packet) == 0)
        {
            // The encoder counts in frames, but writing the header may have changed the stream's
            // time base, so the times are converted packet by packet.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(out, packet) < 0)
                return false;
        }
        return true;
    };
    // Runs once; a break jumps to the clean-up below with error set.
    do
    {
        if (!codec || !stream || !frame || !packet)
        {
            error = "no encoder";
            break;
        }
        codec->width = spec.width;
        codec->height = spec.height;
        codec->time_base = AVRational{1, spec.rate};
        codec->framerate = AVRational{spec.rate, 1};
        codec->gop_size = spec.keyEvery;
        // Without B-frames the packets come out in the order the frames are shown.
        codec->max_b_frames = 0;
        codec->pix_fmt = encoder->pix_fmts ? encoder->pix_fmts[0] : AV_PIX_FMT_YUV420P;
        // Constant quality instead of a bit rate. A quantiser of 2 is fine enough to keep the
        // counter greys apart.
        codec->flags |= AV_CODEC_FLAG_QSCALE;
        codec->global_quality = FF_QP2LAMBDA * 2;
        // Some containers keep the codec's headers in one place; the encoder must know this before
        // it is opened.
        if (out->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(codec, encoder, nullptr) < 0 ||
            avcodec_parameters_from_context(stream->codecpar, codec) < 0)
        {
            error = "encoder refused";
            break;
        }
        stream->time_base = codec->time_base;
        if (avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(out, nullptr) < 0)
        {
            error = "cannot write " + path;
            break;
        }
        // av_frame_get_buffer works out the planes from these three fields, so they come first.
        frame->format = codec->pix_fmt;
        frame->width = spec.width;
        frame->height = spec.height;
        if (av_frame_get_buffer(frame, 0) < 0)
        {
            error = "no frame";
            break;
        }
        scaler = sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGB24, spec.width, spec.height, codec->pix_fmt,
                                SWS_BILINEAR, nullptr, nullptr, nullptr);
        std::vector<uint8_t> rgb;
        // A missing scaler skips the loop and is reported with the encoding errors below.
        bool written = scaler != nullptr;
        for (int n = 0; written && n < spec.frames; ++n)
        {
            DrawFrame(spec, n, rgb);
            // The encoder may still refer to the previous picture's buffer; this gives the frame
            // its own before it is overwritten.
            written = av_frame_make_writable(frame) >= 0;
            const uint8_t* planes[4] = {rgb.data(), nullptr, nullptr, nullptr};
            const int strides[4] = {spec.width * 3, 0, 0, 0};
            if (written)
                sws_scale(scaler, planes, strides, 0, spec.height, frame->data, frame->linesize);
            // In units of the codec's time base: frame 15 at 10 a second is shown at 1.5 s.
            frame->pts = n;
            written = written && drain(frame);
        }
        // The order matters: the encoder is emptied before the trailer closes the file.
        if (!written || !drain(nullptr) || av_write_trailer(out) < 0)
            error = "cannot encode " + path;
    } while (false);
    // These calls accept null, so the clean-up serves an early break as well.
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    // Null when the file was never opened. It is closed before the context that holds it is freed.
    if (out->pb)
        avio_closep(&out->pb);
    avformat_free_context(out);
    return error;
}

}  // namespace videotest
