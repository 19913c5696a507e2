#pragma once
// `BodyBlockPool`: the large blocks that answers without a length are received into, kept between
// answers instead of freed. A freed block of tens of mebibytes stays resident for a while in the
// allocator (jemalloc until its pages decay, the sanitizers' quarantine with a poisoned shadow of
// an eighth of its size), beyond the budget that no longer counts it; a kept block holds only the
// pages the next answer writes again. Safe to use from any thread.
#include "foundation/Data.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace hvk {

class BodyBlockPool {
public:
    explicit BodyBlockPool(std::size_t mostKept);
    BodyBlockPool(const BodyBlockPool&) = delete;
    BodyBlockPool& operator=(const BodyBlockPool&) = delete;

    /// The pool every network engine of the process shares.
    static BodyBlockPool& shared();

    /// An empty block with room for at least `room` bytes, the smallest kept one that fits; an
    /// empty block without room when none fits.
    Data take(std::size_t room);
    /// Keeps `block`'s room for a later answer, emptied and with its written pages given back to
    /// the system; frees it the same way when the pool is full.
    void give(Data&& block);

    /// The blocks kept now.
    std::size_t kept() const;

private:
    const std::size_t mostKept_;
    mutable std::mutex mutex_;
    std::vector<Data> blocks_;
};

/// Frees `body`'s memory with its written pages given back to the system first, so that the
/// allocator does not keep them resident once freed. Only whole pages inside the block, so the
/// allocator's own words beside it stay as they are.
void discardBody(Data& body);
/// Gives `body`'s written whole interior pages back to the system and empties it, keeping its room.
void emptyBody(Data& body);

} // namespace hvk
