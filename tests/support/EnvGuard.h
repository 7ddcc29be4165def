#pragma once
// Sets or unsets an environment variable for one scope.
#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class EnvGuard {
public:
    // Sets NAME to VALUE (unsets it for nullopt) until the guard goes.
    EnvGuard(const char* name, std::optional<std::string> value) : name(name) {
        if (const char* old = std::getenv(name)) saved = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvGuard() {
        if (saved) {
            setenv(name, saved->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* name;
    std::optional<std::string> saved;
};

}  // namespace testsupport
