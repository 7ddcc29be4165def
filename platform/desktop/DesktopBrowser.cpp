/*
 * Opening a page runs from the link check through building an argument vector to the spawner, by
 * default spawnDetached(). That one keeps the process ids of its children between calls, to reap
 * them later.
 */
#include "platform/desktop/DesktopBrowser.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/Log.h"
#include "engine/WebAddress.h"
#include "platform/common/LinkCheck.h"

extern char** environ;

namespace desktop {
std::optional<std::vector<std::string>> browserCommand(const std::string& url) {
    if (eng::webAddressScheme(url).empty()) return std::nullopt;
    return std::vector<std::string>{"xdg-open", url};
}

bool spawnDetached(const std::vector<std::string>& argv) {
    // Reap what earlier calls started; WNOHANG so the game never waits on a browser.
    static std::vector<pid_t> children;
    // waitpid gives 0 while a child still runs, so it stays listed; a reaped pid or an error (-1)
    // removes it.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    if (argv.empty()) return false;

    std::vector<char*> args;
    // The pointers borrow argv's strings, which outlive the spawn call; the list must end in a
    // null.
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
    // Without these flags the two signal sets above would be ignored.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    // The error number is the return value, not errno, hence strerror(rc) below.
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
    if (!platform::checkLinkForOpening(url)) return false;
    // The dereference relies on the check refusing every address browserCommand() refuses.
    return spawn(*browserCommand(url));
}

}  // namespace desktop
