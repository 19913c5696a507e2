#pragma once
// `InternationalCardUsageView`: the regions of one card with their state, each row leading to the
// region's details; `InternationalCardUsageItem` is one row's content.
#include "CardFeatures/Regions/InternationalCardUsageViewModel.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

struct InternationalCardUsageView {
    std::shared_ptr<InternationalCardUsageViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

struct InternationalCardUsageItem {
    InternationalCardUsageItemViewModel viewModel;

    AnyView body() const;
    bool operator==(const InternationalCardUsageItem&) const = default;
};

} // namespace hvk
