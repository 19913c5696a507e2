#pragma once
// The CrontoSign activation: the introduction that opens the web login, the pages of its failures
// and, once a code came back, the confirmation that submits it.
#include "VestrelOneApp/CrontoSign/CrontoSignActivationViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include "ui/StateObjectFactory.h"

namespace hvk {

struct CrontoSignActivationView {
    /// Makes the view model on first show; tests and previews hand in their own.
    std::function<std::shared_ptr<CrontoSignActivationViewModel>()> makeViewModel = [] {
        return CrontoSignActivationViewModel::make();
    };
    /// The confirmation's view model for a code.
    std::function<std::shared_ptr<CrontoSignActivationSuccessViewModel>(const std::string&)> makeSuccessViewModel =
        [](const std::string& code) { return CrontoSignActivationSuccessViewModel::make(code); };

    AnyView body(ViewContext& cx) const;
};

struct CrontoSignActivationSuccessView {
    StateObjectFactory<CrontoSignActivationSuccessViewModel> makeViewModel;

    bool operator==(const CrontoSignActivationSuccessView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
