/*
 * Keeps a session as a replayable script in a ring of lines in memory and, when given a path, in a
 * file as well. What the writer spells comes back through scriptLine: into header while begin
 * runs, then through add into the ring and the file. Plain frames in a row share one line whose
 * count grows in both places. begin has to come before the first frame, and writeMemoryCopy joins
 * header and ring without allocating, as a crash handler needs.
 */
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
        // A write that takes nothing counts as failure too, or the loop could spin.
        if (n <= 0) return false;
        text += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

SessionRecorder::SessionRecorder(const std::string& file)
    : writer([this](std::string_view text, long frames) { scriptLine(text, frames); }),
      ring(new Line[kKeptLines]),
      filePath(file) {
    if (file.empty()) return;
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) return;
    fileError = std::strerror(errno);
    eng::log("record: cannot write %s (%s)", file.c_str(), fileError.c_str());
}

SessionRecorder::~SessionRecorder() { closeFile(); }

// An error from the open, a write or this close stays the answer. With fd at -1 a later call, such
// as the destructor's, closes nothing and returns the same text.
std::string SessionRecorder::closeFile() {
    if (fd >= 0 && ::close(fd) != 0 && fileError.empty()) fileError = std::strerror(errno);
    fd = -1;
    return fileError;
}

void SessionRecorder::begin(const Launch& launch) {
    writer.comment("A Brewhaven session; replay it with: brewhaven --headless --script FILE");
    writer.frameSize({std::round(launch.frame.width), std::round(launch.frame.height)});
    writer.seed(launch.seed);
    if (launch.adZoneStatus != 0) writer.adZoneStatus("*", launch.adZoneStatus);
    int leftOut = 0;
    if (launch.settings) {
        using Kind = platform::SqliteSettingsStore::Kind;
        for (const auto& [key, v] : *launch.settings) {
            bool readable =
                platform::isScriptWord(key) && (v.kind != Kind::Float || !std::isinf(v.f));
            if (!readable)
                ++leftOut;
            else if (v.kind == Kind::Int)
                writer.setInt(key, v.i);
            else if (v.kind == Kind::Float)
                writer.setFloat(key, v.f);
            else
                writer.setBool(key, v.i != 0);
        }
    }
    if (leftOut > 0)
        writer.comment(std::to_string(leftOut) + " stored values left out: no script can set them");
    writer.start();
    // Set after start, so what the writer spells there still lands in header, which the ring
    // cannot drop. From here on header stays unchanged, so a signal handler can read it.
    launched = true;
    writeFile(header.data(), header.size(), fileEnd);
}

void SessionRecorder::scriptLine(std::string_view text, long frames) {
    if (launched)
        add(text, frames);
    else
        header.append(text);
}

void SessionRecorder::frame() {
    ++frameNumber;
    // Three plain frames in a row make one line: the first adds it with a count of 1, the next two
    // raise it to 3.
    if (framesOpen) {
        growFrames();
    } else {
        add({}, 1);
        // add clears the flag, so it is set after the call.
        framesOpen = true;
    }
}

void SessionRecorder::touchFrame(eng::TouchPhase phase, eng::Vec2 design) {
    // Raised before the writer runs, since add stamps lastFrame from it.
    ++frameNumber;
    writer.touch(phase, design);
}

void SessionRecorder::backFrame() {
    ++frameNumber;
    writer.back();
}

void SessionRecorder::background() { writer.background(); }

void SessionRecorder::foreground() { writer.foreground(); }

void SessionRecorder::lookAway() { writer.lookAway(); }

void SessionRecorder::lookBack() { writer.lookBack(); }

void SessionRecorder::resize(eng::Size pixels) { writer.resize(pixels); }

void SessionRecorder::add(std::string_view text, long frames) {
    framesOpen = false;
    if (count.load() == kKeptLines) {
        size_t oldest = first.load();
        // Summed so that writeMemoryCopy can say how many frames are missing.
        droppedFrames.fetch_add(ring[oldest].frames.load());
        first.store((oldest + 1) % kKeptLines);
        count.fetch_sub(1);
    }
    // In a full ring with first at 3, the oldest line leaves, first becomes 4 and the new line
    // takes slot 3.
    Line& line = ring[(first.load() + count.load()) % kKeptLines];
    line.frames.store(frames);
    line.lastFrame = frameNumber;
    // Length 0 marks a line of plain frames; writeMemoryCopy spells its text from the count.
    line.length = 0;
    if (!text.empty()) {
        // Only the play's lines come here, a touch's the longest: they fit.
        std::memcpy(line.text, text.data(), text.size());
        line.length = static_cast<unsigned char>(text.size());
        writeFile(text.data(), text.size(), fileEnd);
    } else {
        char framesText[platform::ScriptWriter::kFramesLineRoom];
        // Taken before the write moves fileEnd, as growFrames rewrites the line from here.
        framesOffset = fileEnd;
        writeFile(framesText, platform::ScriptWriter::framesLine(frames, framesText), fileEnd);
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
    char text[platform::ScriptWriter::kFramesLineRoom];
    writeFile(text, platform::ScriptWriter::framesLine(frames, text), framesOffset);
    dropOld();
}

void SessionRecorder::dropOld() {
    // The newest line always stays, so growFrames has one to extend. A line goes whole, once its
    // last frame is kKeptFrames behind: a long run of frames is kept entire while its end is
    // recent enough.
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
            // The run's last line names it; the memory copy goes on.
            fileError = n < 0 ? std::strerror(errno) : "disk full";
            ::close(fd);
            fd = -1;
            return;
        }
        done += static_cast<size_t>(n);
    }
    // A rewrite in place moves the end only by what it adds: with fileEnd at 500, a 9-byte line at
    // 491 rewritten as 10 bytes makes it 501.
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
        length += platform::spellDecimal(dropped, text + length);
        if (!writeAll(out, text, length) || !writeAll(out, kAfter, sizeof kAfter - 1)) return false;
    }
    size_t from = first.load(), n = count.load();
    for (size_t i = 0; i < n; ++i) {
        const Line& line = ring[(from + i) % kKeptLines];
        char text[platform::ScriptWriter::kFramesLineRoom];
        bool ok =
            line.length > 0
                ? writeAll(out, line.text, line.length)
                : writeAll(out, text, platform::ScriptWriter::framesLine(line.frames.load(), text));
        if (!ok) return false;
    }
    return true;
}

}  // namespace desktop
