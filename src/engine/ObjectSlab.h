#pragma once
// Where the copies a pool builds keep their objects: end to end, in chunks of their own.
//
// A screen of shots is thousands of copies of one template, and every frame reads a few lines of
// each one's object, transform, colliders, bodies and updating components. Made from the general
// heap, those blocks lie among the copy's names, lists and shapes (and whatever else was freed
// there before), and a frame's walks touch more pages than the processor keeps translations
// for: past a few thousand shots, every copy's visit waits on a page walk. While a slab is in use,
// the objects made are laid one after the other in the slab's chunks instead, so that a pool's
// copies lie side by side, a few to a page: GameObject, Transform and the components a headless
// frame reads (see Component::ReadEveryFrame) in one run of chunks, the copy's other components
// (read only by a drawn frame's walk over every component) in another.
//
// A chunk goes back to the heap when the last block in it is freed and no slab bumps into it any
// more; freed blocks are not reused in between (a pool's copies live as long as its scene). The
// world is single-threaded: slabs are used and objects made and freed on one thread.
#include <cstddef>
#include <cstdint>

namespace engine {

class ObjectSlab {
public:
    ObjectSlab() = default;
    ~ObjectSlab();
    ObjectSlab(const ObjectSlab&) = delete;
    ObjectSlab& operator=(const ObjectSlab&) = delete;

    // While alive, objects made on this thread go to `slab` (null: the heap).
    class Use {
    public:
        explicit Use(ObjectSlab* slab);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        ObjectSlab* previous_;
    };
    // While alive and `cold`, objects made go to the slab's other run of chunks (see above).
    class Cold {
    public:
        explicit Cold(bool cold);
        ~Cold();
        Cold(const Cold&) = delete;
        Cold& operator=(const Cold&) = delete;

    private:
        bool previous_;
    };

    // Object's allocation: from the slab in use, or from the heap.
    static void* Allocate(std::size_t size, std::size_t align);
    // Object's release of a block from either.
    static void Release(void* p, std::size_t size, std::size_t align) noexcept;
    // Whether the block lies in a chunk of some slab (for checks).
    static bool Holds(const void* p);
    // Bytes of chunks currently taken from the heap, over every slab.
    static std::size_t chunkBytes();

    struct Chunk;

private:
    struct Run {
        Chunk* current = nullptr;
        std::size_t nextChunk = 0;  // the size of the next chunk (they grow as the slab does)
    };
    void* Place(Run& run, std::size_t size, std::size_t align);

    Run runs_[2];  // read every frame, then the rest
};

}  // namespace engine
