#pragma once
// `ResponseMemoryBudget`: the bytes that answers still being received may hold in memory
// together. Each answer has its own cap; the budget bounds their sum, so that many large answers
// at once cannot exhaust memory. Safe to use from any thread.
#include <atomic>
#include <cstddef>
#include <memory>

namespace hvk {

class ResponseMemoryBudget {
public:
    explicit ResponseMemoryBudget(std::size_t limit);
    ResponseMemoryBudget(const ResponseMemoryBudget&) = delete;
    ResponseMemoryBudget& operator=(const ResponseMemoryBudget&) = delete;

    /// The budget of every session that names no other: 96 MiB for the whole process.
    static std::shared_ptr<ResponseMemoryBudget> shared();

    /// Takes `bytes`; false, taking nothing, when the bytes held would then exceed the limit.
    bool reserve(std::size_t bytes);
    /// Gives back bytes taken by `reserve`.
    void release(std::size_t bytes);

    std::size_t limit() const { return limit_; }
    /// The bytes taken now.
    std::size_t held() const { return held_.load(); }

private:
    const std::size_t limit_;
    std::atomic<std::size_t> held_{0};
};

} // namespace hvk
