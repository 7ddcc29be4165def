#include "engine/Ref.h"

#include <vector>

namespace eng {
namespace {

std::vector<Ref*>& pool() {
    static std::vector<Ref*> p;
    return p;
}

}  // namespace

Ref::~Ref() = default;

void Ref::retain() {
    assert(refs > 0 && "retain() on a destroyed object");
    ++refs;
}

void Ref::release() {
    assert(refs > 0 && "release() more often than retained: check who owns this object");
    if (--refs == 0) delete this;
}

Ref* Ref::autorelease() {
    pool().push_back(this);
    return this;
}

void drainReleasePool() {
    // A release may autorelease more objects; keep going until the pool is empty.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* r : batch) r->release();
    }
}

int pendingReleases() { return static_cast<int>(pool().size()); }

}  // namespace eng
