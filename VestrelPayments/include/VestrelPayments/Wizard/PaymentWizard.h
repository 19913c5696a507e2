#pragma once
// `PaymentWizard`: the screen on which a payment or standing order is entered, changed or
// approved. It lays out the form of its view model as one list (banners, accounts, amount,
// execution, notes, further options, submit) and reads every decision from the view model;
// payment kinds the wizard does not handle get the feature-not-available screen instead.
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

class PaymentWizardViewModel;

struct PaymentWizard {
    /// Builds the view model once, when the screen first needs it.
    std::function<std::shared_ptr<PaymentWizardViewModel>()> makeViewModel;

    static constexpr const char* statusBannerGroupID = "statusBannerGroup";
    static constexpr const char* furtherOptionsID = "furtherOptionsSection";

    /// The page of further options: advices, wage payment and the instruction to the bank.
    struct AdditionalSettingsView {
        std::shared_ptr<PaymentWizardViewModel> viewModel;

        AnyView body(ViewContext& cx) const;
    };

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
