/*
 * Turns service calls into trace events. Each method hands its call to the real service when there
 * is one, otherwise makes up an answer from its own state, and emits one event built by the small
 * helpers for its kind. Answers given to the game, such as loaded or status, are traced with the
 * value returned, so event and caller agree. Setters write to the store before they are traced,
 * while flushes are traced first.
 */
#include "platform/trace/RecordingServices.h"

#include <filesystem>
#include <system_error>

#include "engine/AssetCheck.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace trace {
namespace {

// Holds the fields common to audio events; callers chain their own onto the result.
eng::Json audioEvent(const char* op) {
    eng::Json j;
    j.add("ev", "audio").add("op", op);
    return j;
}

eng::Json adEvent(const std::string& network, const std::string& op) {
    eng::Json j;
    j.add("ev", "ad").add("service", network).add("op", op);
    return j;
}

// An ad with a name is traced by it ("show" "home"); a network's only ad of a format
// by an op that spells the format ("show-banner").
eng::Json adEvent(const char* op, const eng::AdUnit& ad) {
    if (!ad.name.empty()) return adEvent(ad.network, op).add("name", ad.name);
    const char* format = ad.format == eng::AdFormat::Banner       ? "banner"
                         : ad.format == eng::AdFormat::Fullscreen ? "fullscreen"
                                                                  : "video";
    return adEvent(ad.network, std::string(op) + "-" + format);
}

// With no player behind the recording nothing decodes the sound, so it is judged
// here, and named once as the player in a window names it.
// Without an asset folder at all (a test's bare services) there is nothing to judge.
void checkSound(const std::string& file) {
    // With an error code passed in, a folder that is missing or cannot be read counts as false
    // instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(eng::assetRoot(), ec)) return;
    // An empty path skips soundDecodes, so the reason stays "not found".
    std::string path = eng::assetPath(file), why = "not found";
    if (!path.empty() && eng::soundDecodes(path, why)) return;
    // The key holds the asset root as well, so the same file name under another root is reported
    // separately.
    eng::logOnce("bad sound " + eng::assetRoot() + file, "audio: cannot play %s (%s)", file.c_str(),
                 why.c_str());
}

}  // namespace

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    if (real)
        real->playMusic(file, loop);
    else
        checkSound(file);
    // Both flags are kept up to date even with a real player, though isMusicPlaying reads them
    // only without one. New music also ends a pause left from the piece before.
    playing = true;
    paused = false;
    note("music " + file + (loop ? " loop" : " once"));
    trace.emit(audioEvent("music").add("file", file).add("loop", loop));
}
void RecordingAudio::stopMusic(bool release) {
    if (real) real->stopMusic(release);
    playing = paused = false;
    // Whether the music is released shows in the call list only; the trace event is the same
    // either way.
    note(release ? "stop-music release" : "stop-music");
    trace.emit(audioEvent("stop-music"));
}
void RecordingAudio::pauseMusic() {
    if (real) real->pauseMusic();
    // playing is left as it is, so a resume makes isMusicPlaying true again, but only if music had
    // been started and not stopped.
    paused = true;
    note("pause-music");
    trace.emit(audioEvent("pause-music"));
}
void RecordingAudio::resumeMusic() {
    if (real) real->resumeMusic();
    paused = false;
    note("resume-music");
    trace.emit(audioEvent("resume-music"));
}
void RecordingAudio::setMusicVolume(float volume) {
    if (real) real->setMusicVolume(volume);
    note("music-volume " + std::to_string(volume));
    trace.emit(audioEvent("music-volume").add("value", double(volume)));
}
unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    // Pitch, pan and gain go no further than this note; the trace event carries just the file and
    // the loop flag.
    note("effect " + file + " loop=" + std::to_string(loop) + " pitch=" + std::to_string(pitch) +
         " pan=" + std::to_string(pan) + " gain=" + std::to_string(gain));
    if (!real) checkSound(file);
    // Made-up handles count up from 1, so successive effects get different ones; with a real
    // player its own handle is returned and the counter stands still.
    unsigned handle = real ? real->playEffect(file, loop, pitch, pan, gain) : nextHandle++;
    trace.emit(audioEvent("effect").add("file", file).add("loop", loop));
    return handle;
}
void RecordingAudio::setEffectsVolume(float volume) {
    if (real) real->setEffectsVolume(volume);
    note("effect-volume " + std::to_string(volume));
    trace.emit(audioEvent("effect-volume").add("value", double(volume)));
}

bool RecordingBrowser::open(const std::string& url) {
    // Without a real browser every address counts as opened.
    bool opened = real ? real->open(url) : true;
    eng::Json j;
    trace.emit(j.add("ev", "url").add("url", url));
    return opened;
}

void RecordingAds::setConsent(const std::string& network, bool consent) {
    if (real) real->setConsent(network, consent);
    trace.emit(adEvent(network, "consent").add("value", consent));
}
void RecordingAds::initialise(const std::string& network) {
    if (real) real->initialise(network);
    trace.emit(adEvent(network, "init"));
}
void RecordingAds::startUp(const eng::AdUnit& ad) {
    if (real) real->startUp(ad);
    trace.emit(adEvent("startup", ad));
}
void RecordingAds::load(const eng::AdUnit& ad) {
    if (real) real->load(ad);
    trace.emit(adEvent("load", ad));
}
bool RecordingAds::isLoaded(const eng::AdUnit& ad) {
    // Looked up with find, so asking about an unknown name adds no entry. The real network's
    // answer comes first, then the configured one, then true.
    auto it = loadedAnswers.find(ad.name);
    bool loaded = real ? real->isLoaded(ad) : it == loadedAnswers.end() ? true : it->second;
    trace.emit(adEvent("is-loaded", ad).add("value", loaded));
    return loaded;
}
int RecordingAds::status(const eng::AdUnit& ad) {
    auto it = statusAnswers.find(ad.name);
    // A name without its own entry falls back to kEveryZone: with "home" set to 0 and "*" to 2,
    // "home" reports 0 and "level" 2. With neither entry the status is 0.
    if (it == statusAnswers.end()) it = statusAnswers.find(kEveryZone);
    int status = real ? real->status(ad) : it == statusAnswers.end() ? 0 : it->second;
    trace.emit(adEvent("status", ad).add("value", status));
    return status;
}
void RecordingAds::show(const eng::AdUnit& ad) {
    if (real) real->show(ad);
    trace.emit(adEvent("show", ad));
}
void RecordingAds::hide(const eng::AdUnit& ad) {
    if (real) real->hide(ad);
    trace.emit(adEvent("hide", ad));
}

namespace {
// The type field tells the setters apart, so a key written as an int can be told from the same key
// written as a bool.
eng::Json setEvent(const char* type, const std::string& key) {
    eng::Json j;
    j.add("ev", "set").add("type", type).add("key", key);
    return j;
}
}  // namespace

void RecordingSettings::setInt(const std::string& key, int value) {
    inner.setInt(key, value);
    trace.emit(setEvent("int", key).add("value", value));
}
void RecordingSettings::setFloat(const std::string& key, float value) {
    inner.setFloat(key, value);
    trace.emit(setEvent("float", key).add("value", double(value)));
}
void RecordingSettings::setBool(const std::string& key, bool value) {
    inner.setBool(key, value);
    trace.emit(setEvent("bool", key).add("value", value));
}
bool RecordingSettings::flush() {
    eng::Json j;
    // Emitted before the store is asked, so the event marks the request; whether it succeeded goes
    // to the caller and not into the trace.
    trace.emit(j.add("ev", "flush"));
    return inner.flush();
}
bool RecordingSettings::flushMerging(const std::vector<std::string>& keys, const IntMerge& merge) {
    eng::Json j;
    // The same event as a plain flush: neither the keys nor the merged values are recorded.
    trace.emit(j.add("ev", "flush"));
    return inner.flushMerging(keys, merge);
}

}  // namespace trace
