#pragma once
// `AdditionalAccountDetailsView`: the account data the details screen has no room for (category,
// IBAN or number, owner, QR-IBAN) and the account's conditions: interest rates and withdrawal
// limits, or an error row with a retry. The category row opens the category picker.
#include "VestrelAccounts/Details/AdditionalAccountDetailsViewModel.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct AdditionalAccountDetailsView {
    std::function<std::shared_ptr<AdditionalAccountDetailsViewModel>()> makeViewModel;
    /// The account's category text as the account details screen shows it.
    Binding<std::optional<std::string>> selectedCategory;

    AdditionalAccountDetailsView(
        std::function<std::shared_ptr<AdditionalAccountDetailsViewModel>()> makeViewModel,
        Binding<std::optional<std::string>> selectedCategory)
        : makeViewModel(std::move(makeViewModel))
        , selectedCategory(std::move(selectedCategory)) {}

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
