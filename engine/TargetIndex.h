#pragma once
// Bookkeeping the action runner and the scheduler share: which targets had
// all their entries dropped since the last sweep. Dropping a node's entries
// (which every node does when it is cleaned up or destroyed) thus costs one
// insertion, and the dropped entries leave their list in one sweep a frame
// instead of one scan a node.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace eng {

class TargetIndex {
public:
    // Stamp for a new entry; it tells the entry apart from those of an earlier
    // target that had the same address.
    uint64_t next() { return ++stamp; }
    // Drops every entry of TARGET stamped so far.
    void dropAll(const void* target) { dropped[target] = stamp; }
    // Whether the entry of TARGET stamped ENTRY_STAMP went with a dropAll.
    bool isDropped(const void* target, uint64_t entryStamp) const {
        if (dropped.empty()) return false;
        auto it = dropped.find(target);
        return it != dropped.end() && entryStamp <= it->second;
    }
    // Targets dropped since the last sweep.
    size_t droppedTargets() const { return dropped.size(); }
    // The owner has removed every dropped entry from its list.
    void swept() {
        if (dropped.empty()) return;
        // A map that once held a big teardown is replaced, not cleared: clearing
        // walks every bucket, and sweeps come every frame.
        if (dropped.bucket_count() > kKeptBuckets)
            dropped = {};
        else
            dropped.clear();
    }

private:
    static constexpr size_t kKeptBuckets = 1024;
    std::unordered_map<const void*, uint64_t> dropped;
    uint64_t stamp = 0;
};

}  // namespace eng
