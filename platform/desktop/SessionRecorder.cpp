#include "platform/desktop/SessionRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace desktop {
namespace {

// Writes all of TEXT to FD, with write(2) only; false when the file takes no more.
bool writeAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, text, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

// VALUE in decimal into OUT (room for 24 bytes), without the C library, for the
// crash copy. Returns the length.
size_t decimal(long value, char* out) {
    char digits[24];
    size_t n = 0;
    unsigned long v =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    size_t length = 0;
    if (value < 0) out[length++] = '-';
    while (n > 0) out[length++] = digits[--n];
    return length;
}

// "frames N\n" into OUT (room for 40 bytes); returns the length.
size_t framesLine(long frames, char* out) {
    std::memcpy(out, "frames ", 7);
    size_t length = 7 + decimal(frames, out + 7);
    out[length++] = '\n';
    return length;
}

// A key the runner reads back as one word: no spaces, no comment sign, no control bytes.
bool isScriptWord(const std::string& key) {
    if (key.empty()) return false;
    for (unsigned char c : key)
        if (c <= ' ' || c == '#' || c == 0x7f) return false;
    return true;
}

}  // namespace

SessionRecorder::SessionRecorder(const std::string& file)
    : ring(new Line[kKeptLines]), filePath(file) {
    if (file.empty()) return;
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) eng::log("record: cannot write %s (%s)", file.c_str(), std::strerror(errno));
}

SessionRecorder::~SessionRecorder() {
    if (fd >= 0) ::close(fd);
}

void SessionRecorder::begin(const Launch& launch) {
    char line[96];
    header = "# A Brewhaven session; replay it with: brewhaven --headless --script FILE\n";
    std::snprintf(line, sizeof line, "frame %d %d\nseed %u\n",
                  static_cast<int>(std::lround(launch.frame.width)),
                  static_cast<int>(std::lround(launch.frame.height)), launch.seed);
    header += line;
    if (launch.adZoneStatus != 0) {
        std::snprintf(line, sizeof line, "ad-zone-status * %d\n", launch.adZoneStatus);
        header += line;
    }
    int leftOut = 0;
    if (launch.settings) {
        using Kind = platform::SqliteSettingsStore::Kind;
        for (const auto& [key, v] : *launch.settings) {
            bool readable = isScriptWord(key) && (v.kind != Kind::Float || !std::isinf(v.f));
            if (!readable) {
                ++leftOut;
                continue;
            }
            // Nine significant digits read back as the very same float.
            if (v.kind == Kind::Int)
                std::snprintf(line, sizeof line, " %d\n", v.i);
            else if (v.kind == Kind::Float)
                std::snprintf(line, sizeof line, " %.9g\n", static_cast<double>(v.f));
            else
                std::snprintf(line, sizeof line, " %s\n", v.i ? "true" : "false");
            header += std::string("set ") +
                      (v.kind == Kind::Int     ? "int "
                       : v.kind == Kind::Float ? "float "
                                               : "bool ") +
                      key + line;
        }
    }
    if (leftOut > 0) {
        std::snprintf(line, sizeof line, "# %d stored values left out: no script can set them\n",
                      leftOut);
        header += line;
    }
    header += "start\n";
    writeFile(header.data(), header.size(), fileEnd);
}

void SessionRecorder::frame() {
    ++frameNumber;
    if (framesOpen) {
        growFrames();
    } else {
        add(nullptr, 1);
        framesOpen = true;
    }
}

void SessionRecorder::touchFrame(eng::TouchPhase phase, eng::Vec2 design) {
    static const char* const names[] = {"down", "move", "up", "cancel"};
    ++frameNumber;
    char text[sizeof(Line::text)];
    // Nine significant digits read back as the very same float.
    std::snprintf(text, sizeof text, "%s %.9g %.9g\n", names[static_cast<int>(phase)],
                  static_cast<double>(design.x), static_cast<double>(design.y));
    add(text, 1);
}

void SessionRecorder::backFrame() {
    ++frameNumber;
    add("back\n", 1);
}

void SessionRecorder::background() { add("background\n", 0); }

void SessionRecorder::foreground() { add("foreground\n", 0); }

void SessionRecorder::add(const char* text, int frames) {
    framesOpen = false;
    if (count.load() == kKeptLines) {
        size_t oldest = first.load();
        droppedFrames.fetch_add(ring[oldest].frames.load());
        first.store((oldest + 1) % kKeptLines);
        count.fetch_sub(1);
    }
    Line& line = ring[(first.load() + count.load()) % kKeptLines];
    line.frames.store(frames);
    line.lastFrame = frameNumber;
    line.length = 0;
    if (text) {
        size_t length = std::strlen(text);
        std::memcpy(line.text, text, length);
        line.length = static_cast<unsigned char>(length);
        writeFile(text, length, fileEnd);
    } else {
        char framesText[40];
        framesOffset = fileEnd;
        writeFile(framesText, framesLine(frames, framesText), fileEnd);
    }
    // The line is complete before a crash copy can see it.
    count.fetch_add(1);
    dropOld();
}

void SessionRecorder::growFrames() {
    Line& line = ring[(first.load() + count.load() - 1) % kKeptLines];
    long frames = line.frames.fetch_add(1) + 1;
    line.lastFrame = frameNumber;
    // The count only grows, so the longer line covers the shorter one in place.
    char text[40];
    writeFile(text, framesLine(frames, text), framesOffset);
    dropOld();
}

void SessionRecorder::dropOld() {
    while (count.load() > 1) {
        size_t oldest = first.load();
        if (frameNumber - ring[oldest].lastFrame < kKeptFrames) break;
        droppedFrames.fetch_add(ring[oldest].frames.load());
        first.store((oldest + 1) % kKeptLines);
        count.fetch_sub(1);
    }
}

void SessionRecorder::writeFile(const char* text, size_t length, long offset) {
    if (fd < 0) return;
    size_t done = 0;
    while (done < length) {
        ssize_t n = ::pwrite(fd, text + done, length - done, offset + static_cast<long>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            eng::log("record: cannot write %s (%s); recording stopped", filePath.c_str(),
                     n < 0 ? std::strerror(errno) : "disk full");
            ::close(fd);
            fd = -1;
            return;
        }
        done += static_cast<size_t>(n);
    }
    if (offset + static_cast<long>(length) > fileEnd) fileEnd = offset + static_cast<long>(length);
}

bool SessionRecorder::writeMemoryCopy(int out) const {
    if (!writeAll(out, header.data(), header.size())) return false;
    long dropped = droppedFrames.load();
    if (dropped > 0) {
        char text[160];
        static const char kBefore[] = "# the session's first ";
        static const char kAfter[] =
            " frames are not kept (only the last ten minutes are), so this replay need not "
            "reach the same place\n";
        size_t length = sizeof kBefore - 1;
        std::memcpy(text, kBefore, length);
        length += decimal(dropped, text + length);
        if (!writeAll(out, text, length) || !writeAll(out, kAfter, sizeof kAfter - 1)) return false;
    }
    size_t from = first.load(), n = count.load();
    for (size_t i = 0; i < n; ++i) {
        const Line& line = ring[(from + i) % kKeptLines];
        char text[40];
        bool ok = line.length > 0 ? writeAll(out, line.text, line.length)
                                  : writeAll(out, text, framesLine(line.frames.load(), text));
        if (!ok) return false;
    }
    return true;
}

}  // namespace desktop
