#include "screens/Tos.h"

Tos* Tos::createScene() { return eng::create<Tos>(); }
