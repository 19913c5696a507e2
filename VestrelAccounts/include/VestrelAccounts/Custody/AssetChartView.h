#pragma once
// `AssetChartView`: the course of an asset's value over one period: a line over a filled area,
// the touched point with its date and value, axis labels that follow the period and the spread of
// the dates, a muted band below the zero line, and the loading, error and empty states. It draws
// what its model holds and loads nothing itself but the model's own retry.
#include "VestrelCore/Models/ChartPeriod.h"
#include "VestrelCore/UI/ChartViewModel.h"
#include "foundation/Decimal.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct AssetChartView {
    /// Made by the creator; the view observes it and keeps no other handle.
    std::shared_ptr<ChartViewModel> viewModel;
    /// The period the user chose; only read.
    Binding<ChartPeriod> selectedChartPeriod;
    /// The currency of the values, for the touched point's amount; none: the bare number.
    std::optional<std::string> currency = std::nullopt;

    AnyView body(ViewContext& cx) const;

    /// The touched point's value: a percentage as it stands (5 is 5 %) or an amount.
    static std::string valueText(const Decimal& value, bool isRelative,
                                 const std::optional<std::string>& currency);
    /// The date fields of the x axis's labels ("MMM", "MMMd", "d", "MMMyyyy", "dMMMyyyy", "yyyy"),
    /// chosen by the model's period and by how its dates spread over months and years.
    static std::string xAxisDateTemplate(const ChartViewModel& model);
    /// Identifies the block's chart and its parts in the page.
    static constexpr const char* identifier = "asset_chart";
};

} // namespace hvk
