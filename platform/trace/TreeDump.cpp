/*
 * Writes a node tree and the current view as JSON text. describeTree works depth first: each
 * node's common fields, then what the node adds itself, then its children's finished text. The
 * node must not be null, as it is read without a check.
 */
#include "platform/trace/TreeDump.h"

#include <vector>

#include "engine/ClassName.h"
#include "engine/Json.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/View.h"

namespace trace {

std::string describeTree(const eng::Node* node) {
    eng::Json j;
    // The content rectangle taken through nodeToWorld, so box is in world coordinates while pos is
    // the node's own position.
    eng::Rect box =
        eng::transformRect(eng::Rect(0, 0, node->contentSize().width, node->contentSize().height),
                           node->nodeToWorld());
    j.add("type", node->typeName())
        .add("class", eng::gameClassName(node))
        .add("tag", node->tag())
        .add("z", node->z())
        .add("pos", std::vector<double>{node->position().x, node->position().y})
        .add("box",
             std::vector<double>{box.origin.x, box.origin.y, box.size.width, box.size.height})
        .add("scale", std::vector<double>{node->scaleX(), node->scaleY()})
        .add("rot", double(node->rotation()))
        .add("flip", node->flipX())
        .add("opacity", int(node->opacity()))
        .add("visible", node->isVisible())
        .add("shown", node->isShown());
    node->describe(j);
    std::string kids = "[";
    for (const eng::Node* child : node->children()) {
        // A length above 1 means a child already follows the bracket, so no comma comes before the
        // first.
        if (kids.size() > 1) kids += ',';
        kids += describeTree(child);
    }
    // The children are JSON already and go in raw; a childless node gets [].
    j.addRaw("children", kids + "]");
    return j.str();
}

std::string describeView() {
    const eng::View* view = eng::Stage::instance().view();
    // The JSON literal null, so the result still parses when there is no view.
    if (!view) return "null";
    eng::Size frame = view->frameSize(), visible = view->visibleSize();
    eng::Vec2 origin = view->visibleOrigin();
    eng::Json j;
    j.add("pixels", std::vector<double>{frame.width, frame.height})
        .add("origin", std::vector<double>{origin.x, origin.y})
        .add("visible", std::vector<double>{visible.width, visible.height})
        .add("scale", double(view->scaleX()));
    return j.str();
}

}  // namespace trace
