#pragma once
// What a pending session is about: one row per (label, value) pair, in order, the labels in a
// column of their own; labels and values are shown as given.
#include "ui/View.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk {

struct SigningInfoRowsView {
    std::vector<std::pair<std::string, std::string>> signingInfo;

    static constexpr double labelWidth = 82;

    AnyView body() const;
    friend bool operator==(const SigningInfoRowsView&, const SigningInfoRowsView&) = default;
};

} // namespace hvk
