#include "engine/ObjectMemory.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BREWHAVEN_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREWHAVEN_PLAIN_HEAP 1
#endif
#endif

namespace eng {

#ifdef BREWHAVEN_PLAIN_HEAP

void* allocObject(std::size_t bytes) { return ::operator new(bytes); }

void freeObject(void* storage, std::size_t bytes) noexcept { ::operator delete(storage, bytes); }

#else

namespace {

// Size classes step by this many bytes, which is also the alignment given.
constexpr std::size_t kStep = 16;
// Objects above this size go to the heap; engine objects are far smaller.
constexpr std::size_t kLargest = 512;
// Storage is carved from blocks of this many bytes (64 KiB), kept for reuse.
constexpr std::size_t kBlockBytes = 64 * 1024;

// Storage from the heap, aligned as the size classes are: the heap's own
// alignment is smaller on some targets (8 bytes in the browser build).
void* heapAlloc(std::size_t bytes) { return ::operator new (bytes, std::align_val_t{kStep}); }

void heapFree(void* storage, std::size_t bytes) noexcept {
    ::operator delete (storage, bytes, std::align_val_t{kStep});
}

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;
    // The unused tail of the newest block.
    std::byte* fresh = nullptr;
    std::byte* freshEnd = nullptr;
};

// Plain data, set up before any code runs and never torn down: objects let go
// while the program exits still come back here. The blocks stay for reuse.
constinit std::array<SizeClass, kLargest / kStep> classes{};

void* carve(SizeClass& c, std::size_t slot) {
    if (c.fresh + slot > c.freshEnd) {
        c.fresh = static_cast<std::byte*>(heapAlloc(kBlockBytes));
        c.freshEnd = c.fresh + kBlockBytes;
    }
    void* p = c.fresh;
    c.fresh += slot;
    return p;
}

}  // namespace

void* allocObject(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargest) return heapAlloc(bytes);
    std::size_t index = (bytes - 1) / kStep;
    SizeClass& c = classes[index];
    if (FreeSlot* s = c.free) {
        c.free = s->next;
        return s;
    }
    return carve(c, (index + 1) * kStep);
}

void freeObject(void* storage, std::size_t bytes) noexcept {
    if (!storage) return;
    if (bytes == 0 || bytes > kLargest) return heapFree(storage, bytes);
    SizeClass& c = classes[(bytes - 1) / kStep];
    c.free = new (storage) FreeSlot{c.free};
}

#endif

}  // namespace eng
