#pragma once
// The program's shared modules. What only some runs need (the window, sound
// decoding) lives in modules of its own, so a run loads those libraries only
// when it uses them: "brewhaven-NAME.so" beside the binary (the build folder),
// else in the library folder an install gives them (../lib/brewhaven from it).
#include <cstring>
#include <string>
#include <vector>

namespace platform {

// The module NAME's entry ENTRY (a function it exports with C linkage), loading
// the module on first use; it stays loaded for the process. nullptr with
// ERROR set when the module is not found, does not load or lacks the entry.
void* moduleEntry(const std::string& name, const char* entry, std::string& error);

// moduleEntry as the function FN it is.
template <class Fn>
Fn moduleFunction(const std::string& name, const char* entry, std::string& error) {
    void* symbol = moduleEntry(name, entry, error);
    Fn fn = nullptr;
    if (symbol) std::memcpy(&fn, &symbol, sizeof fn);
    return fn;
}

// Files of the shared objects the process has mapped now, from /proc/self/maps.
std::vector<std::string> mappedLibraries();
// Writes mappedLibraries() to the file named by $BREWHAVEN_LIBRARY_LOG, one a
// line, when it is set: how tests see that a run left the window system and the
// decoders unloaded.
void logMappedLibraries();

}  // namespace platform
