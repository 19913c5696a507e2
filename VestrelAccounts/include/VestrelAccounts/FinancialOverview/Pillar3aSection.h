#pragma once
// `Pillar3aSection`: the financial overview's summary of the main owner's pillar 3a: the total,
// the kinds of pillar 3a accounts and this year's deposit limit, leading to the pillar 3a
// details; while the limits load a progress header, when they failed a retry cell. Reads the
// `AssetsViewModel` of the environment and holds nothing of its own.
#include "ui/View.h"

namespace hvk {

struct Pillar3aSection {
    /// The header row gets half of it as top padding.
    double paddingSectionTop = 0;

    bool operator==(const Pillar3aSection&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
