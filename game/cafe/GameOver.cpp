#include "cafe/GameOver.h"

GameOver* GameOver::createScene() { return eng::create<GameOver>(); }
