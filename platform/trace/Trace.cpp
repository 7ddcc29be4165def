/*
 * Splices each event's fields behind a time and frame stamp to make one flat JSON line.
 */
#include "platform/trace/Trace.h"

namespace trace {

void Trace::setClock(double seconds, long f) {
    t = seconds;
    frame = f;
}

void Trace::emit(const eng::Json& event) {
    std::string body = event.str();
    // Stamp first, then the event's own fields.
    std::string line = "{\"t\":" + eng::Json::fixed(t, 5) + ",\"frame\":" + std::to_string(frame);
    // {"a":1} loses its opening brace and its own last brace ends the line; an empty {} needs one
    // added.
    if (body.size() > 2) {
        line += ',';
        line.append(body, 1, std::string::npos);
    } else {
        line += '}';
    }
    if (onLine) onLine(line);
    if (keeping) all.push_back(std::move(line));
}

}  // namespace trace
