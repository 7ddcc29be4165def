/*
 * Runs the real binary in a child process and turns the trace it writes into values a test can
 * search. A script run is a run with options whose script was first written to a temporary file;
 * both end with the trace parsed line by line into JsonValue trees. The event and node searches
 * then return pointers or references into those trees rather than copies, so the events or the
 * root must outlive what a search found.
 */
#include "support/TraceTools.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/Files.h"

extern char** environ;

namespace testsupport {
namespace {

// One shared Null stands for whatever is absent. It lets the lookups return references and be
// chained: asking for a member of a missing member gives Null again instead of failing.
const JsonValue& nullValue() {
    static JsonValue v;
    return v;
}

// The reader's value as the tests see it, keys in document order.
JsonValue fromJson(const nlohmann::ordered_json& j) {
    JsonValue v;
    switch (j.type()) {
        case nlohmann::ordered_json::value_t::object:
            v.type = JsonValue::Type::Object;
            for (const auto& [key, member] : j.items())
                v.object.emplace_back(key, fromJson(member));
            break;
        case nlohmann::ordered_json::value_t::array:
            v.type = JsonValue::Type::Array;
            for (const auto& element : j) v.array.push_back(fromJson(element));
            break;
        case nlohmann::ordered_json::value_t::string:
            v.type = JsonValue::Type::String;
            v.str = j.get<std::string>();
            break;
        case nlohmann::ordered_json::value_t::boolean:
            v.type = JsonValue::Type::Bool;
            v.boolean = j.get<bool>();
            break;
        // Whole numbers become doubles too, which hold them exactly up to 2^53.
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
        case nlohmann::ordered_json::value_t::number_float:
            v.type = JsonValue::Type::Number;
            v.number = j.get<double>();
            break;
        // A JSON null ends here and keeps the Null type that v starts with.
        default:
            break;
    }
    return v;
}

}  // namespace

// A linear search through the members. On a value that is not an object the list is empty, so the
// answer is Null.
const JsonValue& JsonValue::operator[](const std::string& key) const {
    for (const auto& [k, v] : object)
        if (k == key) return v;
    return nullValue();
}

const JsonValue& JsonValue::operator[](size_t index) const {
    return index < array.size() ? array[index] : nullValue();
}

bool JsonValue::has(const std::string& key) const {
    for (const auto& kv : object)
        if (kv.first == key) return true;
    return false;
}

JsonValue parseJson(const std::string& text) {
    try {
        return fromJson(nlohmann::ordered_json::parse(text));
    } catch (const nlohmann::ordered_json::exception& e) {
        // Rethrown as a standard exception, so callers need not know the JSON library.
        throw std::runtime_error(std::string("json: ") + e.what());
    }
}

TempDir::TempDir() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/brewhaven-test-XXXXXX";
    char* made = ::mkdtemp(tmpl);
    if (!made) throw std::runtime_error("mkdtemp failed");
    dir = made;
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

namespace {

// With BREWHAVEN_KEEP_RUNS set to a folder, every run that starts from a fresh store
// with the build's assets and succeeds leaves its script, trace and the game's BREWHAVEN_ settings
// in the environment there as NAME.txt, NAME.jsonl and NAME.env (NAME from their hash), so that
// another build of the runner can replay them and be held to the same traces. Runs that take
// screenshots are left out: only a build with a window draws them.
void keepRun(const std::string& script, const std::vector<std::string>& traceLines) {
    const char* dir = std::getenv("BREWHAVEN_KEEP_RUNS");
    if (!dir || !*dir || script.find("screenshot") != std::string::npos) return;
    std::string env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // The variable that names the folder is itself left out, so the hash and the saved
        // settings do not depend on where runs are kept.
        if (entry.rfind("BREWHAVEN_", 0) == 0 && entry.rfind("BREWHAVEN_KEEP_RUNS=", 0) != 0)
            env += entry + "\n";
    }
    char name[32];
    // The name comes from settings and script together: the same script under other settings gets
    // files of its own, while an identical run replaces its earlier files.
    std::snprintf(name, sizeof name, "%016zx", std::hash<std::string>{}(env + script));
    std::string base = std::string(dir) + "/" + name;
    std::string trace;
    for (const std::string& line : traceLines) trace += line + "\n";
    // Written under private names and renamed, the script last, so that a reader
    // that finds a script finds the rest.
    std::string tmp = base + "." + std::to_string(::getpid());
    const std::pair<const char*, const std::string*> files[] = {
        {".env", &env}, {".jsonl", &trace}, {".txt", &script}};
    for (const auto& [suffix, text] : files) {
        std::ofstream(tmp + suffix, std::ios::binary) << *text;
        std::rename((tmp + suffix).c_str(), (base + suffix).c_str());
    }
}

}  // namespace

HeadlessRun runHeadlessWith(const std::vector<std::string>& options, const std::string& dataDir,
                            const std::string& assetsDir) {
    TempDir tmp;
    std::string tracePath = tmp.path() + "/trace.jsonl";
    std::string errPath = tmp.path() + "/stderr.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
        // The child's stderr goes to a file rather than a pipe, so the parent can simply wait:
        // there is no pipe that could fill up and block the child.
        std::freopen(errPath.c_str(), "w", stderr);
        std::vector<std::string> args = {BREWHAVEN_BINARY, "--headless"};
        args.insert(args.end(), options.begin(), options.end());
        for (const char* a : {"--trace", tracePath.c_str(), "--assets",
                              assetsDir.empty() ? BREWHAVEN_ASSET_DIR : assetsDir.c_str()})
            args.push_back(a);
        if (!dataDir.empty()) {
            args.push_back("--data-dir");
            args.push_back(dataDir);
        }
        // The pointers are taken only once args is complete, since a later push_back could move
        // the strings they point into.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        // Reached only when execv fails. _Exit skips destructors and exit handlers, so the child
        // does not remove the temporary folder the parent still uses.
        std::_Exit(127);
    }
    HeadlessRun run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gets 128 plus its number, as in a shell: signal 11 gives 139.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    eng::readFile(errPath, run.stderrText);
    // The trace is read whatever the exit code was. If the file was never written the loop ends at
    // once and the run has no events.
    std::ifstream in(tracePath);
    std::string line;
    while (std::getline(in, line)) {
        run.lines.push_back(line);
        run.events.push_back(parseJson(line));
    }
    return run;
}

HeadlessRun runHeadless(const std::string& script, const std::string& dataDir,
                        const std::string& assetsDir) {
    TempDir tmp;
    std::string scriptPath = tmp.path() + "/script.txt";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the child starts.
    std::ofstream(scriptPath) << script;
    HeadlessRun run = runHeadlessWith({"--script", scriptPath}, dataDir, assetsDir);
    if (run.exitCode == 0 && dataDir.empty() && assetsDir.empty()) keepRun(script, run.lines);
    return run;
}

// The results point into the caller's vector, so it must not be a temporary that ends before they
// are used, nor change meanwhile.
std::vector<const JsonValue*> eventsOf(const std::vector<JsonValue>& events,
                                       const std::string& ev) {
    std::vector<const JsonValue*> out;
    for (const JsonValue& e : events)
        if (e["ev"].str == ev) out.push_back(&e);
    return out;
}

std::vector<std::string> sceneNames(const std::vector<JsonValue>& events) {
    std::vector<std::string> out;
    for (const JsonValue* e : eventsOf(events, "scene")) out.push_back((*e)["name"].str);
    return out;
}

std::vector<std::string> logLines(const std::vector<JsonValue>& events, const std::string& prefix) {
    std::vector<std::string> out;
    for (const JsonValue* e : eventsOf(events, "log"))
        if ((*e)["text"].str.rfind(prefix, 0) == 0) out.push_back((*e)["text"].str);
    return out;
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

const JsonValue& lastTree(const std::vector<JsonValue>& events) {
    std::vector<const JsonValue*> trees = eventsOf(events, "tree");
    return trees.empty() ? nullValue() : (*trees.back())["root"];
}

std::vector<const JsonValue*> nodesWithImage(const JsonValue& root, const std::string& image) {
    std::vector<const JsonValue*> out;
    collectNodes(
        root, [&](const JsonValue& n) { return n["image"].str == image; }, out);
    return out;
}

std::vector<const JsonValue*> nodesWithText(const JsonValue& root, const std::string& text) {
    std::vector<const JsonValue*> out;
    // The has check tells a node with an empty text from one with no text at all, since a missing
    // member also reads as an empty string.
    collectNodes(
        root, [&](const JsonValue& n) { return n.has("text") && n["text"].str == text; }, out);
    return out;
}

std::vector<const JsonValue*> shownNodes(const JsonValue& root, const std::string& what) {
    std::vector<const JsonValue*> out;
    collectNodes(
        root,
        [&](const JsonValue& n) {
            // A node without a shown member reads as false here and is passed over, but its
            // children are still visited.
            return n["shown"].boolean &&
                   (n["image"].str == what || (n.has("text") && n["text"].str == what));
        },
        out);
    return out;
}

// The box is read as x, y, width, height: [100, 40, 60, 20] gives (130, 50). A node without a box
// gives (0, 0).
std::pair<double, double> boxCentre(const JsonValue& node) {
    const JsonValue& b = node["box"];
    return {b[0].number + b[2].number / 2, b[1].number + b[3].number / 2};
}

}  // namespace testsupport
