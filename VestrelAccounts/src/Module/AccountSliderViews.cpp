/*
 * Makes the slider view and its editor for a contract. Each view gets a factory that owns a copy
 * of the contract id, so it can run after the caller's string is gone.
 */
#include "VestrelAccounts/Module/AccountSliderViews.h"

#include <memory>

namespace hvk::accounts_module {

AccountSliderView accountSliderView(const std::string& contractId) {
    return AccountSliderView{.makeViewModel = [contractId] { return std::make_shared<AccountSliderViewModel>(contractId); },
                             .errorCellHeight = 120};
}

AccountSliderEditorView accountSliderEditorView(const std::string& contractId) {
    return AccountSliderEditorView{
        .makeViewModel = [contractId] { return std::make_shared<AccountSliderEditorViewModel>(contractId); }};
}

} // namespace hvk::accounts_module
