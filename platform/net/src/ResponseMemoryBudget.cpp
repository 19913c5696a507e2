#include "net/ResponseMemoryBudget.h"

#include <algorithm>

namespace hvk {

ResponseMemoryBudget::ResponseMemoryBudget(std::size_t limit, std::size_t setAside)
    : limit_(limit)
    , forBodies_(limit - std::min(setAside, limit)) {}

std::shared_ptr<ResponseMemoryBudget> ResponseMemoryBudget::shared() {
    // Room for one answer at the largest size a session keeps, and for smaller ones beside it. Set
    // aside: what eight answers without a length received at once cost beside their bodies,
    // measured at up to 4 MiB with the sanitizers (their shadow, freed small blocks, the
    // transfers' buffers), with room to spare.
    static const auto budget = std::make_shared<ResponseMemoryBudget>(96 * 1024 * 1024, 8 * 1024 * 1024);
    return budget;
}

bool ResponseMemoryBudget::reserve(std::size_t bytes) {
    std::size_t held = held_.load();
    do {
        if (bytes > forBodies_ || held > forBodies_ - bytes)
            return false;
    } while (!held_.compare_exchange_weak(held, held + bytes));
    return true;
}

void ResponseMemoryBudget::release(std::size_t bytes) {
    held_.fetch_sub(bytes);
}

} // namespace hvk
