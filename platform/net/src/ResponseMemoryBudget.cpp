#include "net/ResponseMemoryBudget.h"

namespace hvk {

ResponseMemoryBudget::ResponseMemoryBudget(std::size_t limit)
    : limit_(limit) {}

std::shared_ptr<ResponseMemoryBudget> ResponseMemoryBudget::shared() {
    // Room for one answer at the largest size a session keeps, and for smaller ones beside it.
    static const auto budget = std::make_shared<ResponseMemoryBudget>(96 * 1024 * 1024);
    return budget;
}

bool ResponseMemoryBudget::reserve(std::size_t bytes) {
    std::size_t held = held_.load();
    do {
        if (bytes > limit_ || held > limit_ - bytes)
            return false;
    } while (!held_.compare_exchange_weak(held, held + bytes));
    return true;
}

void ResponseMemoryBudget::release(std::size_t bytes) {
    held_.fetch_sub(bytes);
}

} // namespace hvk
