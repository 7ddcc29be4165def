#include "platform/android/MoPubJniBridge.h"

#include <utility>

#include "engine/Log.h"

namespace {
// Every MoPub entry point of the ad class takes nothing and returns nothing.
const char* const kVoidSignature = "()V";
}  // namespace

MoPubJniBridge::MoPubJniBridge(JavaVM* vm, std::string adClass)
    : vm(vm), className(std::move(adClass)) {}

void MoPubJniBridge::setConsent(const std::string& /*network*/, bool /*consent*/) {}
void MoPubJniBridge::initialise(const std::string& /*network*/) {}
void MoPubJniBridge::load(const eng::AdUnit& /*ad*/) {}
bool MoPubJniBridge::isLoaded(const eng::AdUnit& /*ad*/) { return false; }
int MoPubJniBridge::status(const eng::AdUnit& /*ad*/) { return 0; }

void MoPubJniBridge::startUp(const eng::AdUnit& ad) { forward(Call::StartUp, ad); }
void MoPubJniBridge::show(const eng::AdUnit& ad) { forward(Call::Show, ad); }
void MoPubJniBridge::hide(const eng::AdUnit& ad) { forward(Call::Hide, ad); }

void MoPubJniBridge::forward(Call call, const eng::AdUnit& ad) {
    struct Entry {
        Call call;
        eng::AdFormat format;
        const char* method;
    };
    // ShowBannerAdMP222 is the name the app's Android side has always exported.
    static constexpr Entry kEntries[] = {
        {Call::StartUp, eng::AdFormat::Banner, "ShowBannerAdMP222"},
        {Call::Show, eng::AdFormat::Banner, "showMoPubBanner"},
        {Call::Hide, eng::AdFormat::Banner, "hideMoPubBanner"},
        {Call::Show, eng::AdFormat::Fullscreen, "showMoPubFullscreen"},
    };
    if (ad.network != NETWORK) return;
    for (const Entry& e : kEntries)
        if (e.call == call && e.format == ad.format) callStatic(e.method);
}

// Ads are optional: whatever goes wrong on the Java side is logged and swallowed,
// and no Java exception is left pending for the engine's next JNI call.
void MoPubJniBridge::callStatic(const char* method) {
    JNIEnv* env = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env) {
        eng::log("MoPub: no Java environment on this thread, %s skipped", method);
        return;
    }
    jclass cls = env->FindClass(className.c_str());
    if (!cls) {
        env->ExceptionClear();
        eng::log("MoPub: ad class %s not found, %s skipped", className.c_str(), method);
        return;
    }
    jmethodID id = env->GetStaticMethodID(cls, method, kVoidSignature);
    if (!id) {
        env->ExceptionClear();
        eng::log("MoPub: no static %s%s in %s", method, kVoidSignature, className.c_str());
    } else {
        env->CallStaticVoidMethod(cls, id);
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            eng::log("MoPub: %s.%s threw", className.c_str(), method);
        }
    }
    env->DeleteLocalRef(cls);
}
