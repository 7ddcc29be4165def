#pragma once
// Opens web pages (store links, terms pages) in the user's browser via xdg-open.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Services.h"

namespace desktop {

// The argument vector that opens URL, or nullopt when the address is refused: only
// http/https (any case) with a host and without spaces or control bytes is accepted.
// The address is passed on unchanged as one argument.
std::optional<std::vector<std::string>> browserCommand(const std::string& url);

// Starts a program from an argument vector without waiting for it; false when it cannot start.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

// Starts ARGV with posix_spawnp (no shell). Children that have finished by the next call
// are reaped then, so none linger as zombies. False (with errno's reason logged) on failure.
bool spawnDetached(const std::vector<std::string>& argv);

class DesktopBrowser final : public eng::Browser {
public:
    // SPAWN starts the browser program; tests pass a recorder instead.
    explicit DesktopBrowser(Spawner spawn = spawnDetached) : spawn(std::move(spawn)) {}
    // Starts the browser on URL (logging the open is the caller's job); a refused
    // address or a failed start logs one line and returns false.
    bool open(const std::string& url) override;

private:
    Spawner spawn;
};

}  // namespace desktop
