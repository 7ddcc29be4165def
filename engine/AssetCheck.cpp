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

uint32_t littleEndian(const unsigned char* b, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[i];
    return v;
}

// What a WebP's image chunk says of it.
struct WebpImage {
    int width = 0, height = 0;
    bool alpha = false;
};

// Reads a WebP image chunk of TYPE ("VP8 ", "VP8L", "VP8X") from its first
// bytes HEAD (SIZE of them); false when it is no image chunk of a sane shape.
bool webpImage(std::string_view type, const unsigned char* head, size_t size, WebpImage& out) {
    if (type == "VP8 " && size >= 10 && head[3] == 0x9d && head[4] == 0x01 && head[5] == 0x2a) {
        out.width = static_cast<int>(littleEndian(head + 6, 2) & 0x3fff);
        out.height = static_cast<int>(littleEndian(head + 8, 2) & 0x3fff);
        out.alpha = false;
    } else if (type == "VP8L" && size >= 5 && head[0] == 0x2f) {
        uint32_t bits = littleEndian(head + 1, 4);
        out.width = static_cast<int>(bits & 0x3fff) + 1;
        out.height = static_cast<int>((bits >> 14) & 0x3fff) + 1;
        out.alpha = ((bits >> 28) & 1) != 0;
    } else if (type == "VP8X" && size >= 10) {
        out.alpha = (head[0] & 0x10) != 0;
        out.width = static_cast<int>(littleEndian(head + 4, 3)) + 1;
        out.height = static_cast<int>(littleEndian(head + 7, 3)) + 1;
    } else {
        return false;
    }
    return out.width > 0 && out.height > 0;
}

// A WebP file after its 12 bytes of header, HEAD: its RIFF size must be the
// file's, its chunks must lie inside it and one must be an image.
bool webpDecodes(File& file, const unsigned char* head, std::string& why, bool* opaque,
                 WebpImage* image) {
    if (std::fseek(file.f, 0, SEEK_END) != 0) return fail(why, "cannot be read");
    long size = std::ftell(file.f);
    if (size < 12 || littleEndian(head + 4, 4) != static_cast<uint32_t>(size - 8))
        return fail(why, "cut short");
    long at = 12;
    WebpImage found;
    bool described = false, data = false;
    while (at + 8 <= size) {
        unsigned char chunk[8 + 10];
        std::fseek(file.f, at, SEEK_SET);
        size_t got = std::fread(chunk, 1, sizeof chunk, file.f);
        if (got < 8) return fail(why, "cut short");
        uint32_t length = littleEndian(chunk + 4, 4);
        if (length > static_cast<uint32_t>(size - at - 8)) return fail(why, "cut short");
        std::string_view type(reinterpret_cast<const char*>(chunk), 4);
        // An extended file's first chunk describes the whole picture, its alpha too.
        WebpImage here;
        bool image = webpImage(type, chunk + 8, std::min<size_t>(got - 8, length), here);
        if (image && !described) found = here;
        described = described || image;
        data = data || (image && type != "VP8X");
        at += 8 + static_cast<long>(length) + (length & 1);
    }
    if (!data) return fail(why, "no image data");
    if (opaque) *opaque = !found.alpha;
    if (image) *image = found;
    return true;
}

}  // namespace

bool pictureSize(const std::string& path, int& width, int& height) {
    File file(path);
    unsigned char head[24];
    if (!file.f || !file.read(head, 12)) return false;
    if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WEBP", 4) == 0) {
        std::string why;
        WebpImage image;
        if (!webpDecodes(file, head, why, nullptr, &image)) return false;
        width = image.width;
        height = image.height;
    } else {
        static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        if (!file.read(head + 12, 12) || std::memcmp(head, kSignature, 8) != 0 ||
            std::memcmp(head + 12, "IHDR", 4) != 0)
            return false;
        width = static_cast<int>(bigEndian(head + 16));
        height = static_cast<int>(bigEndian(head + 20));
    }
    return width > 0 && height > 0 && width < 65536 && height < 65536;
}

bool pictureDecodes(const std::string& path, std::string& why, bool* opaque) {
    File file(path);
    if (!file.f) return fail(why, "cannot be read");
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[12];
    if (!file.read(head, 12)) return fail(why, "not a PNG");
    if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WEBP", 4) == 0)
        return webpDecodes(file, head, why, opaque, nullptr);
    if (std::memcmp(head, kSignature, 8) != 0) return fail(why, "not a PNG");
    std::fseek(file.f, 8, SEEK_SET);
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
