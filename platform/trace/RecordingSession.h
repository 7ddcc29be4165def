#pragma once
// Every recording fake wired to one trace and installed as the engine's
// services for as long as the session lives; log lines and scene entries go
// into the trace too. The runner and the in-process tests both stand on it.
#include "engine/GameRandom.h"
#include "platform/trace/RecordingServices.h"
#include "platform/trace/Trace.h"

namespace trace {

class RecordingSession {
public:
    // Installs the fakes, with STORE (kept by the caller) behind the recorded settings.
    // The services of REAL that are set are passed every call and answer it (the
    // desktop traces its real services); the others are faked.
    explicit RecordingSession(eng::SettingsStore& store, const eng::Services& real = {});
    // Puts the engine's silent stand-ins back and stops listening.
    ~RecordingSession();
    RecordingSession(const RecordingSession&) = delete;
    RecordingSession& operator=(const RecordingSession&) = delete;

    // The game's draws come from RANDOM from now on (nullptr: the session's generator).
    void setRandom(eng::Random* random);

    Trace trace;
    RecordingAudio audio;
    RecordingBrowser browser;
    RecordingAds ads;
    RecordingSettings settings;

private:
    eng::GameRandom ownRandom;
    eng::Random* sessionRandom;  // REAL's generator when it has one, else ownRandom
    eng::Services services;
    int logSink = 0;
    int sceneListener = 0;
};

}  // namespace trace
