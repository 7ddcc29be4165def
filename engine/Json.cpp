/*
 * Builds one JSON object as text: each add overload turns its value into JSON text and passes it
 * to addRaw, which appends it to the shared body. The braces go on only in str(), so an object can
 * be read at one point and extended afterwards. A repeated key is written again, not replaced.
 */
#include "engine/Json.h"

#include <cmath>
#include <cstdio>

#include "engine/Utf8.h"

namespace eng {

std::string Json::quote(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch >= 0x80) {
            // Whole UTF-8 sequences pass; any other byte becomes U+FFFD, so every
            // line stays valid JSON and valid UTF-8 whatever a log line carried.
            size_t from = i;
            // decodeUtf8 moves i past what it read, so this branch must skip the ++i at the loop's
            // end.
            if (decodeUtf8(text, i) == kNotUtf8)
                out += "\\ufffd";
            else
                out.append(text, from, i - from);
            continue;
        }
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (ch < 0x20 || ch == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
        ++i;
    }
    return out + "\"";
}

std::string Json::number(double v) {
    if (!std::isfinite(v)) return "null";
    // Below 1e15 a double holds whole numbers exactly, so 1234567 prints in full here, where %.6g
    // would give 1.23457e+06.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return std::string(buf) == "-0" ? "0" : buf;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string Json::fixed(double v, int decimals) {
    if (!std::isfinite(v)) return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string out = buf;
    // Zeros are dropped only after a point: 2.50 becomes 2.5 and 3.00 becomes 3, but 100 with no
    // decimals stays 100.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    // A small negative can round to nothing: -0.001 at two places gives -0.00, trimmed to -0.
    return out == "-0" ? "0" : out;
}

Json& Json::addRaw(const std::string& key, const std::string& json) {
    // An empty body marks the first field, which takes no comma.
    if (!body.empty()) body += ',';
    body += quote(key) + ':' + json;
    return *this;
}
Json& Json::add(const std::string& key, const std::string& value) {
    return addRaw(key, quote(value));
}
// Without this overload a string literal would convert to bool and be written as true.
Json& Json::add(const std::string& key, const char* value) { return addRaw(key, quote(value)); }
Json& Json::add(const std::string& key, double value) { return addRaw(key, number(value)); }
Json& Json::add(const std::string& key, int value) { return addRaw(key, std::to_string(value)); }
Json& Json::add(const std::string& key, long value) { return addRaw(key, std::to_string(value)); }
Json& Json::add(const std::string& key, bool value) {
    return addRaw(key, value ? "true" : "false");
}
Json& Json::add(const std::string& key, const std::vector<double>& values) {
    std::string arr = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) arr += ',';
        arr += number(values[i]);
    }
    return addRaw(key, arr + "]");
}

std::string Json::str() const { return "{" + body + "}"; }

}  // namespace eng
