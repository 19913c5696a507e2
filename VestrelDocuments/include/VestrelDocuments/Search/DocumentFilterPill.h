#pragma once
// `DocumentFilterPill`: one chosen value of the document filter, shown as a removable pill.
#include <string>

namespace hvk {

struct DocumentFilterPill {
    enum class PillType { rangeFrom, rangeTo, amountMin, amountMax, name, categories, accountDescription };

    PillType id = PillType::name;
    std::string name;

    friend bool operator==(const DocumentFilterPill&, const DocumentFilterPill&) = default;
};

} // namespace hvk
