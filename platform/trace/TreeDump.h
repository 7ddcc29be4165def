#pragma once
// The scene tree as the trace shows it: the runner's "tree" events and the
// page's test hooks read the same dump.
#include <string>

namespace eng {
class Node;
}

namespace trace {

// The subtree of NODE as one JSON object (the "root" of a tree event).
std::string describeTree(const eng::Node* node);

}  // namespace trace
