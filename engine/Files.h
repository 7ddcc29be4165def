#pragma once
// Asset lookup: a name is looked for in the tier folder (small/, medium/,
// large/) first, then in the asset folder itself. The stage picks the tier
// from its content scale factor and hands it down here.
#include <string>

namespace eng {

// Sets the asset folder (absolute or relative to the working directory).
void setAssetRoot(const std::string& dir);
const std::string& assetRoot();
// Tier folder name for a content scale factor: "small", "medium" or "large".
const char* tierForScale(float contentScale);
// Sets the tier folder looked in first (default "small").
void setAssetTier(const std::string& tier);
const std::string& assetTier();
// Full path of an asset, or "" when it exists nowhere. Names with "..", a
// leading "/" or a backslash are refused ("").
std::string assetPath(const std::string& name);
// Reads a whole regular file; false when it is no regular file or cannot be read.
bool readFile(const std::string& path, std::string& out);
// Finds the asset folder for a binary at EXE_PATH: "assets" beside it (the build
// folder), else INSTALLED, a path relative to the binary's folder (an install).
// Returns "" when neither holds the assets.
std::string findAssetRoot(const std::string& exePath, const std::string& installed);

}  // namespace eng
