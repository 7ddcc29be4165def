#include "platform/trace/RecordingServices.h"

#include <filesystem>
#include <system_error>

#include "engine/AssetCheck.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace trace {
namespace {

eng::Json audioEvent(const char* op) {
    eng::Json j;
    j.add("ev", "audio").add("op", op);
    return j;
}

void adEvent(Trace& trace, const char* service, const char* op, const std::string& name = "") {
    eng::Json j;
    j.add("ev", "ad").add("service", service).add("op", op);
    if (!name.empty()) j.add("name", name);
    trace.emit(j);
}

// With no player behind the recording nothing decodes the sound, so it is judged
// here, and named once as the player in a window names it.
// Without an asset folder at all (a test's bare services) there is nothing to judge.
void checkSound(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_directory(eng::assetRoot(), ec)) return;
    std::string path = eng::assetPath(file), why = "not found";
    if (!path.empty() && eng::soundDecodes(path, why)) return;
    eng::logOnce("bad sound " + eng::assetRoot() + file, "audio: cannot play %s (%s)", file.c_str(),
                 why.c_str());
}

}  // namespace

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    if (real)
        real->playMusic(file, loop);
    else
        checkSound(file);
    playing = true;
    paused = false;
    note("music " + file + (loop ? " loop" : " once"));
    trace.emit(audioEvent("music").add("file", file).add("loop", loop));
}
void RecordingAudio::stopMusic(bool release) {
    if (real) real->stopMusic(release);
    playing = paused = false;
    note(release ? "stop-music release" : "stop-music");
    trace.emit(audioEvent("stop-music"));
}
void RecordingAudio::pauseMusic() {
    if (real) real->pauseMusic();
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
    note("effect " + file + " loop=" + std::to_string(loop) + " pitch=" + std::to_string(pitch) +
         " pan=" + std::to_string(pan) + " gain=" + std::to_string(gain));
    if (!real) checkSound(file);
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
    bool opened = real ? real->open(url) : true;
    eng::Json j;
    trace.emit(j.add("ev", "url").add("url", url));
    return opened;
}

void RecordingAdColony::setGdprConsent(bool consent) {
    if (real) real->setGdprConsent(consent);
    eng::Json j;
    trace.emit(
        j.add("ev", "ad").add("service", "AdColony").add("op", "consent").add("value", consent));
}
void RecordingAdColony::initialise() {
    if (real) real->initialise();
    adEvent(trace, "AdColony", "init");
}
int RecordingAdColony::zoneStatus(const std::string& zone) {
    auto it = answers.find(zone);
    if (it == answers.end()) it = answers.find(kEveryZone);
    int status = real ? real->zoneStatus(zone) : it == answers.end() ? 0 : it->second;
    eng::Json j;
    trace.emit(j.add("ev", "ad")
                   .add("service", "AdColony")
                   .add("op", "status")
                   .add("name", zone)
                   .add("value", status));
    return status;
}
void RecordingAdColony::showZone(const std::string& zone) {
    if (real) real->showZone(zone);
    adEvent(trace, "AdColony", "show", zone);
}

void RecordingAdMob::initialise() {
    if (real) real->initialise();
    adEvent(trace, "AdMob", "init");
}
void RecordingAdMob::load(const std::string& unit) {
    if (real) real->load(unit);
    adEvent(trace, "AdMob", "load", unit);
}
bool RecordingAdMob::isLoaded(const std::string& unit) {
    auto it = answers.find(unit);
    bool loaded = real ? real->isLoaded(unit) : it == answers.end() ? true : it->second;
    eng::Json j;
    trace.emit(j.add("ev", "ad")
                   .add("service", "AdMob")
                   .add("op", "is-loaded")
                   .add("name", unit)
                   .add("value", loaded));
    return loaded;
}
void RecordingAdMob::show(const std::string& unit) {
    if (real) real->show(unit);
    adEvent(trace, "AdMob", "show", unit);
}
void RecordingAdMob::hide(const std::string& unit) {
    if (real) real->hide(unit);
    adEvent(trace, "AdMob", "hide", unit);
}

void RecordingMoPub::startupBanner() {
    if (real) real->startupBanner();
    adEvent(trace, "MoPub", "startup-banner");
}
void RecordingMoPub::showBanner() {
    if (real) real->showBanner();
    adEvent(trace, "MoPub", "show-banner");
}
void RecordingMoPub::hideBanner() {
    if (real) real->hideBanner();
    adEvent(trace, "MoPub", "hide-banner");
}
void RecordingMoPub::showFullscreen() {
    if (real) real->showFullscreen();
    adEvent(trace, "MoPub", "show-fullscreen");
}

namespace {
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
    trace.emit(j.add("ev", "flush"));
    return inner.flush();
}
bool RecordingSettings::flushMerging(const std::vector<std::string>& keys, const IntMerge& merge) {
    eng::Json j;
    trace.emit(j.add("ev", "flush"));
    return inner.flushMerging(keys, merge);
}

}  // namespace trace
