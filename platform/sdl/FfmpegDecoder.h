#pragma once
// Turns a sound file of any format the game ships (MP3, Ogg Vorbis, M4A/AAC)
// into one block of PCM that the mixer can play as is.
#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

// Interleaved signed 16-bit PCM.
struct DecodedSound {
    std::vector<int16_t> samples;
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0.0;
    // Set when the file decoded only in part (it ends early): what plays is what was there.
    std::string warning;
};

class FfmpegDecoder {
public:
    // Output format of every decode: the mixer's own, so chunks need no conversion.
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // Longest sound decoded, in seconds; longer files are refused rather than eating memory.
    static constexpr double kMaxSeconds = 600.0;

    // Decodes the local file at PATH into OUT (replacing its contents). On failure
    // (missing, unreadable, truncated, not audio, no audio stream, too long) returns
    // false, leaves OUT empty and puts a short reason in ERROR.
    bool decode(const std::string& path, DecodedSound& out, std::string& error) const;
};

}  // namespace sdl
