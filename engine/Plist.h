#pragma once
// XML property-list reader. Untrusted input: malformed or hostile text gives
// an error, never a crash or unbounded recursion.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// One plist value: dict, array, string, integer, real or boolean.
struct PlistValue {
    enum class Type { None, Dict, Array, String, Integer, Real, Bool };
    Type type = Type::None;
    std::string str;
    long long integer = 0;
    double real = 0.0;
    bool boolean = false;
    std::vector<PlistValue> array;
    std::map<std::string, PlistValue> dict;

    // Member of a dict, or nullptr when this is not a dict or the key is absent.
    const PlistValue* find(const std::string& key) const;
    // Integer or real as a number; 0 for any other type.
    double number() const;
};

// Parses plist XML text. On failure returns false and sets error to a short
// description with the byte offset; out is left as None.
bool parsePlist(const std::string& text, PlistValue& out, std::string& error);

// Reads and parses a file; a missing file is an error like any other.
bool loadPlistFile(const std::string& path, PlistValue& out, std::string& error);

}  // namespace eng
