#include "VestrelPayments/Wizard/PaymentBeneficiaryView.h"

#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/FocusControl.h"
#include "VestrelPayments/Recipients/RecipientFormView.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "ui/Views.h"

namespace hvk {

AnyView PaymentBeneficiaryView::body(ViewContext& cx) const {
    auto& wizard = cx.environmentObject<PaymentWizardViewModel>();
    const auto wizardModel = cx.environmentValues().object<PaymentWizardViewModel>();
    auto& recipient = cx.observedObject(recipientViewModel);
    const auto& address = *recipient.recipientAddressViewModel.get();
    cx.observedObject(recipient.recipientAddressViewModel.get());
    cx.observedObject(recipient.beneficiaryAccountViewModel.get());
    const auto name = address.recipientName();
    const auto& accountNumber = recipient.beneficiaryAccountViewModel.get()->accountNumber.get();

    auto label = HStack({.alignment = VAlign::center},
                        {assetImage("Illustrations/Assets/Recipient/48x48"),
                         VStack({.alignment = HAlign::leading, .spacing = 2},
                                {Text(name).foregroundColor(ColorAssets::typographyText()),
                                 Text(accountNumber)
                                     .foregroundColor(ColorAssets::typographyTextSecondary())
                                     .font(Typography::bodyRegularS())}),
                         Spacer()})
                     .accessibilityElement(AccessibilityChildBehavior::ignore)
                     .accessibilityLabel(L10n::payment_recipient_label())
                     .accessibilityValue(
                         L10n::payment_wizard_name_account_number_voice(name, insertingSeparator(accountNumber, 1, " ")));
    auto link = NavigationLink(label, [recipient = recipientViewModel] {
        return drillDownContext(AnyView(RecipientFormView{recipient}), DrillDownContext::details);
    });
    // The recipient is the wizard's own from the moment the row shows, so that the form pushed
    // from here is built without its use button and without the hand-over of a scanned bill to
    // a new wizard, which the bank's answer about the bill's recipient would start at once.
    return focusControl(
               link, [wizardModel] { wizardModel->resetConfirmationState(); },
               wizard.hasPaymentConfirmationError)
        .onAppear([recipient = recipientViewModel] { recipient->isUpdatingRecipient = true; })
        .accessibilityIdentifier("payment_wizard_recipient_row");
}

} // namespace hvk
