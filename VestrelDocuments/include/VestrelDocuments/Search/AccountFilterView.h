#pragma once
// `AccountFilterView`: the account list of the document filter: an all-accounts row, then the
// user's accounts with documents, one section per owner. A tap moves the check mark; the list's
// own back button hands the choice to the filter and closes the list (the system back control
// is hidden, so leaving otherwise changes nothing).
#include "VestrelDocuments/Search/AccountFilterViewModel.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string_view>

namespace hvk {

struct AccountFilterView {
    /// Makes the list's view model once, when the list is first shown; the list owns it.
    std::function<std::shared_ptr<AccountFilterViewModel>()> makeViewModel;
    /// Keeps the list pushed; the back button writes false.
    Binding<bool> accountFilterViewActive;

    static constexpr std::string_view identifier = "documents_filter_accounts";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
