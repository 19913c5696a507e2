#pragma once
// `ResponseMemoryBudget`: the memory that answers still being received may cost together. Each
// answer has its own cap; the budget bounds their sum, so that many large answers at once cannot
// exhaust memory. The limit bounds the resident memory the answers add to the process: the bodies'
// written pages and the allocator's bookkeeping of each body block are counted as they arrive; what
// the allocator and the transfers spend beside the bodies (small blocks, freed growth steps, the
// sanitizers' shadow) is not counted per answer but covered by a part of the limit set aside that
// no body may take. Safe to use from any thread.
#include <atomic>
#include <cstddef>
#include <memory>

namespace hvk {

class ResponseMemoryBudget {
public:
    /// `setAside` of `limit` is kept for the memory spent beside the bodies.
    explicit ResponseMemoryBudget(std::size_t limit, std::size_t setAside = 0);
    ResponseMemoryBudget(const ResponseMemoryBudget&) = delete;
    ResponseMemoryBudget& operator=(const ResponseMemoryBudget&) = delete;

    /// The budget of every session that names no other: 96 MiB for the whole process, 8 MiB of it
    /// set aside.
    static std::shared_ptr<ResponseMemoryBudget> shared();

    /// Takes `bytes`; false, taking nothing, when the bytes held would then exceed what the bodies
    /// may hold (the limit less the part set aside).
    bool reserve(std::size_t bytes);
    /// Gives back bytes taken by `reserve`.
    void release(std::size_t bytes);

    std::size_t limit() const { return limit_; }
    /// The part of the limit no body may take.
    std::size_t setAside() const { return limit_ - forBodies_; }
    /// The bytes taken now.
    std::size_t held() const { return held_.load(); }

private:
    const std::size_t limit_;
    const std::size_t forBodies_;
    std::atomic<std::size_t> held_{0};
};

} // namespace hvk
