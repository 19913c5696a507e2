#pragma once
// The pillar 3a screens of the financial overview. `Pillar3aDetailsView`: the total held in
// pillar 3a, this year's deposit limit (maximum, paid in, remaining or overpaid, a bar), a
// banner once the limit is reached, and one section per pillar 3a account of the main owner with
// its linked custody accounts. `Pillar3aDetailsInfoView`: what the deposit limit means, with the
// year's maximum. Both read the `AssetsViewModel` of the environment.
#include "ui/View.h"

#include <string>

namespace hvk {

struct Pillar3aDetailsView {
    double spacing = 8;
    /// The year is the one of the day the screen is made.
    std::string title;
    std::string description;

    /// Title and description of the current year's banner.
    Pillar3aDetailsView();

    bool operator==(const Pillar3aDetailsView&) const = default;
    AnyView body(ViewContext& cx) const;
};

struct Pillar3aDetailsInfoView {
    std::string dotSign = "\u2022";
    /// Maxima below it are explained as the employees' limit, others as the 20 percent rule.
    double upperLimitOfMaximumAmount = 20000;
    double leadingSpacing = 15;
    double verticalSpacing = 20;

    bool operator==(const Pillar3aDetailsInfoView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
