#pragma once
// One account's alert screen: the messages (save and load failures, no channel switched on, an
// alias that is an account number, an alias still needed), the alias field, and the account's
// alert sections. It observes the view model the route made and reloads each time it appears.
#include "VestrelAppSettings/Alerts/AccountEventsViewModel.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

struct AccountEventsView {
    /// Kept from the first showing on; a model given to a later build of the same screen is dropped.
    std::shared_ptr<AccountEventsViewModel> viewModel;

    explicit AccountEventsView(std::shared_ptr<AccountEventsViewModel> viewModel)
        : viewModel(std::move(viewModel)) {}

    static constexpr const char* identifier = "account_events";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
