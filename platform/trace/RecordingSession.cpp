/*
 * Connects the fakes to one trace and installs them, then listens for log lines and scene entries.
 * The destructor undoes these steps in reverse order.
 */
#include "platform/trace/RecordingSession.h"

#include "engine/ClassName.h"
#include "engine/Log.h"
#include "engine/Stage.h"

namespace trace {

RecordingSession::RecordingSession(eng::SettingsStore& store, const eng::Services& real)
    : audio(trace, nullptr, real.audio),
      browser(trace, real.browser),
      ads(trace, real.ads),
      settings(store, trace),
      sessionRandom(real.random ? real.random : &ownRandom) {
    services.audio = &audio;
    services.browser = &browser;
    services.ads = &ads;
    services.settings = &settings;
    services.random = sessionRandom;
    eng::installServices(services);
    // Both listeners capture this, so they must be removed before the session's trace is gone; the
    // destructor does so.
    logSink = eng::addLogSink([this](const std::string& line) {
        eng::Json j;
        trace.emit(j.add("ev", "log").add("text", line));
    });
    sceneListener = eng::Stage::instance().addSceneEnterListener([this](eng::Scene* scene) {
        eng::Json j;
        trace.emit(j.add("ev", "scene").add("name", eng::gameClassName(scene)));
    });
}

RecordingSession::~RecordingSession() {
    eng::Stage::instance().removeSceneEnterListener(sceneListener);
    eng::removeLogSink(logSink);
    eng::installServices({});
}

void RecordingSession::setRandom(eng::Random* random) {
    // Changes one entry of the session's own service table and installs the whole table again, so
    // the fakes stay in place.
    services.random = random ? random : sessionRandom;
    eng::installServices(services);
}

}  // namespace trace
