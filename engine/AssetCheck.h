#pragma once
// Whether a picture or sound file can be decoded, judged from its bytes
// without the decoders: the same verdict in the window, in the browser and
// headless, where nothing is ever decoded.
#include <string>

namespace eng {

// True when the file at PATH is a whole PNG (signature, header chunk, every
// chunk's checksum, image data and end chunk) or a whole WebP (its RIFF size
// that of the file, its chunks inside it, one of them an image); else false with
// WHY set. OPAQUE, when given, says whether every pixel is fully opaque: no alpha
// channel, no transparency chunk.
bool pictureDecodes(const std::string& path, std::string& why, bool* opaque = nullptr);
// The size in pixels of the PNG or WebP picture at PATH, from its header; false
// when it has none of a sane size.
bool pictureSize(const std::string& path, int& width, int& height);
// True when the file at PATH begins as its kind of sound does (by extension:
// .mp3, .m4a/.mp4/.aac, .wav, .ogg) and holds more than a header; else false
// with WHY set. An unknown extension passes: its decoder has the last word.
bool soundDecodes(const std::string& path, std::string& why);

}  // namespace eng
