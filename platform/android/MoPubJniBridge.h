#pragma once
// The ad port as the Android side provides it: the MoPub calls go to static void,
// argument-less methods of the app's ad class through JNI; the app's Android side
// serves no other network, so their calls do nothing and answer "nothing to show".
// Built only where a JNI header exists (the Android library and the JNI test), never
// in bh_game.
#include <jni.h>

#include <string>

#include "engine/Services.h"

class MoPubJniBridge final : public eng::AdNetwork {
public:
    // The network whose calls reach the ad class, as the game's placements name it.
    static constexpr const char* NETWORK = "MoPub";
    // The app's ad class (JNI form, slashes between package parts) unless the app names another.
    static constexpr const char* DEFAULT_AD_CLASS = "com/brewhaven/app/AdBridge";

    // Calls into VM, on the calling thread, which must already be attached to it (the game's
    // main thread is). A null VM, a missing class or method, or a Java exception logs one
    // line per call and does nothing else.
    explicit MoPubJniBridge(JavaVM* vm, std::string adClass = DEFAULT_AD_CLASS);

    // Nothing on the Android side takes consent, a start or a load: these do nothing.
    void setConsent(const std::string& network, bool consent) override;
    void initialise(const std::string& network) override;
    void load(const eng::AdUnit& ad) override;
    // Calls ShowBannerAdMP222() for the MoPub banner.
    void startUp(const eng::AdUnit& ad) override;
    // No ad is ever reported loaded, and every status is 0.
    bool isLoaded(const eng::AdUnit& ad) override;
    int status(const eng::AdUnit& ad) override;
    // Calls showMoPubBanner() for the MoPub banner, showMoPubFullscreen() for its full-screen ad.
    void show(const eng::AdUnit& ad) override;
    // Calls hideMoPubBanner() for the MoPub banner.
    void hide(const eng::AdUnit& ad) override;

    // The ad class the calls go to.
    const std::string& adClass() const { return className; }

private:
    // The port's calls that the ad class answers.
    enum class Call { StartUp, Show, Hide };

    JavaVM* vm;
    std::string className;

    // Calls the ad class's method for CALL of AD; nothing when it has none.
    void forward(Call call, const eng::AdUnit& ad);
    void callStatic(const char* method);
};
