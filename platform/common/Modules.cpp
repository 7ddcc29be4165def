#include "platform/common/Modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#ifndef BREWHAVEN_MODULES_FROM_PROGRAM
#define BREWHAVEN_MODULES_FROM_PROGRAM "."
#endif

namespace platform {
namespace {

std::string executableDir() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool isFile(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

}  // namespace

void* moduleEntry(const std::string& name, const char* entry, std::string& error) {
    // Loaded modules by name; the handles are never closed, as the libraries they
    // pull in (the window system above all) do not come apart cleanly.
    static std::map<std::string, void*> loaded;
    // The sound module loads on a thread of its own while the window draws.
    static std::mutex guard;
    std::lock_guard<std::mutex> lock(guard);
    void* handle = nullptr;
    if (auto it = loaded.find(name); it != loaded.end()) {
        handle = it->second;
    } else {
        std::string file = "brewhaven-" + name + ".so", dir = executableDir();
        // Beside the program in the build folder, in its own library folder installed.
        std::string installed = dir + "/" + BREWHAVEN_MODULES_FROM_PROGRAM;
        std::string path = dir + "/" + file;
        if (!isFile(path)) path = installed + "/" + file;
        if (!isFile(path)) {
            error = file + " is not beside the program in " + dir + " nor in " + installed;
            return nullptr;
        }
        handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            error = "cannot load " + path + ": " + (why ? why : "unknown error");
            return nullptr;
        }
        loaded[name] = handle;
    }
    void* symbol = ::dlsym(handle, entry);
    if (!symbol) error = "brewhaven-" + name + ".so has no " + entry;
    return symbol;
}

std::vector<std::string> mappedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> seen;
    std::vector<std::string> out;
    std::string line;
    while (std::getline(maps, line)) {
        size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        std::string file = line.substr(slash);
        if (file.find(".so") == std::string::npos) continue;
        if (seen.insert(file).second) out.push_back(file);
    }
    return out;
}

void logMappedLibraries() {
    const char* target = std::getenv("BREWHAVEN_LIBRARY_LOG");
    if (!target || !*target) return;
    std::ofstream out(target, std::ios::trunc);
    for (const std::string& file : mappedLibraries()) out << file << '\n';
    if (!out) std::fprintf(stderr, "brewhaven: cannot write the library log %s\n", target);
}

}  // namespace platform
