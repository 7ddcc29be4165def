#include "cafe/GameplayScene.h"

GameplayScene* GameplayScene::createScene() { return eng::create<GameplayScene>(); }
