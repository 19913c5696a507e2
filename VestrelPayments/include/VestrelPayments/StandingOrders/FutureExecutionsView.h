#pragma once
// The next execution dates of a standing order: a label over a compact grid of date cells, at
// most nine; a longer list shows eight and an ellipsis.
#include "foundation/Date.h"
#include "ui/View.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace hvk {

struct FutureExecutionsView {
    std::vector<Date> dates;
    double spacing = 4;

    explicit FutureExecutionsView(std::vector<Date> dates)
        : dates(std::move(dates)) {}

    /// One cell: the short weekday and the date; the same date is the same cell.
    struct DateItem {
        Date date;
        friend bool operator==(const DateItem&, const DateItem&) = default;
        AnyView body(ViewContext& cx) const;
    };

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk

template <> struct std::hash<hvk::FutureExecutionsView::DateItem> {
    std::size_t operator()(const hvk::FutureExecutionsView::DateItem& item) const noexcept {
        return std::hash<double>{}(item.date.timeIntervalSince1970());
    }
};
