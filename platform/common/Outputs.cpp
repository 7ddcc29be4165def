/*
 * Tests each requested output by really opening it for writing, which settles permissions and
 * missing folders in one go, and removes a file that the attempt itself created.
 */
#include "platform/common/Outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

std::string unwritableOutput(const Options& options) {
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--trace", &options.trace},
        {"--record", &options.record},
        {"--screenshot", &options.screenshot},
        {"--log", &options.logFile},
        {"--report", &options.report}};
    for (const auto& [option, file] : outputs) {
        if (file->empty()) continue;
        struct stat st;
        // Asked before the open, since O_CREAT makes a missing file and would hide the difference;
        // the unlink below depends on this answer to spare a file that was there.
        bool existed = ::stat(file->c_str(), &st) == 0;
        // Appending truncates nothing: a file that exists is left as it is until the
        // run writes it.
        int fd = ::open(file->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return std::string("cannot write ") + option + " " + *file + " (" +
                   std::strerror(errno) + ")";
        ::close(fd);
        if (!existed) ::unlink(file->c_str());
    }
    return "";
}

}  // namespace platform
