/*
 * Hangs one delayed call on the global scheduler that ends in SoundManager's resumeBGM.
 */
#include "sound/SoundTimerObject.h"

#include "engine/Stage.h"
#include "sound/SoundManager.h"

namespace {
const char* const kRestartKey = "SoundTimerObject::onEnterForeground";
}

void SoundTimerObject::scheduleRestart() {
    eng::Scheduler& scheduler = eng::Stage::instance().scheduler();
    // A second request 1.5 s after the first is dropped, so the music restarts 0.5 s later.
    if (scheduler.isScheduled(this, kRestartKey)) return;
    scheduler.scheduleOnce(
        this, kRestartKey, [this](float dt) { onEnterForeground(dt); }, RESTART_DELAY);
}

void SoundTimerObject::onEnterForeground(float) { SoundManager::sharedSoundManager()->resumeBGM(); }
