#include "engine/ObjectSlab.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOIDRUSH_SLAB_POISON 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VOIDRUSH_SLAB_POISON 1
#endif
#if VOIDRUSH_SLAB_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

// Chunks start small (most pools hold a few copies) and double up to this; a block larger than
// half of it goes to the heap.
constexpr std::size_t kFirstChunk = 16 * 1024;
constexpr std::size_t kLargestChunk = 256 * 1024;
constexpr std::size_t kPage = 4096;

// Unreachable memory in a chunk (not yet handed out, or freed) reads as freed memory to the
// address checker of a sanitized build, so that a use after free inside a slab is still caught.
void Poison(void* p, std::size_t n) {
#if VOIDRUSH_SLAB_POISON
    ASAN_POISON_MEMORY_REGION(p, n);
#else
    (void)p;
    (void)n;
#endif
}
void Unpoison(void* p, std::size_t n) {
#if VOIDRUSH_SLAB_POISON
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#else
    (void)p;
    (void)n;
#endif
}

thread_local ObjectSlab* tSlab = nullptr;
thread_local bool tCold = false;

}  // namespace

struct ObjectSlab::Chunk {
    char* base = nullptr;
    std::size_t size = 0;
    std::size_t used = 0;
    std::size_t live = 0;   // blocks handed out and not yet freed
    bool retired = false;  // no slab places blocks in it any more
};

namespace {

// Every chunk of every slab, by address: a freed object finds its chunk here (or none: the heap).
std::vector<std::unique_ptr<ObjectSlab::Chunk>>& Chunks() {
    static auto* chunks = new std::vector<std::unique_ptr<ObjectSlab::Chunk>>;  // outlives every object
    return *chunks;
}

std::size_t gChunkBytes = 0;

ObjectSlab::Chunk* FindChunk(const void* p) {
    auto& chunks = Chunks();
    const char* at = static_cast<const char*>(p);
    auto it = std::upper_bound(chunks.begin(), chunks.end(), at,
                               [](const char* a, const std::unique_ptr<ObjectSlab::Chunk>& c) { return a < c->base; });
    if (it == chunks.begin()) return nullptr;
    ObjectSlab::Chunk* c = std::prev(it)->get();
    return at < c->base + c->size ? c : nullptr;
}

void FreeChunk(ObjectSlab::Chunk* c) {
    auto& chunks = Chunks();
    auto it = std::find_if(chunks.begin(), chunks.end(), [c](const auto& x) { return x.get() == c; });
    Unpoison(c->base, c->size);
    ::operator delete(c->base, std::align_val_t{kPage});
    gChunkBytes -= c->size;
    chunks.erase(it);
}

void Retire(ObjectSlab::Chunk* c) {
    c->retired = true;
    if (c->live == 0) FreeChunk(c);
}

void* FromHeap(std::size_t size, std::size_t align) {
    return align > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? ::operator new(size, std::align_val_t{align}) : ::operator new(size);
}

}  // namespace

ObjectSlab::~ObjectSlab() {
    for (Run& run : runs_)
        if (run.current) Retire(run.current);
}

ObjectSlab::Use::Use(ObjectSlab* slab) : previous_(tSlab) { tSlab = slab; }
ObjectSlab::Use::~Use() { tSlab = previous_; }

ObjectSlab::Cold::Cold(bool cold) : previous_(tCold) { tCold = cold; }
ObjectSlab::Cold::~Cold() { tCold = previous_; }

void* ObjectSlab::Place(Run& run, std::size_t size, std::size_t align) {
    if (size > kLargestChunk / 2) return nullptr;
    align = std::max<std::size_t>(align, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    Chunk* c = run.current;
    std::size_t at = c ? (c->used + align - 1) / align * align : 0;
    if (!c || at + size > c->size) {
        const std::size_t chunkSize = std::max(run.nextChunk, kFirstChunk);
        run.nextChunk = std::min(2 * chunkSize, kLargestChunk);
        auto fresh = std::make_unique<Chunk>();
        fresh->base = static_cast<char*>(::operator new(chunkSize, std::align_val_t{kPage}));
        fresh->size = chunkSize;
        Poison(fresh->base, chunkSize);
        gChunkBytes += chunkSize;
        auto& chunks = Chunks();
        auto it = std::upper_bound(chunks.begin(), chunks.end(), fresh->base,
                                   [](const char* a, const std::unique_ptr<Chunk>& x) { return a < x->base; });
        Chunk* made = chunks.insert(it, std::move(fresh))->get();
        if (c) Retire(c);
        run.current = c = made;
        at = 0;
    }
    char* p = c->base + at;
    c->used = at + size;
    ++c->live;
    Unpoison(p, size);
    return p;
}

void* ObjectSlab::Allocate(std::size_t size, std::size_t align) {
    if (ObjectSlab* slab = tSlab)
        if (void* p = slab->Place(slab->runs_[tCold ? 1 : 0], size, align)) return p;
    return FromHeap(size, align);
}

void ObjectSlab::Release(void* p, std::size_t size, std::size_t align) noexcept {
    if (!p) return;
    Chunk* c = FindChunk(p);
    if (!c) {
        if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) ::operator delete(p, std::align_val_t{align});
        else ::operator delete(p);
        return;
    }
    Poison(p, size);
    if (--c->live == 0 && c->retired) FreeChunk(c);
}

bool ObjectSlab::Holds(const void* p) { return FindChunk(p) != nullptr; }

std::size_t ObjectSlab::chunkBytes() { return gChunkBytes; }

}  // namespace engine
