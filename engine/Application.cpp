#include "engine/Application.h"

namespace eng {
namespace {

ContextAttributes& attributes() {
    static ContextAttributes a;
    return a;
}

std::unique_ptr<Application>& owner() {
    static std::unique_ptr<Application> app;
    return app;
}

}  // namespace

void setDefaultContextAttributes(const ContextAttributes& a) { attributes() = a; }
const ContextAttributes& defaultContextAttributes() { return attributes(); }

void setApplication(std::unique_ptr<Application> app) { owner() = std::move(app); }
Application* application() { return owner().get(); }

}  // namespace eng
