#pragma once
// `DocumentFilterPill`: one chosen value of the document filter, shown as a removable pill. The
// kind is the pill's identity: a list holds at most one pill per kind, in the order of the kinds.
#include "VestrelCore/Models/Hasher.h"

#include <cstddef>
#include <functional>
#include <string>

namespace hvk {

struct DocumentFilterPill {
    /// In display order.
    enum class PillType { rangeFrom, rangeTo, amountMin, amountMax, name, categories, accountDescription };

    PillType id = PillType::name;
    std::string name;

    friend bool operator==(const DocumentFilterPill&, const DocumentFilterPill&) = default;
};

} // namespace hvk

template <> struct std::hash<hvk::DocumentFilterPill> {
    std::size_t operator()(const hvk::DocumentFilterPill& pill) const noexcept {
        return hvk::Hasher().combine(static_cast<int>(pill.id)).combine(pill.name).finalize();
    }
};
