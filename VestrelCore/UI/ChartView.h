#pragma once
// `ChartView`: the line chart of a `ChartViewModel` over time, with the translucent area under
// the line, an optional second line, axis labels that follow the period and the spread of the
// dates, the touched point with its date and value, and loading, error and empty states.
#include "VestrelCore/Models/ChartPeriod.h"
#include "VestrelCore/UI/ChartViewModel.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace hvk {

struct ChartView {
    /// Kept from the first rendering on; a later model for the same view is not taken.
    std::shared_ptr<ChartViewModel> viewModel;
    Binding<ChartPeriod> selectedChartPeriod;

    ChartView(std::shared_ptr<ChartViewModel> viewModel, Binding<ChartPeriod> selectedChartPeriod)
        : viewModel(std::move(viewModel))
        , selectedChartPeriod(std::move(selectedChartPeriod)) {}

    AnyView body(ViewContext& cx) const;
};

namespace chart {
/// Which date template labels the x axis of `model`'s points ("MMM", "MMMd", "MMMyyyy", "yyyy",
/// "dMMMyyyy").
std::string xAxisDateTemplate(const ChartViewModel& model);
/// The y axis label of a plotted value.
std::string yAxisLabel(double plotted, bool isRelative);
/// The value box's value: a percentage as it is, or an amount in CHF.
std::string valueText(const Decimal& value, bool isRelative);
/// The value box's date: day, abbreviated month and year, as `dayMonthYearText` writes it.
std::string dateText(Date date);
} // namespace chart

} // namespace hvk
