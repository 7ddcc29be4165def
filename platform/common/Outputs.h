#pragma once
// The files a run was asked to write, tried before it starts.
#include <string>

#include "platform/common/Options.h"

namespace platform {

// Tries to open each file OPTIONS asks the run to write (--trace, --record,
// --screenshot, --log, --report) without changing one that exists; "" when all
// can be written, else one line naming the first that cannot and why.
std::string unwritableOutput(const Options& options);

}  // namespace platform
