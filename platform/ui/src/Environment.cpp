#include "ui/Environment.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace hvk {

namespace {
// What the last puts into each slot made, by the environment they were put into. Weak on both
// sides: the memo keeps no environment, and with it no object, alive; an environment that is
// still alive is at its address alone, so its address names it.
struct DerivedEnvironment {
    bool fromEmpty = false;
    std::weak_ptr<const void> parent, result;
};
constexpr std::size_t derivedPerSlot = 4;
thread_local std::vector<std::array<DerivedEnvironment, derivedPerSlot>> derivedEnvironments;
thread_local std::vector<std::uint8_t> derivedNext;
} // namespace

EnvironmentValues EnvironmentValues::with(std::size_t slot, Entry value) const {
    const std::size_t c = slot / chunkSize;
    if (value.equal && slot < derivedEnvironments.size()) {
        for (const auto& derived : derivedEnvironments[slot]) {
            if (derived.fromEmpty != !table_)
                continue;
            if (table_ && derived.parent.lock() != std::static_pointer_cast<const void>(table_))
                continue;
            auto result = std::static_pointer_cast<const Table>(derived.result.lock());
            if (!result)
                continue;
            const Entry& held = (*(*result)[c])[slot % chunkSize];
            if (held.equal == value.equal && (held.value == value.value || value.equal(held.value.get(), value.value.get()))) {
                EnvironmentValues shared;
                shared.table_ = std::move(result);
                return shared;
            }
        }
    }
    const bool remembered = value.equal != nullptr;
    auto table = table_ ? std::make_shared<Table>(*table_) : std::make_shared<Table>();
    if (table->size() <= c)
        table->resize(c + 1);
    auto chunk = (*table)[c] ? std::make_shared<Chunk>(*(*table)[c]) : std::make_shared<Chunk>();
    (*chunk)[slot % chunkSize] = std::move(value);
    (*table)[c] = std::move(chunk);
    EnvironmentValues result;
    result.table_ = std::move(table);
    if (remembered) {
        if (derivedEnvironments.size() <= slot) {
            derivedEnvironments.resize(slot + 1);
            derivedNext.resize(slot + 1);
        }
        auto& next = derivedNext[slot];
        derivedEnvironments[slot][next] = {!table_, table_, result.table_};
        next = static_cast<std::uint8_t>((next + 1) % derivedPerSlot);
    }
    return result;
}

} // namespace hvk
