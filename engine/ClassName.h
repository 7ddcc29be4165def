#pragma once
// The game's own class name of a node, for traces, dumps and logs.
#include <string>

namespace eng {

class Node;

// "GameplayScene" for a game class; "" for the engine's own types and for null.
std::string gameClassName(const Node* node);

}  // namespace eng
