#pragma once
// MoPub as the Android side provides it: each operation calls a static void,
// argument-less method of the app's ad class through JNI. Built only where a
// JNI header exists (the Android library and the JNI test), never in bh_game.
#include <jni.h>

#include <string>

#include "engine/Services.h"

class MoPubJniBridge final : public eng::MoPubService {
public:
    // The app's ad class (JNI form, slashes between package parts) unless the app names another.
    static constexpr const char* DEFAULT_AD_CLASS = "com/brewhaven/app/AdBridge";

    // Calls into VM, on the calling thread, which must already be attached to it (the game's
    // main thread is). A null VM, a missing class or method, or a Java exception logs one
    // line per call and does nothing else.
    explicit MoPubJniBridge(JavaVM* vm, std::string adClass = DEFAULT_AD_CLASS);

    // Calls ShowBannerAdMP222().
    void startupBanner() override;
    // Calls showMoPubBanner().
    void showBanner() override;
    // Calls hideMoPubBanner().
    void hideBanner() override;
    // Calls showMoPubFullscreen().
    void showFullscreen() override;

    // The ad class the calls go to.
    const std::string& adClass() const { return className; }

private:
    JavaVM* vm;
    std::string className;

    void callStatic(const char* method);
};
