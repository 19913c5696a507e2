#include "BodyBlockPool.h"

#include <algorithm>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace hvk {

void emptyBody(Data& body) {
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(body.data());
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + body.capacity()) / page * page;
    if (body.data() && end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    body.clear();
}

void discardBody(Data& body) {
    emptyBody(body);
    Data().swap(body);
}

BodyBlockPool::BodyBlockPool(std::size_t mostKept)
    : mostKept_(mostKept) {}

BodyBlockPool& BodyBlockPool::shared() {
    // As many blocks as answers that grow past their first 128 KiB together in practice; each
    // kept block costs the allocator's bookkeeping of its range and its first and last page. Never
    // destroyed: a task that a static object holds may give its block back at exit, after a pool
    // made later than that object would be gone.
    static auto* pool = new BodyBlockPool(8);
    return *pool;
}

Data BodyBlockPool::take(std::size_t room) {
    std::lock_guard lock(mutex_);
    auto best = blocks_.end();
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it)
        if (it->capacity() >= room && (best == blocks_.end() || it->capacity() < best->capacity()))
            best = it;
    if (best == blocks_.end())
        return {};
    Data block = std::move(*best);
    blocks_.erase(best);
    return block;
}

void BodyBlockPool::give(Data&& block) {
    Data kept = std::move(block);
    if (kept.capacity() == 0)
        return;
    emptyBody(kept);
    {
        std::lock_guard lock(mutex_);
        if (blocks_.size() < mostKept_) {
            blocks_.push_back(std::move(kept));
            return;
        }
    }
    discardBody(kept);
}

std::size_t BodyBlockPool::kept() const {
    std::lock_guard lock(mutex_);
    return blocks_.size();
}

} // namespace hvk
