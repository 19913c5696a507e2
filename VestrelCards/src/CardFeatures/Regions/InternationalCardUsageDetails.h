#pragma once
// `InternationalCardUsageDetails`: the screen that allows, limits to a period or blocks the use
// of a card in one region, with the region's countries one tap away (`CountryList`).
#include "CardFeatures/Regions/InternationalCardUsageDetailsViewModel.h"
#include "ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk {

struct InternationalCardUsageDetails {
    std::shared_ptr<InternationalCardUsageDetailsViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

struct CountryList {
    std::vector<std::string> countries;

    AnyView body() const;
};

/// The countries in ascending order of their characters' code points, not by the locale.
std::vector<std::string> sortedCountries(const std::optional<std::vector<std::string>>& countries);

} // namespace hvk
