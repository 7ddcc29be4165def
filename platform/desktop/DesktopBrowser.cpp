#include "platform/desktop/DesktopBrowser.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/Log.h"

extern char** environ;

namespace desktop {
namespace {

bool isControlOrSpace(unsigned char c) { return c <= 0x20 || c == 0x7f; }

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The host part of "user@host:port", empty when there is none.
std::string hostOf(const std::string& authority) {
    size_t at = authority.rfind('@');
    std::string hostPort = at == std::string::npos ? authority : authority.substr(at + 1);
    if (!hostPort.empty() && hostPort.front() == '[') {
        size_t close = hostPort.find(']');
        return close == std::string::npos ? "" : hostPort.substr(1, close - 1);
    }
    return hostPort.substr(0, hostPort.find(':'));
}

// The address as it may appear in a log line: control bytes shown as '?'.
std::string printable(const std::string& url) {
    std::string out = url;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace

std::optional<std::vector<std::string>> browserCommand(const std::string& url) {
    for (char c : url)
        if (isControlOrSpace(static_cast<unsigned char>(c))) return std::nullopt;
    size_t rest;
    if (startsWithNoCase(url, "http://"))
        rest = 7;
    else if (startsWithNoCase(url, "https://"))
        rest = 8;
    else
        return std::nullopt;
    std::string authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    if (hostOf(authority).empty()) return std::nullopt;
    return std::vector<std::string>{"xdg-open", url};
}

bool spawnDetached(const std::vector<std::string>& argv) {
    // Reap what earlier calls started; WNOHANG so the game never waits on a browser.
    static std::vector<pid_t> children;
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    if (argv.empty()) return false;

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The child starts with default signal handling and nothing blocked, whatever the game set.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        eng::log("browser: cannot start %s (%s)", argv[0].c_str(), std::strerror(rc));
        return false;
    }
    children.push_back(pid);
    return true;
}

bool DesktopBrowser::open(const std::string& url) {
    auto command = browserCommand(url);
    if (!command) {
        eng::log("OPEN URL refused (not an http or https address): %s", printable(url).c_str());
        return false;
    }
    eng::log("OPEN URL : %s", url.c_str());
    return spawn(*command);
}

}  // namespace desktop
