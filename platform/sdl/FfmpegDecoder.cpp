/*
 * Decodes the best audio stream of a local file into interleaved 16-bit stereo at 44.1 kHz, held
 * in memory as one block. Packets go from the demuxer to the codec, and drainFrames pulls the
 * resulting frames through the resampler onto the end of one sample vector. At the end of the file
 * the codec is flushed first and the resampler second, since the codec's last frames still have to
 * pass through the resampler. FFmpeg objects sit in unique_ptrs, so an early return through fail
 * releases what was opened so far.
 */
#include "platform/sdl/FfmpegDecoder.h"

#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <memory>

namespace sdl {
namespace {

// FFmpeg's free functions take the address of a pointer and null it. Here that is the deleter's
// own copy, which is enough because the unique_ptr is letting go of it anyway.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct SwrFreer {
    void operator()(SwrContext* c) const { swr_free(&c); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};

// av_strerror writes a generic text for a code it does not know, so the result is usable either
// way.
std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Pulls every frame the decoder has ready and appends it, resampled, to OUT.
// Returns 0, or a negative FFmpeg error; the too-long case reports AVERROR(E2BIG).
int drainFrames(AVCodecContext* codec, SwrContext* swr, AVFrame* frame, std::vector<int16_t>& out) {
    // 600 s at 44100 Hz in 2 channels is 52,920,000 samples, about 106 MB.
    const size_t maxSamples =
        static_cast<size_t>(FfmpegDecoder::kMaxSeconds * FfmpegDecoder::kSampleRate) *
        FfmpegDecoder::kChannels;
    for (;;) {
        int rc = avcodec_receive_frame(codec, frame);
        // EAGAIN means the decoder wants another packet, EOF that it has been flushed dry; both
        // are a normal end of draining.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return 0;
        if (rc < 0) return rc;
        // An upper bound that includes samples the resampler still holds. The vector grows by this
        // much and is cut back to what was really made.
        int room = swr_get_out_samples(swr, frame->nb_samples);
        if (room < 0) return room;
        size_t used = out.size();
        out.resize(used + static_cast<size_t>(room) * FfmpegDecoder::kChannels);
        // Taken after the resize, which may have moved the buffer. Packed 16-bit output has one
        // plane, so a single pointer is enough.
        uint8_t* dst = reinterpret_cast<uint8_t*>(out.data() + used);
        int made = swr_convert(swr, &dst, room, const_cast<const uint8_t**>(frame->extended_data),
                               frame->nb_samples);
        av_frame_unref(frame);
        if (made < 0) return made;
        out.resize(used + static_cast<size_t>(made) * FfmpegDecoder::kChannels);
        // Checked after appending, so the vector can pass the limit by one frame's output before
        // the decode stops.
        if (out.size() > maxSamples) return AVERROR(E2BIG);
    }
}

// Returns false so that callers can write "return fail(...)"; clearing OUT here keeps the promise
// that a failed decode leaves it empty.
bool fail(DecodedSound& out, std::string& error, std::string reason) {
    out = DecodedSound{};
    error = std::move(reason);
    return false;
}

}  // namespace

bool FfmpegDecoder::decode(const std::string& path, DecodedSound& out, std::string& error) const {
    out = DecodedSound{};
    // This level is global to the process, so it quiets other FFmpeg use too; errors reach the
    // caller as text instead.
    av_log_set_level(AV_LOG_QUIET);

    // Sound files are local assets; never let a crafted name reach the network.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* rawFormat = nullptr;
    int rc = avformat_open_input(&rawFormat, path.c_str(), nullptr, &options);
    // Opening leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    av_dict_free(&options);
    if (rc < 0) return fail(out, error, "cannot open: " + avError(rc));
    // Ownership starts after the check because a failed open has already freed the context.
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);

    rc = avformat_find_stream_info(format.get(), nullptr);
    if (rc < 0) return fail(out, error, "cannot read stream info: " + avError(rc));

    const AVCodec* decoder = nullptr;
    // Also hands back the decoder that fits the stream; the two -1 values state no preference for
    // a stream.
    int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return fail(out, error, "no audio stream");

    std::unique_ptr<AVCodecContext, CodecFreer> codec(avcodec_alloc_context3(decoder));
    if (!codec) return fail(out, error, "out of memory");
    rc = avcodec_parameters_to_context(codec.get(), format->streams[stream]->codecpar);
    if (rc >= 0) rc = avcodec_open2(codec.get(), decoder, nullptr);
    if (rc < 0) return fail(out, error, "cannot open decoder: " + avError(rc));
    if (codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0)
        return fail(out, error, "audio stream without rate or channels");

    AVChannelLayout inLayout{};
    // An unspecified layout carries a channel count but no speaker positions, which the resampler
    // needs for mixing down. The default for that count is assumed, so 2 channels become stereo.
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&inLayout, codec->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&inLayout, &codec->ch_layout);
    AVChannelLayout outLayout = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* rawSwr = nullptr;
    rc = swr_alloc_set_opts2(&rawSwr, &outLayout, AV_SAMPLE_FMT_S16, kSampleRate, &inLayout,
                             codec->sample_fmt, codec->sample_rate, 0, nullptr);
    // The resampler took its own copy of the layout, so this one can go before the result is
    // checked.
    av_channel_layout_uninit(&inLayout);
    std::unique_ptr<SwrContext, SwrFreer> swr(rawSwr);
    if (rc >= 0) rc = swr_init(swr.get());
    if (rc < 0) return fail(out, error, "cannot set up resampling: " + avError(rc));

    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    if (!packet || !frame) return fail(out, error, "out of memory");

    std::vector<int16_t> samples;
    for (;;) {
        rc = av_read_frame(format.get(), packet.get());
        if (rc == AVERROR_EOF) break;
        if (rc < 0) return fail(out, error, "read error: " + avError(rc));
        // Packets of other streams, such as cover art, are dropped.
        if (packet->stream_index == stream) {
            // A damaged packet is skipped; the sound plays with a gap rather than not at all.
            if (avcodec_send_packet(codec.get(), packet.get()) >= 0) {
                // Draining after each packet leaves the decoder ready to accept the next. Only the
                // length limit ends the decode here; other errors cost a gap.
                rc = drainFrames(codec.get(), swr.get(), frame.get(), samples);
                if (rc == AVERROR(E2BIG)) return fail(out, error, "longer than the limit");
            }
        }
        // The packet object is reused, so its data must be released before the next read.
        av_packet_unref(packet.get());
    }
    // A null packet puts the decoder into flush mode, which releases the frames it was holding
    // back.
    if (avcodec_send_packet(codec.get(), nullptr) >= 0) {
        rc = drainFrames(codec.get(), swr.get(), frame.get(), samples);
        if (rc == AVERROR(E2BIG)) return fail(out, error, "longer than the limit");
    }
    // The resampler holds back a few samples of delay; flush them too.
    int room = swr_get_out_samples(swr.get(), 0);
    if (room > 0) {
        size_t used = samples.size();
        samples.resize(used + static_cast<size_t>(room) * kChannels);
        uint8_t* dst = reinterpret_cast<uint8_t*>(samples.data() + used);
        // Null input asks for the held samples alone; a failure counts as zero, which drops the
        // tail and keeps the rest.
        int made = swr_convert(swr.get(), &dst, room, nullptr, 0);
        samples.resize(used + static_cast<size_t>(made > 0 ? made : 0) * kChannels);
    }
    if (samples.empty()) return fail(out, error, "no audio decoded (truncated or damaged)");

    out.samples = std::move(samples);
    out.sampleRate = kSampleRate;
    out.channels = kChannels;
    // Measured from the output, not the container: 88200 samples are 44100 stereo frames, or 1.0
    // s.
    out.seconds = static_cast<double>(out.samples.size() / kChannels) / kSampleRate;
    // A container that knows its full length tells us when the data stops short.
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
        double expected = static_cast<double>(format->duration) / AV_TIME_BASE;
        // The fixed 0.1 s gives short sounds some slack. For 10 s expected the threshold is 8.9 s,
        // so 8.5 s decoded sets the warning; the decode still returns true.
        if (out.seconds < 0.9 * expected - 0.1) {
            char text[96];
            std::snprintf(text, sizeof text, "truncated: %.2f of %.2f s decoded", out.seconds,
                          expected);
            out.warning = text;
        }
    }
    error.clear();
    return true;
}

}  // namespace sdl
