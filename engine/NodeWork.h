#pragma once
// The work that nodes hand the stage, one list per kind (the scheduler's timers,
// the action runner's actions): in the order it was started, each piece also
// linked into its node's own list, so that finding or stopping one node's work
// needs no search of everyone's. Work that stops is only marked dead and its
// place closed up at a safe point (the end of the pass that runs the list, or
// between passes once the dead far outnumber the live), so that work may start
// and stop, and nodes come and go, from inside that pass.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Node.h"

namespace eng {

template <class Item, class Hold, Item* Node::*Head>
class NodeWork;

// What a piece of work carries for its list: its place there while it is live,
// and its neighbours among its node's work.
template <class Item>
class NodeWorkLinks {
    template <class I, class H, I* Node::*>
    friend class NodeWork;
    static constexpr uint32_t kDead = UINT32_MAX;
    uint32_t slot = kDead;
    Item* prevOnNode = nullptr;
    Item* nextOnNode = nullptr;
};

// One kind of work: ITEMs (deriving from NodeWorkLinks<Item>) kept by HOLD (an
// owning pointer), a node's newest first at its member HEAD.
template <class Item, class Hold, Item* Node::*Head>
class NodeWork {
public:
    NodeWork() = default;
    NodeWork(const NodeWork&) = delete;
    NodeWork& operator=(const NodeWork&) = delete;
    ~NodeWork() { clear(); }

    // Marks the start of a frame: work added from now on first runs next frame.
    void beginFrame() { ++frame; }
    // Adds the work HOLD keeps at the end of the order and returns it; the work of NODE
    // (nullptr: of no node) joins the node's list and runs only while it is on the stage.
    Item* add(Hold hold, Node* node) {
        Item* item = hold.get();
        item->slot = static_cast<uint32_t>(entries.size());
        entries.push_back(Entry{std::move(hold), node, frame});
        if (node) {
            item->prevOnNode = nullptr;
            item->nextOnNode = node->*Head;
            if (item->nextOnNode) item->nextOnNode->prevOnNode = item;
            node->*Head = item;
        }
        return item;
    }
    // True from add until the work is dropped.
    bool isLive(const Item* item) const { return item->slot != kDead; }
    // Ends live ITEM: it leaves its node's list at once, and its place keeps it
    // until the next sweep (it may be the work that is running right now).
    void drop(Item* item) {
        unlink(item, entries[item->slot].node);
        item->slot = kDead;
        ++garbage;
    }
    // As drop, but hands back what kept ITEM, so that the caller lets go of it
    // when it chooses (once nothing of the list still points at it).
    [[nodiscard]] Hold take(Item* item) {
        uint32_t at = item->slot;
        drop(item);
        return std::move(entries[at].hold);
    }
    // Drops every piece of NODE's work at once, newest first, and lets go of each
    // there and then when LET_GO. Work the letting go starts on NODE stays.
    void dropAllOn(Node* node, bool letGo) {
        for (Item* item = std::exchange(node->*Head, nullptr); item;) {
            Item* next = std::exchange(item->nextOnNode, nullptr);
            item->prevOnNode = nullptr;
            uint32_t at = std::exchange(item->slot, kDead);
            ++garbage;
            // Let go while the work is at hand, so a big scene leaving walks it once.
            if (letGo) {
                Hold let = std::move(entries[at].hold);
            }
            item = next;
        }
        sweepIfCrowded();
    }
    // Takes out every live piece of work that MATCH accepts, in order, and hands
    // back what kept them, so that none is let go before all are out.
    template <class Match>
    [[nodiscard]] std::vector<Hold> takeAll(Match&& match) {
        std::vector<Hold> taken;
        for (size_t i = 0; i < entries.size(); ++i)
            if (!gone(i) && match(*entries[i].hold)) taken.push_back(take(entries[i].hold.get()));
        return taken;
    }
    // The first live piece of work, in order, that MATCH accepts, or nullptr.
    template <class Match>
    Item* find(Match&& match) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (!gone(i) && match(*entries[i].hold)) return entries[i].hold.get();
        return nullptr;
    }
    // NODE's newest piece of work that MATCH accepts, or nullptr.
    template <class Match>
    Item* findOn(const Node* node, Match&& match) const {
        for (Item* item = node->*Head; item; item = item->nextOnNode)
            if (match(*item)) return item;
        return nullptr;
    }
    // Number of NODE's live pieces of work.
    size_t countOn(const Node* node) const {
        size_t n = 0;
        for (const Item* item = node->*Head; item; item = item->nextOnNode) ++n;
        return n;
    }
    // Calls STEP(item, node) for each live piece of work, in order, whose node is
    // on the stage (or that has none) and that was not added this frame; STEP
    // returns true when the work is done, which drops it. Work added during the
    // pass waits for the next frame; the outermost pass sweeps when it ends.
    template <class Step>
    void run(Step&& step) {
        bool outer = !updating;
        updating = true;
        size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (gone(i)) continue;
            // Read afresh: work started by STEP may have moved the list.
            const Entry& e = entries[i];
            if (e.born == frame || (e.node && !e.node->isRunning())) continue;
            Item* item = e.hold.get();
            if (step(*item, e.node) && !gone(i)) drop(item);
        }
        if (outer) {
            updating = false;
            sweep();
        }
    }
    // True while a pass is running the list.
    bool running() const { return updating; }
    // Sweeps outside a pass once the dead places far outnumber the live.
    void sweepIfCrowded() {
        // Sweeping moves the live entries; waiting until the dead outnumber them
        // many times over keeps a big scene leaving from moving most of its own
        // work before it drops it, and the list's size still bounded.
        size_t live = entries.size() - garbage;
        if (!updating && garbage > kCrowded * live + 64) sweep();
    }
    // Drops and lets go of all work (a fresh session).
    void clear() {
        // Nodes that outlive the session must not point at the work let go here.
        for (size_t i = 0; i < entries.size(); ++i)
            if (!gone(i)) {
                Item* item = entries[i].hold.get();
                unlink(item, entries[i].node);
                item->slot = kDead;
            }
        // Let go once the list is empty: work let go may end a node.
        std::vector<Entry> old;
        old.swap(entries);
        garbage = 0;
    }
    // Number of live pieces of work.
    size_t size() const { return entries.size() - garbage; }

private:
    static constexpr uint32_t kDead = NodeWorkLinks<Item>::kDead;
    // The list is swept outside a pass once its dead places outnumber the live
    // ones this many times.
    static constexpr size_t kCrowded = 8;

    struct Entry {
        // Empty once let go; a piece of work started again keeps this hold
        // until the sweep while a later place runs it.
        Hold hold;
        Node* node;
        unsigned long born;
    };
    std::vector<Entry> entries;
    // Dead places still in the list.
    size_t garbage = 0;
    unsigned long frame = 0;
    bool updating = false;

    bool gone(size_t i) const { return !entries[i].hold || entries[i].hold->slot != i; }

    void unlink(Item* item, Node* node) {
        if (!node) return;
        if (item->prevOnNode)
            item->prevOnNode->nextOnNode = item->nextOnNode;
        else
            node->*Head = item->nextOnNode;
        if (item->nextOnNode) item->nextOnNode->prevOnNode = item->prevOnNode;
        item->prevOnNode = item->nextOnNode = nullptr;
    }

    // Closes the dead places, keeping the order of the others.
    void sweep() {
        if (garbage == 0) return;
        // Letting go of work can end a node, and so stop or start work: what
        // the dead places still keep is let go only once the list is whole again.
        std::vector<Hold> stopped;
        size_t kept = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (gone(i)) {
                if (entries[i].hold) stopped.push_back(std::move(entries[i].hold));
                continue;
            }
            if (kept != i) {
                entries[kept] = std::move(entries[i]);
                entries[kept].hold->slot = static_cast<uint32_t>(kept);
            }
            ++kept;
        }
        entries.resize(kept);
        garbage = 0;
    }
};

}  // namespace eng
