// The program as a player starts it: what each command line ends in (exit code
// and the line it says), with the environment it meets, run without a display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files.h"
#include "platform/common/Options.h"
#include "support/TraceTools.h"

namespace fs = std::filesystem;

namespace {

// A user id with no entry in the password database, so no home either.
constexpr uid_t kHomelessUser = 54321;

// What launch() hands back for one run. The -1 stands until a run fills it in; launch() itself
// yields 0 to 255 for a normal exit, or more than 128 for a death by signal.
struct Ran {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

using Env = std::vector<std::pair<std::string, std::optional<std::string>>>;  // nullopt unsets

// One start of the program and what it must end in.
struct Row {
    // Takes what a row cannot do without; the rarer settings are chained on afterwards. In the
    // initialisers the name outside the parentheses is the member and the one inside is the
    // parameter, which is moved from and not to be read again.
    Row(std::string what, std::vector<std::string> args, int exitCode, std::string line, bool only)
        : what(std::move(what)),
          args(std::move(args)),
          exitCode(exitCode),
          line(std::move(line)),
          only(only) {}
    // Replaces the row's whole environment list instead of adding to it, so a second call would
    // drop the first one's entries. Like the other setters it returns the row itself, so calls
    // chain on a temporary, which the table then copies.
    Row& with(Env more) {
        env = std::move(more);
        return *this;
    }
    Row& from(std::string otherProgram) {
        program = std::move(otherProgram);
        return *this;
    }
    // Sets the user and the starting folder together. Changing user takes root, so the test loop
    // skips such a row when it runs as anybody else.
    Row& as(uid_t id, std::string folder) {
        user = id;
        cwd = std::move(folder);
        return *this;
    }
    // Moves standard output alone. The error stream still goes to the output file, which is how a
    // complaint about a full standard output can be read.
    Row& printingTo(std::string file) {
        standardOutput = std::move(file);
        return *this;
    }

    std::string what;
    std::vector<std::string> args;
    int exitCode;
    // Matched as a substring, so a row may give just the telling part of a message.
    std::string line;  // a line of the output holds this
    bool only;         // and it is the only line
    Env env;
    std::string program = BREWHAVEN_BINARY;
    // Empty means the folder the tests themselves run in.
    std::string cwd;
    std::optional<uid_t> user;
    std::string standardOutput;  // where standard output goes, if not with the error
};

// Runs one row in a forked child and waits for it to end. Output goes through a file, not a pipe,
// because the parent reads only after the wait, and a child filling a pipe nobody empties would
// hang both.
Ran launch(const Row& l, const std::string& outputFile) {
    pid_t pid = ::fork();
    if (pid == 0) {
        // Opened before the user is changed, so a child that gives up root can still write through
        // the descriptor. Truncating matters because the rows share one output file. Both streams
        // use this one open file and so one write position, which keeps them from overwriting each
        // other.
        int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(l.standardOutput.empty() ? out : ::open(l.standardOutput.c_str(), O_WRONLY), 1);
        ::dup2(out, 2);
        // No row may reach a real display or sound device, whatever ran the tests.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(name);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Applied after the clearing above, so a row can put SDL_VIDEODRIVER back.
        for (const auto& [name, value] : l.env)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        // A failed set-up step leaves with 126 and a failed exec with 127. No row expects either,
        // so both show up as a wrong exit code.
        if (!l.cwd.empty() && ::chdir(l.cwd.c_str()) != 0) ::_exit(126);
        // The group has to change first: once the user id is no longer root's, the process may not
        // change its group.
        if (l.user && (::setgid(*l.user) != 0 || ::setuid(*l.user) != 0)) ::_exit(126);
        // The first argument is the program's own path, by convention. execv wants pointers to
        // non-const char but does not write through them, hence the casts.
        std::vector<char*> argv{const_cast<char*>(l.program.c_str())};
        for (const std::string& a : l.args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        ::execv(l.program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Ran ran;
    // Follows the shell's convention for signals: a run killed by signal 11 gives 128 + 11 = 139,
    // which cannot be taken for the 0, 1 or 2 the rows expect.
    ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    eng::readFile(outputFile, ran.output);
    return ran;
}

// A newline at the end adds no empty line, so "a\nb\n" gives two lines and empty text gives none.
// A blank line in between does count, which matters to the rows that allow a single line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CommandLine, EachStartEndsAsItSays) {
    testsupport::TempDir dir;
    const std::string d = dir.path();
    // The parent folder of nowhere must not exist either: then even root cannot create the file,
    // and opening it fails for whoever runs the tests.
    const std::string data = d + "/data", script = d + "/script.txt", nowhere = "/nonexistent/x";
    std::ofstream(script) << "set bool app_installed true\nstart\nwait 1\n";
    // The program alone in a folder, with no assets beside it or installed near it.
    fs::create_directories(d + "/bare");
    fs::copy_file(BREWHAVEN_BINARY, d + "/bare/brewhaven");
    // A folder anybody may write in, so that a save put there would show.
    const std::string startedIn = d + "/cwd";
    fs::create_directories(startedIn);
    // Set explicitly because the umask may have taken write permission away when the folder was
    // made.
    fs::permissions(startedIn, fs::perms::all);
    // The other user also needs to pass through the parent folder to reach the one inside it.
    fs::permissions(d, fs::perms::all);

    const std::vector<std::string> window = {"--quit-after", "0", "--data-dir", data};
    // Takes the base list by value, so each row extends its own copy and the shared window
    // arguments stay as they are.
    auto with = [](std::vector<std::string> base, std::vector<std::string> more) {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };
    // SDL's stand-in window, which draws in software: no GPU driver is loaded.
    const Env offscreen = {{"SDL_VIDEODRIVER", "dummy"}};
    const std::string cantWrite = "cannot write ";
    // Exit code 0 is a run that went through, 1 a missing display or a standard output that takes
    // nothing, and 2 an option, folder or file that cannot be used. The seed rows sit on both
    // sides of the limit: 4294967295 is the largest 32-bit value and plays, 4294967296 is one more
    // and is refused.
    const std::vector<Row> rows = {
        Row("version", {"--version"}, 0, "brewhaven " BREWHAVEN_VERSION, false),
        Row("version names the licence", {"--version"}, 0, "Licence: MIT", false),
        Row("help names the bug tracker", {"--help"}, 0, "Report bugs at https://", false),
        Row("version into a full disk", {"--version"}, 1,
            "brewhaven: cannot write to standard output (No space left on device)", true)
            .printingTo("/dev/full"),
        Row("help into a full disk", {"--help"}, 1, "cannot write to standard output", true)
            .printingTo("/dev/full"),
        Row("unknown option", {"--bogus"}, 2, "not expected: --bogus", true),
        Row("value is the next option", {"--screenshot", "--data-dir", data}, 2,
            "--screenshot: needs FILE, not the option --data-dir", true),
        Row("half a window size", {"--window", "800", "--fullscreen"}, 2, "--window", true),
        Row("after without screenshot", {"--after", "3"}, 2, "--after requires --screenshot", true),
        Row("seed past 32 bits", {"--headless", "--autoplay", "cafe", "--seed", "4294967296"}, 2,
            "--seed: 4294967296 is not a whole number from 0 to 4294967295", true),
        Row("negative seed", {"--headless", "--autoplay", "cafe", "--seed", "-1"}, 2,
            "from 0 to 4294967295", true),
        Row("largest seed",
            {"--headless", "--autoplay", "minigame", "--levels", "1", "--seed", "4294967295"}, 0,
            "autoplay: minigame normal run 1 level 1", false),
        Row("no display", window, 1,
            "brewhaven: no display found (is DISPLAY or WAYLAND_DISPLAY set?); play without a "
            "window with --headless --script FILE, or set SDL_VIDEODRIVER=offscreen to run unseen",
            true),
        Row("off-screen driver asked for", window, 0, "window: drawing with", false)
            .with(offscreen),
        Row("missing asset folder, window", with(window, {"--assets", nowhere}), 2,
            "brewhaven: the asset folder /nonexistent/x (--assets) does not exist", true),
        Row("missing asset folder, headless",
            {"--headless", "--script", script, "--assets", nowhere}, 2,
            "the asset folder /nonexistent/x (--assets) does not exist", true),
        Row("no asset folder near the program", {"--headless", "--script", script}, 2,
            "brewhaven: no asset folder in " + d + "/bare/assets nor in " + d +
                "/bare/../share/games/brewhaven; name one with --assets DIR",
            true)
            .from(d + "/bare/brewhaven"),
        Row("unwritable trace, window", with(window, {"--trace", nowhere}), 2,
            "brewhaven: cannot write --trace /nonexistent/x (No such file or directory)", true)
            .with(offscreen),
        Row("unwritable record, window", with(window, {"--record", nowhere}), 2,
            cantWrite + "--record " + nowhere, true)
            .with(offscreen),
        Row("unwritable screenshot, window", with(window, {"--screenshot", nowhere}), 2,
            cantWrite + "--screenshot " + nowhere, true)
            .with(offscreen),
        Row("log into a folder, window", with(window, {"--log", d}), 2,
            cantWrite + "--log " + d + " (Is a directory)", true)
            .with(offscreen),
        // Files that open but take nothing: the run ends saying which, as a headless one.
        Row("trace into a full disk, window", with(window, {"--trace", "/dev/full"}), 2,
            "brewhaven: could not write --trace /dev/full (No space left on device)", false)
            .with(offscreen),
        Row("log into a full disk, window", with(window, {"--log", "/dev/full"}), 2,
            "brewhaven: could not write --log /dev/full (No space left on device)", false)
            .with(offscreen),
        Row("record into a full disk, window", with(window, {"--record", "/dev/full"}), 2,
            "brewhaven: could not write --record /dev/full (No space left on device)", false)
            .with(offscreen),
        Row("unwritable trace, headless", {"--headless", "--script", script, "--trace", nowhere}, 2,
            cantWrite + "--trace " + nowhere, true),
        Row("unwritable report, autoplay",
            {"--headless", "--autoplay", "cafe", "--report", nowhere}, 2,
            cantWrite + "--report " + nowhere, true),
        Row("no home anywhere", {"--quit-after", "0"}, 0,
            "settings: no home folder to save in (HOME is unset and the password database has "
            "none; --data-dir names one); keeping settings in memory only",
            false)
            .with({offscreen[0],
                   {"HOME", std::nullopt},
                   {"XDG_DATA_HOME", std::nullopt},
                   {"XDG_STATE_HOME", std::nullopt}})
            .as(kHomelessUser, startedIn),
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Besides root, the row needs an id without a password entry, since an entry could supply
        // the home folder that must be missing.
        if (row.user && (::geteuid() != 0 || ::getpwuid(*row.user))) {
            std::printf("skipped \"%s\": needs root and a user id nobody has\n", row.what.c_str());
            continue;
        }
        Ran ran = launch(row, d + "/output.txt");
        EXPECT_EQ(ran.exitCode, row.exitCode) << ran.output;
        std::vector<std::string> lines = linesOf(ran.output);
        bool found = false;
        for (const std::string& line : lines)
            found = found || line.find(row.line) != std::string::npos;
        EXPECT_TRUE(found) << "no line holds: " << row.line << "\n" << ran.output;
        // Counts standard output and error together, so a refusal with any extra chatter fails
        // here.
        if (row.only) {
            EXPECT_EQ(lines.size(), 1u) << ran.output;
        }
    }
    EXPECT_TRUE(fs::is_empty(startedIn)) << "the game wrote into the folder it was started from";
    // Several rows name this path as an output, and none may have brought it into being.
    EXPECT_FALSE(fs::exists(nowhere));
}

// The manual page and --help list the same options, so neither can lose one.
TEST(CommandLine, TheManualPageNamesEveryOptionOfTheHelp) {
    testsupport::TempDir dir;
    // launch() uses just the arguments here; the row's expected code and line are checked by the
    // loop of the test above, not by launch().
    Ran help = launch(Row("help", {"--help"}, 0, "", false), dir.path() + "/help.txt");
    ASSERT_EQ(help.exitCode, 0);
    std::string manual;
    ASSERT_TRUE(
        eng::readFile(std::string(BREWHAVEN_SOURCE_DIR) + "/packaging/brewhaven.6.in", manual));
    // A set, because the help may mention an option more than once.
    std::set<std::string> options;
    std::istringstream words(help.output);
    for (std::string w; words >> w;) {
        // Handles a short form joined to the long one: "-h,--help" becomes "--help".
        if (w.rfind("-h,", 0) == 0) w = w.substr(3);
        // Wants a letter after the dashes, so a bare "--" or a ruled line is passed over. What
        // follows the name is cut off next: "--data-dir," is kept as "--data-dir". The cast is
        // there because isalpha is undefined for negative values.
        if (w.rfind("--", 0) == 0 && w.size() > 2 && std::isalpha(static_cast<unsigned char>(w[2])))
            options.insert(w.substr(0, w.find_first_not_of("abcdefghijklmnopqrstuvwxyz-")));
    }
    // Without a floor, a help text that yielded no options would let the loop below pass with
    // nothing checked.
    EXPECT_GT(options.size(), 20u) << help.output;
    for (const std::string& option : options) {
        // The page sets each option in bold, a dash as groff's \-.
        std::string spelled = "\\fB";
        // For example, --data-dir is looked for as \fB\-\-data\-dir\fR. The closing \fR makes the
        // match end with the name, so a longer option that starts the same way does not count.
        for (char c : option) spelled += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(manual.find(spelled + "\\fR"), std::string::npos)
            << option << " is not in the manual page";
    }
}

// Each option a page's address may carry is one the program takes, so renaming
// an option cannot leave the page passing the old name.
TEST(CommandLine, ThePageTakesOnlyOptionsOfTheProgram) {
    std::string help = usageText();
    // An empty list would make the loop pass without testing anything.
    ASSERT_FALSE(pageOptions().empty());
    // The names come without dashes. The space after the name keeps it from matching the start of
    // a longer option, and the two before it tie the match to the help's indented entries.
    for (const std::string& name : pageOptions())
        EXPECT_NE(help.find("  --" + name + " "), std::string::npos) << name << " in:\n" << help;
}

// The runner's documented example taps a real button, so following the docs moves on.
TEST(CommandLine, TheDocumentedExampleTapsAButton) {
    std::string doc;
    ASSERT_TRUE(eng::readFile(std::string(BREWHAVEN_SOURCE_DIR) + "/docs/headless-runner.md", doc));
    size_t at = doc.find("## Example");
    ASSERT_NE(at, std::string::npos);
    // Looks from the heading on, so earlier code blocks are ignored. The 4 skips the three
    // backticks and their newline, leaving the script's first character. The opening fence in the
    // document has to be bare, as one followed by a language name would not match.
    size_t begin = doc.find("```\n", at) + 4, end = doc.find("```", begin);
    testsupport::HeadlessRun run = testsupport::runHeadless(doc.substr(begin, end - begin));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<std::string> scenes = testsupport::sceneNames(run.events);
    // Calling back() on an empty list is undefined, so the test stops here if no scene was
    // recorded.
    ASSERT_FALSE(scenes.empty());
    // The last scene is the one compared, so the example has to end on this screen and not merely
    // pass through it.
    EXPECT_EQ(scenes.back(), "DifficultySelect");
}

}  // namespace
