#pragma once
// `Pillar3aSection`: the financial overview's summary of the main owner's pillar 3a: the total,
// the kinds of pillar 3a accounts and this year's deposit limit, leading to the pillar 3a
// details; while the limits load a progress header, when they failed a retry cell. Reads the
// `AssetsViewModel` of the environment and holds nothing of its own.
#include "VestrelCore/Models/RetirementLimitsResponse.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct Pillar3aSection {
    /// The header row gets half of it as top padding.
    double paddingSectionTop = 0;

    bool operator==(const Pillar3aSection&) const = default;
    AnyView body(ViewContext& cx) const;
};

/// How full the deposit bar is: paid in (nothing below 0) over the maximum, at most full; none
/// without both amounts or with a maximum of 0 or less, where a bar would measure nothing.
std::optional<double> pillar3aDepositProgress(const RetirementLimitsResponse& limits);

/// The calendar year of today, in digits: the year of the deposit limits.
std::string pillar3aCurrentYear();

} // namespace hvk
