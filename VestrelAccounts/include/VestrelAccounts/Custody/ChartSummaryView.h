#pragma once
// `ChartSummaryView`: the rows under an asset chart: the start of the series, and with the
// performance figures the valuation, the invested capital and the unrealized profit (with its
// information link). A row whose answer is absent takes no space. From `stackedFrom` on, each
// label stands above its value.
#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelAccounts/Models/CustodyPerformance.h"
#include "ui/Environment.h"
#include "ui/View.h"

#include <optional>

namespace hvk {

struct ChartSummaryView {
    std::optional<AssetTrendsResponse> assetTrendsResponse;
    std::optional<PerformanceResponse> performanceResponse;

    bool operator==(const ChartSummaryView&) const = default;
    AnyView body(ViewContext& cx) const;

    static constexpr const char* identifier = "chart_summary";
    /// The text size from which labels stand above their values.
    static constexpr DynamicTypeSize stackedFrom = DynamicTypeSize::xxLarge;
};

} // namespace hvk
