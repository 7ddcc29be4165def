/*
 * Keeps the process's one application object, replaced and read through two free functions.
 */
#include "engine/Application.h"

namespace eng {
namespace {

std::unique_ptr<Application>& owner() {
    // Constructed on first call, so callers during static initialisation find it ready.
    static std::unique_ptr<Application> app;
    return app;
}

}  // namespace

void setApplication(std::unique_ptr<Application> app) { owner() = std::move(app); }
Application* application() { return owner().get(); }

}  // namespace eng
