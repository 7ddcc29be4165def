#pragma once
// Storage for engine objects. Scenes are made of many small objects (nodes,
// actions) that come and go together; taking them from per-size free lists
// carved out of large blocks keeps a scene's objects close together and makes
// freeing one a single write, so leaving a big scene costs the same per node
// as leaving a small one. Main thread only, as every engine object is.
// Sanitizer builds use the plain heap, so that use after free is still caught.
#include <cstddef>

namespace eng {

// BYTES of storage for one object, aligned for any engine object (16 bytes);
// throws std::bad_alloc when memory runs out, as new does.
void* allocObject(std::size_t bytes);
// Gives back storage from allocObject(BYTES); the same BYTES must be passed.
void freeObject(void* storage, std::size_t bytes) noexcept;

// An allocator over the same storage, for the small lists engine objects own
// (a sequence's steps), so they leave with their object as cheaply.
template <class T>
struct ObjectAllocator {
    using value_type = T;
    ObjectAllocator() = default;
    template <class U>
    ObjectAllocator(const ObjectAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocObject(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { freeObject(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ObjectAllocator<U>&) const {
        return true;
    }
};

}  // namespace eng
