#pragma once
// `MultiAccountSettingsView`: the accounts that can be linked to a card, below an explanation.
#include "CardFeatures/LinkedAccounts/MultiAccountSettingsViewModel.h"
#include "VestrelCore/UI/ListRows.h"
#include "ui/View.h"

#include <memory>
#include <vector>

namespace hvk {

struct MultiAccountSettingsView {
    std::shared_ptr<MultiAccountSettingsViewModel> viewModel;
    std::vector<MultilineContent::Item> header;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
