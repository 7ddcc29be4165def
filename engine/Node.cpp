/*
 * Keeps the scene tree: each parent holds a counted reference to its children and passes entering,
 * leaving, cleaning up and drawing down to them. Child order and the local transform are worked
 * out lazily, when they are next asked for after a change. Timers, actions and touch registration
 * live in the shared Stage, and the node passes itself along as their target. Hooks may change the
 * tree while it is being walked, so the walks that call them go over retained copies of the child
 * list.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Stage.h"

namespace eng {
namespace {

unsigned long nextArrival() {
    static unsigned long counter = 0;
    return ++counter;
}

}  // namespace

Node::~Node() {
    Stage& stage = Stage::instance();
    if (firstTimer) stage.scheduler().unscheduleAllOn(this);
    if (firstAction) stage.actions().removeAllFor(this);
    if (touch) stage.unregisterTouchNode(this);
    // A child may outlive its parent when something else still holds it, so its parent pointer is
    // cleared before the reference is dropped.
    for (Node* child : kids) {
        child->parentNode = nullptr;
        child->release();
    }
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder : 0, child ? child->tagValue : -1);
}

void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tagValue : -1); }

void Node::addChild(Node* child, int z, int tag) {
    assert(child && "addChild(nullptr): the node failed to create");
    assert(!child->parentNode && "addChild: the node already has a parent; remove it first");
    if (!child || child->parentNode) return;
    child->retain();
    child->parentNode = this;
    child->zOrder = z;
    child->tagValue = tag;
    // A fresh number on each adding puts a child that was removed and added again after its
    // siblings of equal z.
    child->arrival = nextArrival();
    kids.push_back(child);
    needsSort = true;
    markShownChanged();
    // Comes last, so the hook sees a child that is already linked, with its z and tag set. If this
    // node is not running, its own onEnter brings the child in later.
    if (running) child->onEnter();
}

void Node::detach(Node* child, bool cleanupChild) {
    if (std::find(kids.begin(), kids.end(), child) == kids.end()) return;
    // The hooks may add, sort or remove children, so the child is looked up again after them.
    child->retain();
    // The child leaves and is cleaned up while it still has its parent, so its hooks can reach the
    // rest of the tree.
    if (child->running) child->onExit();
    if (cleanupChild) child->cleanup();
    auto it = std::find(kids.begin(), kids.end(), child);
    // If a hook has already removed the child, the parent's reference is gone and must not be
    // released again.
    if (it != kids.end()) {
        kids.erase(it);
        child->parentNode = nullptr;
        child->release();
        markShownChanged();
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child) detach(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) detach(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Detach from a copy: exit hooks may touch the child list.
    std::vector<Node*> all = kids;
    // All are retained before the first is detached, because the exit hook of one may remove
    // another.
    for (Node* child : all) child->retain();
    for (Node* child : all) detach(child, cleanup);
    for (Node* child : all) child->release();
}

void Node::removeFromParent(bool cleanup) {
    if (parentNode) parentNode->removeChild(this, cleanup);
}

// Looks at direct children only; when several share the tag, the one with the lowest z wins, then
// the earliest added.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children())
        if (child->tagValue == tag) return child;
    return nullptr;
}

void Node::sortChildren() const {
    if (!needsSort) return;
    std::stable_sort(kids.begin(), kids.end(), [](const Node* a, const Node* b) {
        return a->zOrder != b->zOrder ? a->zOrder < b->zOrder : a->arrival < b->arrival;
    });
    needsSort = false;
}

const std::vector<Node*>& Node::children() const {
    sortChildren();
    return kids;
}

void Node::setZ(int z) {
    if (z == zOrder) return;
    zOrder = z;
    // Only marks the parent's list; the sorting waits for the next call of children(), so many z
    // changes cost one sort.
    if (parentNode) parentNode->needsSort = true;
    markShownChanged();
}

bool Node::isShown() const {
    for (const Node* n = this; n; n = n->parentNode)
        if (!n->shown) return false;
    return true;
}

Affine Node::nodeToParent() const {
    if (!dirty) return transform;
    dirty = false;
    float ax = anchorPoint.x * content.width, ay = anchorPoint.y * content.height;
    // Clockwise degrees in a y-up space: a positive angle turns x towards -y.
    if (rot != trigFor) {
        // The sine and cosine are kept until the rotation changes, so moving or scaling a node
        // does not compute them again.
        float r = -rot * static_cast<float>(M_PI) / 180.0f;
        cosR = std::cos(r);
        sinR = std::sin(r);
        trigFor = rot;
    }
    float cs = cosR, sn = sinR;
    Affine t;
    t.a = cs * sx;
    t.b = sn * sx;
    t.c = -sn * sy;
    t.d = cs * sy;
    float px = pos.x + (ignoreAnchor ? ax : 0), py = pos.y + (ignoreAnchor ? ay : 0);
    // Shifts the origin so that the anchor point lands on the position. With width 100, anchor
    // 0.5, scale 2, no rotation and x 200, tx is 200 - 100 = 100 and the node spans 100 to 300.
    // With the anchor ignored px is 250 and tx 150.
    t.tx = px - (t.a * ax + t.c * ay);
    t.ty = py - (t.b * ax + t.d * ay);
    transform = t;
    return t;
}

Affine Node::nodeToWorld() const {
    Affine t = nodeToParent();
    // Each parent's transform goes on the left, so it applies after those of the nodes below it.
    for (const Node* p = parentNode; p; p = p->parentNode) t = p->nodeToParent() * t;
    return t;
}

Affine Node::worldToNode() const { return nodeToWorld().inverse(); }

Rect Node::boundingBox() const {
    // The box is in the parent's space and upright, so for a rotated node it is larger than the
    // node itself.
    return transformRect(Rect(0, 0, content.width, content.height), nodeToParent());
}

Action* Node::runAction(Action* action) {
    assert(action && "runAction(nullptr)");
    if (action) Stage::instance().actions().add(action, this);
    return action;
}

void Node::stopAction(Action* action) { Stage::instance().actions().remove(action); }

void Node::stopAllActions() {
    if (firstAction) Stage::instance().actions().removeAllFor(this);
}

size_t Node::numberOfRunningActions() const { return Stage::instance().actions().countFor(this); }

void Node::schedule(const std::string& key, TimerFn fn, float interval) {
    Stage::instance().scheduler().add(this, this, key, std::move(fn), interval, false);
}

void Node::scheduleOnce(const std::string& key, TimerFn fn, float delay) {
    Stage::instance().scheduler().add(this, this, key, std::move(fn), delay, true);
}

void Node::unschedule(const std::string& key) {
    if (firstTimer) Stage::instance().scheduler().unscheduleOn(this, key);
}

void Node::unscheduleAll() {
    if (firstTimer) Stage::instance().scheduler().unscheduleAllOn(this);
}

bool Node::isScheduled(const std::string& key) const {
    return firstTimer && Stage::instance().scheduler().findOn(this, key);
}

// An ordinary timer under the key "update", so unschedule("update") stops it.
void Node::scheduleUpdate() {
    schedule(
        "update", [this](float dt) { update(dt); }, 0);
}

void Node::onEnter() {
    // Set before the children enter: a child added by one of their hooks is then entered by
    // addChild, and the running test below keeps a child from entering twice.
    running = true;
    Stage& stage = Stage::instance();
    if (touch) stage.registerTouchNode(this);
    std::vector<Node*> all = children();
    for (Node* child : all) child->retain();
    for (Node* child : all)
        if (child->parentNode == this && !child->running) child->onEnter();
    for (Node* child : all) child->release();
}

void Node::onExit() {
    Stage& stage = Stage::instance();
    std::vector<Node*> all = children();
    for (Node* child : all) child->retain();
    for (Node* child : all)
        if (child->running) child->onExit();
    for (Node* child : all) child->release();
    if (touch) stage.unregisterTouchNode(this);
    // The reverse of onEnter: children leave first, and this node counts as running until they
    // have.
    running = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (Node* child : kids) child->cleanup();
}

void Node::setTouchHandlers(TouchHandlers handlers) {
    bool had = touch != nullptr;
    touch = std::make_unique<TouchHandlers>(std::move(handlers));
    // New handlers in place of old ones keep the existing registration; a node not yet running is
    // registered by onEnter.
    if (running && !had) Stage::instance().registerTouchNode(this);
}

void Node::clearTouchHandlers() {
    // Must come before the reset, as onExit unregisters only a node that still has handlers.
    if (touch) Stage::instance().unregisterTouchNode(this);
    touch.reset();
}

void Node::visit(Renderer& renderer, const Affine& parentWorld) const {
    if (!shown) return;
    Affine world = parentWorld * nodeToParent();
    const std::vector<Node*>& all = children();
    size_t i = 0;
    // Children with negative z are drawn before the node and so lie behind it, the rest after it.
    // The list is sorted, so one index splits it: with z -1, 0 and 2 the node is drawn after the
    // first.
    for (; i < all.size() && all[i]->zOrder < 0; ++i) all[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < all.size(); ++i) all[i]->visit(renderer, world);
}

}  // namespace eng
