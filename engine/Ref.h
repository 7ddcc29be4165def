#pragma once
// Intrusive reference counting. A new object starts with one reference owned
// by its creator; autorelease() hands that reference to the frame's release
// pool, which drops it at the end of the current frame. Game code never
// deletes engine objects: the scene graph retains its children.
#include <cassert>
#include <cstddef>
#include <utility>

#include "engine/ObjectMemory.h"

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Adds one reference.
    void retain();
    // Drops one reference; the object is destroyed when the last one goes.
    void release();
    // Drops one reference at the end of the current frame. Returns this.
    Ref* autorelease();
    int referenceCount() const { return refs; }

    // Engine objects come from the object memory; see ObjectMemory.h.
    static void* operator new(std::size_t bytes) { return allocObject(bytes); }
    static void operator delete(void* storage, std::size_t bytes) noexcept {
        freeObject(storage, bytes);
    }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    int refs = 1;
};

// Releases every pending autorelease; the stage calls it once per frame.
void drainReleasePool();
// Number of objects waiting in the pool (for tests).
int pendingReleases();

// Strong handle: retains what it points at, releases on reset or destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : ptr(p) {
        if (ptr) ptr->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.ptr) {}
    RefPtr(RefPtr&& o) noexcept : ptr(std::exchange(o.ptr, nullptr)) {}
    ~RefPtr() {
        if (ptr) ptr->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(ptr, o.ptr);
        return *this;
    }
    T* get() const { return ptr; }
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    bool operator==(const RefPtr& o) const { return ptr == o.ptr; }

private:
    T* ptr = nullptr;
};

// Makes a T with its creation reference handed to the release pool, so it
// lives past this frame only if someone retains it. Returns nullptr when init() fails.
template <class T, class... Args>
T* create(Args&&... args) {
    T* obj = new T();
    if (!obj->init(std::forward<Args>(args)...)) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace eng
