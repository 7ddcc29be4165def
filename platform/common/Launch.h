#pragma once
// The game's launch, as every windowed backend runs it.

namespace platform {

// Has the game make its application object and run its launch, then gives the
// stage a view of its default frame size when the launch made none. False (one
// log line) when the game made no application object or refused to start.
bool launchGame();

}  // namespace platform
