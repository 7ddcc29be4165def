// Stand-ins for the screens a minigame level leaves to, until those screens are
// in the build: each is a bare scene under the screen's class name.
#include "app/Navigation.h"
#include "engine/Scene.h"
#include "engine/Stage.h"

class EGResultsScene : public eng::Scene {};
class EGGameOver : public eng::Scene {};
class EGMainMenu : public eng::Scene {};

namespace nav {
namespace {
template <class T>
void open() {
    eng::Stage::instance().replaceScene(eng::create<T>());
}
}  // namespace
void toEGResults() { open<EGResultsScene>(); }
void toEGGameOver() { open<EGGameOver>(); }
void toEGMainMenu() { open<EGMainMenu>(); }
}  // namespace nav
