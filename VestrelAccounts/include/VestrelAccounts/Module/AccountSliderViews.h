#pragma once
// The screens the module answers "//accounts/slider" and "//accounts/edit" with, made for a
// contract id.
#include "VestrelAccounts/Slider/AccountSliderEditorView.h"
#include "VestrelAccounts/Slider/AccountSliderView.h"

#include <string>

namespace hvk::accounts_module {

/// The slider of the contract, its error page 120 points high.
AccountSliderView accountSliderView(const std::string& contractId);
/// The editor of the contract's slider selection, with a new view model.
AccountSliderEditorView accountSliderEditorView(const std::string& contractId);

} // namespace hvk::accounts_module
