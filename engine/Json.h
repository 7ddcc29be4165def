#pragma once
// Minimal JSON object writer for traces and tree dumps: fields keep the order
// in which they are added, numbers print the same on every run.
#include <string>
#include <vector>

namespace eng {

class Json {
public:
    Json& add(const std::string& key, const std::string& value);
    Json& add(const std::string& key, const char* value);
    Json& add(const std::string& key, double value);
    Json& add(const std::string& key, int value);
    Json& add(const std::string& key, long value);
    Json& add(const std::string& key, bool value);
    // Adds an already-serialised JSON value (object, array or literal).
    Json& addRaw(const std::string& key, const std::string& json);
    // Adds an array of numbers.
    Json& add(const std::string& key, const std::vector<double>& values);
    // The object as one line of text.
    std::string str() const;

    // JSON string literal for TEXT, quotes included.
    static std::string quote(const std::string& text);
    // Number text: integers without a fraction, others with up to 6 significant decimals.
    static std::string number(double value);
    // Number text with DECIMALS places after the point, trailing zeros dropped
    // (keeps its resolution however large the value grows).
    static std::string fixed(double value, int decimals);

private:
    std::string body;
};

}  // namespace eng
