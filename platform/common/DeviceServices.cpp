/*
 * Fills the engine's service set with borrowed pointers to a backend's devices, and hooks scene
 * entry to the log.
 */
#include "platform/common/DeviceServices.h"

#include "engine/ClassName.h"
#include "engine/Log.h"
#include "engine/Stage.h"

namespace platform {

eng::Services deviceServices(const Devices& devices) {
    eng::Services services;
    // Already a pointer, unlike the others, because it may be null.
    services.audio = devices.audio;
    services.browser = &devices.browser;
    services.ads = &devices.ads;
    services.settings = &devices.settings;
    services.random = &devices.random;
    return services;
}

int logSceneEntries() {
    return eng::Stage::instance().addSceneEnterListener(
        [](eng::Scene* scene) { eng::log("scene %s", eng::gameClassName(scene).c_str()); });
}

}  // namespace platform
