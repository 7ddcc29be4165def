#include "engine/AssetCheck.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/Files.h"

namespace eng {
namespace {

// Bytes a sound needs beyond its header to hold any audio at all.
constexpr size_t kLeastSoundBytes = 64;

uint32_t bigEndian(const std::string& bytes, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
    return (b(at) << 24) | (b(at + 1) << 16) | (b(at + 2) << 8) | b(at + 3);
}

// The PNG chunk checksum (CRC-32, reflected, polynomial 0xEDB88320).
uint32_t crc32(std::string_view data) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : data) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool fail(std::string& why, const char* what) {
    why = what;
    return false;
}

}  // namespace

bool pictureDecodes(const std::string& path, std::string& why) {
    std::string bytes;
    if (!readFile(path, bytes)) return fail(why, "cannot be read");
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0)
        return fail(why, "not a PNG");
    bool header = false, data = false;
    for (size_t at = 8; at + 12 <= bytes.size();) {
        uint32_t length = bigEndian(bytes, at);
        if (length > bytes.size() - at - 12) return fail(why, "cut short");
        std::string_view typeAndData(bytes.data() + at + 4, size_t{length} + 4);
        if (crc32(typeAndData) != bigEndian(bytes, at + 8 + length))
            return fail(why, "damaged (a chunk's checksum is wrong)");
        std::string_view type = typeAndData.substr(0, 4);
        if (!header && type != "IHDR") return fail(why, "no header chunk first");
        header = true;
        data = data || type == "IDAT";
        if (type == "IEND") return data ? true : fail(why, "no image data");
        at += size_t{length} + 12;
    }
    return fail(why, "cut short");
}

bool soundDecodes(const std::string& path, std::string& why) {
    // Only the first bytes say what a sound is: a long piece of music is not read.
    std::string bytes(kLeastSoundBytes, '\0');
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail(why, "cannot be read");
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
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
