/*
 * Draws one account as a row with illustration, name, IBAN and a toggle that can also show a
 * loading or a retry state. The row keeps no e-bill logic: it reads the published values of its
 * `AccountToggleViewModel` and passes both flips and retries back to it.
 */
#include "VestrelEBill/Accounts/AccountToggleItem.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

#include <memory>
#include <vector>

namespace hvk {

AnyView AccountToggleItem::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    const auto& account = *model.account;
    std::weak_ptr<AccountToggleViewModel> weak = viewModel;

    const auto name = account.displayCategory();
    std::vector<AnyView> texts{Text(name)
                                   .font(Typography::bodyStrongM())
                                   .foregroundColor(ColorAssets::typographyText())
                                   .padding(Edges::trailing, 5)
                                   .fixedSize(true, false)
                                   .accessibilityLabel(L10n::generic_account_name_voice(name))};
    // An account with no IBAN, or an empty one, shows its name alone. The separators go only into
    // the spoken label, not into the visible text.
    if (const auto iban = account.iban(); iban && !iban->empty())
        texts.push_back(Text(*iban)
                            .lineLimit(1)
                            .font(Typography::bodyRegularS())
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .accessibilityLabel(L10n::generic_iban_voice(insertingSeparator(*iban, 1, " "))));
    auto label = HStack(
        {.alignment = VAlign::center},
        {assetImage(account.illustration()),
         VStack({.alignment = HAlign::leading, .spacing = 5}, std::move(texts)).padding(Edges::vertical)});

    // The getter returns the value read in this pass, and the setter goes through the model. The
    // switch therefore moves because the model publishes its new position, not because the binding
    // stores one.
    const bool isOn = model.associatedWithEBill.value();
    const Binding<bool> toggle([isOn] { return isOn; },
                               [weak](bool value) {
                                   if (auto self = weak.lock())
                                       self->switchTo(value);
                               });
    // The second closure is the retry: it sends the current position again without flipping it,
    // whereas a flip goes through `switchTo`.
    const ReloadingToggleStyle style{model.toggleState(),
                                     [weak] {
                                         if (auto self = weak.lock())
                                             self->toggleEBillActivation();
                                     },
                                     10};
    // While a request is running the row takes no input, so a second flip cannot overtake the
    // first.
    return style.makeBody({toggle, std::move(label)})
        .disabled(model.isLoading.value())
        .accessibilityIdentifier("ebill_account_" + account.id());
}

} // namespace hvk
