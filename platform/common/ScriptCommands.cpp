/*
 * Turns lines of script text into typed calls on a target, and typed calls back into lines of
 * text. Both directions use one table: reading finds the row by its word, checks where the command
 * stands and how many arguments it has, then lets the row's reader convert the values and call the
 * target. Writing looks up the word by the command's value, adds the arguments and hands the line
 * to the sink with the number of frames it stands for. Because the table is indexed by the enum
 * and touch phases are mapped by arithmetic on it, the order of the enum is part of the logic, and
 * compile-time checks hold it in place.
 */
#include "platform/common/ScriptCommands.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <sstream>
#include <vector>

namespace platform {
namespace {

// Largest window side a script may ask for, in pixels.
constexpr double kMaxFramePixels = 8192;
// Longest stretch one wait or frames command may run: a day of game time.
constexpr long kMaxFramesPerCommand = 24L * 3600 * 60;

// The script's commands, in the order of the table below.
enum class Command {
    // Values count up from 0 and serve as indexes into kCommands, so a new command goes in at the
    // same position in both.
    Frame,
    Set,
    Seed,
    AdLoaded,
    AdZoneStatus,
    Start,
    Wait,
    Frames,
    Tap,
    TapPx,
    // Down, Move, Up and Cancel must stay next to each other in this order, since readTouch and
    // ScriptWriter::touch convert to and from a phase by subtracting or adding Down.
    Down,
    Move,
    Up,
    Cancel,
    Back,
    Background,
    Foreground,
    LookAway,
    LookBack,
    Dump,
    Screenshot,
    View,
    Resize,
};

// Where in the script a command may stand.
enum class When { Any, BeforeStart, AfterStart };

using Args = std::span<const std::string>;
// Declared ahead because ReadFn takes a row while the row itself holds a ReadFn.
struct CommandRow;
// Reads a command's arguments (counted already) into the target's operation;
// false with ERROR set when one is not what the command takes.
using ReadFn = bool (*)(const CommandRow& row, Args args, ScriptTarget& target, std::string& error);

// A reader receives its own row, so one function can serve several commands and tell them apart by
// the command field, or reuse the usage text as its error for a bad value.
struct CommandRow {
    Command command;
    std::string_view word;
    When when;
    size_t arguments;
    // What a wrong count of arguments says; empty: "WORD takes N argument(s)".
    std::string_view usage;
    ReadFn read;
};

// Returns false every time, so a reader can set the message and give up in one statement.
bool fail(std::string& error, std::string_view text) {
    error = text;
    return false;
}

// The whole string must be a number: for "1.5x" the end pointer stops at the x and the value is
// refused. An empty string leaves the end at a terminator too, hence the separate test. The finite
// test refuses "inf" and "nan" as well as "1e999", which overflows to infinity.
bool toDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

bool toLong(const std::string& s, long& out) {
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it, so an old error would otherwise
    // make a good number look bad.
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0' && !s.empty() && errno == 0;
}

// The two arguments X Y as numbers; false with ERROR set when either is not one.
bool readPoint(Args args, double& x, double& y, std::string& error) {
    if (toDouble(args[0], x) && toDouble(args[1], y)) return true;
    return fail(error, "bad coordinates");
}

// Parses in double, then narrows to the float coordinates the target takes; P is left untouched on
// failure.
bool readPoint(Args args, eng::Vec2& p, std::string& error) {
    double x = 0, y = 0;
    if (!readPoint(args, x, y, error)) return false;
    p = {float(x), float(y)};
    return true;
}

// `frame` and `resize`: a window size.
bool readFrame(const CommandRow& row, Args args, ScriptTarget& target, std::string& error) {
    double w = 0, h = 0;
    if (!readPoint(args, w, h, error)) return false;
    // Both bounds are inclusive: 16 and 8192 pass, 15 and 8193 do not.
    if (w < 16 || h < 16 || w > kMaxFramePixels || h > kMaxFramePixels)
        return fail(error, "frame size out of range");
    if (row.command == Command::Resize)
        target.resize({float(w), float(h)});
    else
        target.frameSize({float(w), float(h)});
    return true;
}

// The first argument picks how the third is checked and which setter is called. The key is passed
// on as it stands.
bool readSet(const CommandRow&, Args args, ScriptTarget& target, std::string& error) {
    const std::string &type = args[0], &key = args[1], &value = args[2];
    double v = 0;
    long i = 0;
    if (type == "bool") {
        if (value != "true" && value != "false" && value != "0" && value != "1")
            return fail(error, "bool value must be true, false, 0 or 1");
        target.setBool(key, value == "true" || value == "1");
    } else if (type == "int") {
        // long may be wider than int, so 3000000000 can parse well and still has to be stopped
        // before the cast.
        if (!toLong(value, i) || i < INT_MIN || i > INT_MAX)
            return fail(error, "int value must be a whole number in the 32-bit range");
        target.setInt(key, static_cast<int>(i));
    } else if (type == "float") {
        // The range is tested before narrowing, because converting a double beyond the float range
        // is undefined.
        if (!toDouble(value, v) || std::fabs(v) > FLT_MAX)
            return fail(error, "float value must be a number in the 32-bit float range");
        target.setFloat(key, static_cast<float>(v));
    } else {
        return fail(error, "set int|float|bool KEY VALUE");
    }
    return true;
}

bool readSeed(const CommandRow& row, Args args, ScriptTarget& target, std::string& error) {
    long n = 0;
    if (!toLong(args[0], n)) return fail(error, row.usage);
    // A negative seed wraps round modulo the unsigned range, so -1 becomes the largest unsigned
    // value.
    target.seed(static_cast<unsigned>(n));
    return true;
}

bool readAdLoaded(const CommandRow& row, Args args, ScriptTarget& target, std::string& error) {
    if (args[1] != "0" && args[1] != "1") return fail(error, row.usage);
    target.adLoaded(args[0], args[1] == "1");
    return true;
}

bool readAdZoneStatus(const CommandRow& row, Args args, ScriptTarget& target, std::string& error) {
    long n = 0;
    if (!toLong(args[1], n)) return fail(error, row.usage);
    target.adZoneStatus(args[0], static_cast<int>(n));
    return true;
}

bool readWait(const CommandRow&, Args args, ScriptTarget& target, std::string& error) {
    double seconds = 0;
    // Counted in frames at 60 a second: 86400 seconds make 5184000 frames, just the limit, while
    // 86401 is refused. The parse comes first, so the comparisons see only finite numbers.
    if (!toDouble(args[0], seconds) || seconds < 0 || seconds * 60 > kMaxFramesPerCommand)
        return fail(error, "wait needs seconds (0 to a day)");
    target.wait(seconds);
    return true;
}

bool readFrames(const CommandRow&, Args args, ScriptTarget& target, std::string& error) {
    long n = 0;
    if (!toLong(args[0], n) || n < 0 || n > kMaxFramesPerCommand)
        return fail(error, "frames needs a count (0 to a day of frames)");
    target.frames(n);
    return true;
}

bool readTap(const CommandRow& row, Args args, ScriptTarget& target, std::string& error) {
    eng::Vec2 p;
    if (!readPoint(args, p, error)) return false;
    row.command == Command::Tap ? target.tap(p) : target.tapPixels(p);
    return true;
}

// The touch phases' commands stand in the phases' own order.
static_assert(int(Command::Move) - int(Command::Down) == int(eng::TouchPhase::Moved) &&
              int(Command::Up) - int(Command::Down) == int(eng::TouchPhase::Ended) &&
              int(Command::Cancel) - int(Command::Down) == int(eng::TouchPhase::Cancelled));

bool readTouch(const CommandRow& row, Args args, ScriptTarget& target, std::string& error) {
    eng::Vec2 p;
    if (!readPoint(args, p, error)) return false;
    // "up" stands two places after "down", so the difference is 2, which the assertion above ties
    // to TouchPhase::Ended.
    target.touch(eng::TouchPhase(int(row.command) - int(Command::Down)), p);
    return true;
}

// A command without arguments: its operation, which cannot fail.
template <void (ScriptTarget::*op)()>
bool readBare(const CommandRow&, Args, ScriptTarget& target, std::string&) {
    (target.*op)();
    return true;
}

// Unlike the other readers, this one passes on the target's own result and error, since taking the
// picture can fail.
bool readScreenshot(const CommandRow&, Args args, ScriptTarget& target, std::string& error) {
    return target.screenshot(args[0], error);
}

// An empty usage text selects the general message built in readScriptLine. Readers that report
// row.usage themselves need a row where it is filled in.
constexpr CommandRow kCommands[] = {
    {Command::Frame, "frame", When::BeforeStart, 2, "", readFrame},
    {Command::Set, "set", When::BeforeStart, 3, "", readSet},
    {Command::Seed, "seed", When::Any, 1, "seed needs an integer", readSeed},
    {Command::AdLoaded, "ad-loaded", When::Any, 2, "ad-loaded UNIT 0|1", readAdLoaded},
    {Command::AdZoneStatus, "ad-zone-status", When::Any, 2, "ad-zone-status ZONE N",
     readAdZoneStatus},
    {Command::Start, "start", When::BeforeStart, 0, "", readBare<&ScriptTarget::start>},
    {Command::Wait, "wait", When::AfterStart, 1, "", readWait},
    {Command::Frames, "frames", When::AfterStart, 1, "", readFrames},
    {Command::Tap, "tap", When::AfterStart, 2, "", readTap},
    {Command::TapPx, "tap-px", When::AfterStart, 2, "", readTap},
    {Command::Down, "down", When::AfterStart, 2, "", readTouch},
    {Command::Move, "move", When::AfterStart, 2, "", readTouch},
    {Command::Up, "up", When::AfterStart, 2, "", readTouch},
    {Command::Cancel, "cancel", When::AfterStart, 2, "", readTouch},
    {Command::Back, "back", When::AfterStart, 0, "", readBare<&ScriptTarget::back>},
    {Command::Background, "background", When::AfterStart, 0, "",
     readBare<&ScriptTarget::background>},
    {Command::Foreground, "foreground", When::AfterStart, 0, "",
     readBare<&ScriptTarget::foreground>},
    {Command::LookAway, "look-away", When::AfterStart, 0, "", readBare<&ScriptTarget::lookAway>},
    {Command::LookBack, "look-back", When::AfterStart, 0, "", readBare<&ScriptTarget::lookBack>},
    {Command::Dump, "dump", When::AfterStart, 0, "", readBare<&ScriptTarget::dump>},
    {Command::Screenshot, "screenshot", When::AfterStart, 1, "", readScreenshot},
    {Command::View, "view", When::AfterStart, 0, "", readBare<&ScriptTarget::view>},
    {Command::Resize, "resize", When::AfterStart, 2, "", readFrame},
};

// Evaluated at compile time, so a row put in the wrong place stops the build instead of making
// wordOf return another command's word.
constexpr bool rowsInCommandOrder() {
    for (size_t i = 0; i < std::size(kCommands); ++i)
        if (size_t(kCommands[i].command) != i) return false;
    return true;
}
static_assert(rowsInCommandOrder(), "kCommands[c] is the row of command c");

constexpr std::string_view wordOf(Command command) { return kCommands[size_t(command)].word; }

// Matches the exact spelling, case included; null when no row has the word.
const CommandRow* rowNamed(std::string_view word) {
    for (const CommandRow& row : kCommands)
        if (row.word == word) return &row;
    return nullptr;
}

std::vector<std::string> scriptWords(std::string_view line) {
    // Without a '#', find gives npos and substr keeps the whole line. The sign needs no space
    // before it: "tap 10 20#here" yields tap, 10 and 20.
    line = line.substr(0, line.find('#'));
    std::istringstream in{std::string(line)};
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Nine significant digits read back as the very same float.
std::string spell(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string spell(eng::Vec2 p) { return spell(p.x) + " " + spell(p.y); }

}  // namespace

// Tests run in a fixed order: word, place in the script, argument count, then values. The
// operation is called last, so a line refused on the way has changed nothing in the target.
bool readScriptLine(std::string_view line, ScriptTarget& target, std::string& error) {
    // A NUL would end the line early for every C string it reaches: refuse it.
    if (line.find('\0') != std::string_view::npos) return fail(error, "NUL byte in the line");
    std::vector<std::string> w = scriptWords(line);
    if (w.empty()) return true;
    const CommandRow* row = rowNamed(w[0]);
    if (!row) return fail(error, "unknown command " + w[0]);
    if (row->when == When::BeforeStart && target.started())
        return fail(error, w[0] + " must come before start");
    if (row->when == When::AfterStart && !target.started())
        return fail(error, w[0] + " before start");
    // A view into w, which has to outlive the reader's call. Dropping the first word is valid
    // because an empty list has already returned.
    Args args = Args(w).subspan(1);
    // Readers index their arguments without looking at the size, so this test must come before the
    // call.
    if (args.size() != row->arguments)
        return fail(error, !row->usage.empty() ? std::string(row->usage)
                                               : w[0] + " takes " + std::to_string(row->arguments) +
                                                     " argument(s)");
    return row->read(*row, args, target, error);
}

bool isScriptWord(std::string_view text) {
    if (text.empty()) return false;
    // Read as unsigned so that bytes above 0x7f, as in UTF-8 names, are not negative and do not
    // fall under the control-byte test.
    for (unsigned char c : text)
        if (c <= ' ' || c == '#' || c == 0x7f) return false;
    return true;
}

size_t spellDecimal(long value, char* out) {
    char digits[24];
    size_t n = 0;
    // The sign is removed in unsigned arithmetic because the lowest long has no positive
    // counterpart. For -5, 0 minus the wrapped value gives 5.
    unsigned long v =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    // Digits come out last first, 42 as '2' then '4', and are copied back in reverse below. The
    // body runs at least once, so 0 spells "0".
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    size_t length = 0;
    if (value < 0) out[length++] = '-';
    while (n > 0) out[length++] = digits[--n];
    return length;
}

// Inside the initializer the name means the parameter, which hides the member. An empty sink is
// accepted here but throws std::bad_function_call at the first line.
ScriptWriter::ScriptWriter(Sink sink) : sink(std::move(sink)) {}

// With a 64-bit long the longest line takes 28 bytes: six for the word, a space, up to 20 for the
// number and the newline. No terminating NUL is written, so callers must use the returned length.
size_t ScriptWriter::framesLine(long count, char (&out)[kFramesLineRoom]) {
    std::string_view word = wordOf(Command::Frames);
    std::memcpy(out, word.data(), word.size());
    size_t length = word.size();
    out[length++] = ' ';
    length += spellDecimal(count, out + length);
    out[length++] = '\n';
    return length;
}

namespace {

// The line of COMMAND with ARGUMENTS (may be empty), ending in '\n'.
std::string line(Command command, std::string_view arguments = {}) {
    std::string text(wordOf(command));
    if (!arguments.empty()) text.append(" ").append(arguments);
    return text + "\n";
}

}  // namespace

void ScriptWriter::comment(std::string_view text) { sink("# " + std::string(text) + "\n", 0); }

void ScriptWriter::frameSize(eng::Size pixels) {
    sink(line(Command::Frame, spell(pixels.width) + " " + spell(pixels.height)), 0);
}

void ScriptWriter::setInt(const std::string& key, int value) {
    sink(line(Command::Set, "int " + key + " " + std::to_string(value)), 0);
}

void ScriptWriter::setFloat(const std::string& key, float value) {
    sink(line(Command::Set, "float " + key + " " + spell(value)), 0);
}

void ScriptWriter::setBool(const std::string& key, bool value) {
    sink(line(Command::Set, "bool " + key + (value ? " true" : " false")), 0);
}

void ScriptWriter::seed(unsigned seed) { sink(line(Command::Seed, std::to_string(seed)), 0); }

void ScriptWriter::adLoaded(const std::string& unit, bool loaded) {
    sink(line(Command::AdLoaded, unit + (loaded ? " 1" : " 0")), 0);
}

void ScriptWriter::adZoneStatus(const std::string& zone, int status) {
    sink(line(Command::AdZoneStatus, zone + " " + std::to_string(status)), 0);
}

void ScriptWriter::start() {
    // Set before the sink runs, so a sink that asks started() while handling this line already
    // gets true.
    startWritten = true;
    sink(line(Command::Start), 0);
}

void ScriptWriter::wait(double seconds) {
    // The fewest digits that read back as the very same double ("2.8", not 2.7999...).
    char text[40];
    // For 2.8, one digit gives "3", which reads back differently; two give "2.8", which matches
    // and ends the loop. Seventeen digits are enough for any finite double.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, seconds);
        if (std::strtod(text, nullptr) == seconds) break;
    }
    // The frame count is rounded to the nearest whole frame: 2.8 seconds are 168 frames.
    sink(line(Command::Wait, text), std::lround(seconds * 60));
}

void ScriptWriter::frames(long count) {
    char text[kFramesLineRoom];
    // The view points into a local buffer, so a sink that keeps the line has to copy it. The same
    // holds for the temporary strings the other operations pass.
    sink(std::string_view(text, framesLine(count, text)), count);
}

// Two frames: one for the touch down and one for the release.
void ScriptWriter::tap(eng::Vec2 design) { sink(line(Command::Tap, spell(design)), 2); }

void ScriptWriter::tapPixels(eng::Vec2 pixels) { sink(line(Command::TapPx, spell(pixels)), 2); }

void ScriptWriter::touch(eng::TouchPhase phase, eng::Vec2 design) {
    // The reverse of readTouch: the phase is added to Down, so Moved, with the value 1, gives the
    // word "move".
    sink(line(Command(int(Command::Down) + int(phase)), spell(design)), 1);
}

void ScriptWriter::back() { sink(line(Command::Back), 1); }

void ScriptWriter::background() { sink(line(Command::Background), 0); }

void ScriptWriter::lookAway() { sink(line(Command::LookAway), 0); }

void ScriptWriter::lookBack() { sink(line(Command::LookBack), 0); }

void ScriptWriter::foreground() { sink(line(Command::Foreground), 0); }

void ScriptWriter::dump() { sink(line(Command::Dump), 0); }

void ScriptWriter::view() { sink(line(Command::View), 0); }

void ScriptWriter::resize(eng::Size pixels) {
    sink(line(Command::Resize, spell(pixels.width) + " " + spell(pixels.height)), 0);
}

// Only spells the request, so it succeeds whatever the file; the error text is left as it was.
bool ScriptWriter::screenshot(const std::string& file, std::string& /*error*/) {
    sink(line(Command::Screenshot, file), 0);
    return true;
}

}  // namespace platform
