#include "engine/AssetCheck.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace eng {
namespace {

// Bytes a sound needs beyond its header to hold any audio at all.
constexpr size_t kLeastSoundBytes = 64;

// Pictures are read through a buffer of this many bytes, so checking a large sheet
// does not hold the whole file in memory.
constexpr size_t kReadBytes = 16 * 1024;

// Where the header chunk's data holds the colour type.
constexpr size_t kColourTypeAt = 9;

uint32_t bigEndian(const unsigned char* b) {
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

// A file closed when it goes out of scope.
struct File {
    explicit File(const std::string& path) : f(std::fopen(path.c_str(), "rb")) {}
    ~File() {
        if (f) std::fclose(f);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    // True when exactly SIZE bytes were read into TO.
    bool read(void* to, size_t size) { return std::fread(to, 1, size, f) == size; }
    std::FILE* f;
};

bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool fail(std::string& why, const char* what) {
    why = what;
    return false;
}

}  // namespace

bool pictureDecodes(const std::string& path, std::string& why, bool* opaque) {
    File file(path);
    if (!file.f) return fail(why, "cannot be read");
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[8];
    if (!file.read(head, 8) || std::memcmp(head, kSignature, 8) != 0) return fail(why, "not a PNG");
    std::array<unsigned char, kReadBytes> buffer;
    bool header = false, data = false, alpha = true;
    // Each chunk: its length, its type, its data and the checksum of type and data.
    while (file.read(head, 8)) {
        uint32_t left = bigEndian(head);
        std::string_view type(reinterpret_cast<const char*>(head + 4), 4);
        if (!header && type != "IHDR") return fail(why, "no header chunk first");
        header = true;
        data = data || type == "IDAT";
        // Grey, colour and palette pictures carry no alpha unless a transparency chunk says so.
        if (type == "tRNS") alpha = true;
        // zlib's checksum is the one PNG chunks carry, and many times faster than a table walk.
        uLong crc = crc32(0, head + 4, 4);
        while (left > 0) {
            size_t part = std::min<size_t>(left, buffer.size());
            if (!file.read(buffer.data(), part)) return fail(why, "cut short");
            if (type == "IHDR" && part > kColourTypeAt) {
                unsigned char colourType = buffer[kColourTypeAt];
                alpha = colourType != 0 && colourType != 2 && colourType != 3;
            }
            crc = crc32(crc, buffer.data(), static_cast<uInt>(part));
            left -= static_cast<uint32_t>(part);
        }
        unsigned char stored[4];
        if (!file.read(stored, 4)) return fail(why, "cut short");
        if (crc != bigEndian(stored)) return fail(why, "damaged (a chunk's checksum is wrong)");
        if (type == "IEND") {
            if (opaque) *opaque = !alpha;
            return data ? true : fail(why, "no image data");
        }
    }
    return fail(why, "cut short");
}

bool soundDecodes(const std::string& path, std::string& why) {
    // Only the first bytes say what a sound is: a long piece of music is not read.
    File file(path);
    if (!file.f) return fail(why, "cannot be read");
    std::string bytes(kLeastSoundBytes, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.f));
    auto starts = [&](size_t at, std::string_view magic) {
        return bytes.size() >= at + magic.size() && bytes.compare(at, magic.size(), magic) == 0;
    };
    // An MPEG audio frame's first bytes: eight set bits, then MASK's set too.
    auto frameSync = [&](unsigned mask) {
        return bytes.size() > 1 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
               (static_cast<unsigned char>(bytes[1]) & mask) == mask;
    };
    bool known = true, looks = false;
    if (endsWith(path, ".mp3")) {
        looks = starts(0, "ID3") || frameSync(0xE0);
    } else if (endsWith(path, ".m4a") || endsWith(path, ".mp4") || endsWith(path, ".aac")) {
        looks = starts(4, "ftyp") || frameSync(0xF0);
    } else if (endsWith(path, ".wav")) {
        looks = starts(0, "RIFF") && starts(8, "WAVE");
    } else if (endsWith(path, ".ogg")) {
        looks = starts(0, "OggS");
    } else {
        known = false;
    }
    if (known && !looks) return fail(why, "not the sound its name says");
    if (bytes.size() < kLeastSoundBytes) return fail(why, "too short to hold any sound");
    return true;
}

}  // namespace eng
