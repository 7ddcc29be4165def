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

// How the design space lies on the stage's frame, as one JSON object: "pixels" [w, h]
// (the frame), "origin" [x, y] (the design point at its bottom-left corner), "visible"
// [w, h] (design units on it) and "scale" (frame pixels per design unit); "null" before
// there is a view. A design point P shows at pixel ((P - origin) x scale) from the
// frame's bottom-left.
std::string describeView();

}  // namespace trace
