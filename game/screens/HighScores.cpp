#include "screens/HighScores.h"

HighScores* HighScores::createScene() { return eng::create<HighScores>(); }
