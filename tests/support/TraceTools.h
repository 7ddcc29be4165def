#pragma once
// Test helpers for traces: a small JSON reader and a way to run the real
// binary headless with a script.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A parsed JSON value.
struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string str;
    std::vector<JsonValue> array;
    std::vector<std::pair<std::string, JsonValue>> object;  // in document order

    // Member of an object, or a Null value.
    const JsonValue& operator[](const std::string& key) const;
    // Element of an array, or a Null value.
    const JsonValue& operator[](size_t index) const;
    bool has(const std::string& key) const;
    bool isNull() const { return type == Type::Null; }
};

// Parses JSON text; throws std::runtime_error on malformed input.
JsonValue parseJson(const std::string& text);

struct HeadlessRun {
    int exitCode = -1;
    std::string stderrText;
    std::vector<std::string> lines;  // raw trace lines
    std::vector<JsonValue> events;   // the same, parsed
};

// Runs `brewhaven --headless --script <tmp> [--data-dir DATA_DIR]` and collects its trace;
// the assets come from ASSETS_DIR, or the build's folder when it is empty.
HeadlessRun runHeadless(const std::string& script, const std::string& dataDir = "",
                        const std::string& assetsDir = "");
// Runs `brewhaven --headless OPTIONS... --trace <tmp> [--data-dir DATA_DIR]` (an autoplay,
// for one) and collects its trace, with the assets as for runHeadless.
HeadlessRun runHeadlessWith(const std::vector<std::string>& options,
                            const std::string& dataDir = "", const std::string& assetsDir = "");

// Events whose "ev" is EV.
std::vector<const JsonValue*> eventsOf(const std::vector<JsonValue>& events, const std::string& ev);
// Names of the scene events, in order.
std::vector<std::string> sceneNames(const std::vector<JsonValue>& events);
// Texts of the log events, in order; with PREFIX, only the lines that start with it.
std::vector<std::string> logLines(const std::vector<JsonValue>& events,
                                  const std::string& prefix = "");
// Whether any of LINES (raw trace lines) contains PART.
bool anyLineHas(const std::vector<std::string>& lines, const std::string& part);
// The last "tree" event's root, or Null.
const JsonValue& lastTree(const std::vector<JsonValue>& events);

// Every node of a tree (pre-order) for which PRED holds.
template <class Pred>
void collectNodes(const JsonValue& node, Pred pred, std::vector<const JsonValue*>& out) {
    if (node.isNull()) return;
    if (pred(node)) out.push_back(&node);
    for (const JsonValue& child : node["children"].array) collectNodes(child, pred, out);
}
// Nodes showing IMAGE (file or frame name).
std::vector<const JsonValue*> nodesWithImage(const JsonValue& root, const std::string& image);
// Nodes whose text is TEXT.
std::vector<const JsonValue*> nodesWithText(const JsonValue& root, const std::string& text);
// Nodes shown on screen (visible along their whole path) whose image or text is WHAT.
std::vector<const JsonValue*> shownNodes(const JsonValue& root, const std::string& what);
// Centre of a node's world box.
std::pair<double, double> boxCentre(const JsonValue& node);

// A fresh empty folder under /tmp, removed when the holder goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return dir; }

private:
    std::string dir;
};

}  // namespace testsupport
