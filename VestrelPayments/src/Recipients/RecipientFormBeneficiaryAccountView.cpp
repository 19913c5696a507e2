// The account and reference part of the recipient form: the IBAN field (or the free account
// number of a SWIFT payment), the switch between the two, and the reference field the account
// calls for, each inside the banner that shows its error.
#include "RecipientViewParts.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Extensions/PaymentReferenceChecks.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "VestrelPayments/Recipients/RecipientFormView.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

using namespace recipient_views;
using AccountModel = RecipientFormBeneficiaryAccountViewModel;
using Tag = RecipientTextFieldTag;

// An empty reference is no error here, so the banner stays away until something is entered.
// Otherwise the normalised text must begin with RF and have at most 25 characters, the longest a
// creditor reference can be.
bool creditorReferenceInvalid(const std::string& reference) {
    if (reference.empty())
        return false;
    // Counted in characters, as the form's own check counts: a letter with an accent is one.
    const auto normalized = normalizedIban(reference);
    // The search is pinned to position 0, so an RF further in does not count: "12RF" is invalid.
    return normalized.rfind("RF", 0) != 0 || characterCount(normalized) > 25;
}

// What each section builder needs, passed by reference while body runs. The struct itself is gone
// once body returns, so callbacks must copy the pointers out of it and never capture the struct by
// reference.
struct AccountParts {
    std::shared_ptr<RecipientFormViewModel> form;
    std::shared_ptr<AccountModel> account;
    FocusState focused;
};

// Shared by the account number, IBAN and reference fields, which pass in only what differs. The
// same tag goes to the focus binding and to firstResponderIndex, so the field that has the focus
// and the field the form believes active agree.
AnyView textField(const AccountParts& parts, Binding<std::string> text, std::string label, Tag tag,
                  std::function<void()> onFocusOut, bool isValidValue, OnTextChange onTextChange,
                  const char* id) {
    auto form = parts.form;
    auto field = AnyView(CustomTextField{.text = std::move(text),
                                         .placeholder = "",
                                         .label = std::move(label),
                                         .toNextResponder = [form] { form->moveToNextField(); },
                                         .onFocusOut = std::move(onFocusOut),
                                         .onFocusIn = [form, tag] { form->firstResponderIndex = tag; },
                                         .isValidValue = isValidValue,
                                         .alwaysVisibleClearButton = false,
                                         .isBottomBorderVisible = true,
                                         .onTextChange = std::move(onTextChange)});
    // The field takes the width it is offered: a grouped IBAN needs all of it.
    return focusedField(fullWidthInput(field), parts.focused, tag)
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
        .accessibilityIdentifier(id);
}

// The account number of a SWIFT payment is free text: no check on leaving the field, no grouping
// while typing and no valid mark. Only the upper case is imposed, through the binding.
AnyView swiftAccountSection(const AccountParts& parts) {
    const auto& form = *parts.form;
    const auto accountModel = parts.account;
    const auto text = uppercased(bind(accountModel, &AccountModel::accountNumber));
    // A separator after every single character makes a screen reader spell the number: "AB12" is
    // read as "A B 1 2".
    auto field = textField(parts, text, L10n::payment_recipient_account_number(), Tag::swiftAccountNumberField,
                           [] {}, false, nullptr, "recipient_swift_account_field")
                     .accessibilityValue(insertingSeparator(accountModel->accountNumber.get(), 1, " "));
    // A new payment is told to switch to the IBAN, which the mode button below the field can do.
    // That button is not offered while a payment is edited, so the warning there has another text.
    return fieldBanner(form.isBicPartOfSepaPayment.get(),
                       form.isEditingPayment ? L10n::payment_recipient_bank_part_of_sepa_warning()
                                             : L10n::payment_recipient_switch_to_iban_warning(),
                       std::nullopt, field);
}

// Unlike the SWIFT field, this one checks the account on leaving and regroups the text on each
// edit; both go through the account model, which decides what is kept.
AnyView ibanSection(const AccountParts& parts, bool readOnly) {
    const auto& form = *parts.form;
    const auto& account = *parts.account;
    const auto accountModel = parts.account;
    const auto text = uppercased(bind(accountModel, &AccountModel::accountNumber));
    const auto spoken = insertingSeparator(account.accountNumber.get(), 1, " ");
    const bool international = form.paymentType == PaymentType::international;
    // The label speaks of an account number only when the recipient of an orange slip is being
    // updated; in all other cases it asks for an IBAN.
    const auto label = account.paymentType == PaymentType::orangePaymentSlip && account.isUpdatingRecipient
                           ? L10n::payment_wizard_recipient_account_number()
                           : L10n::generic_iban();
    // Leaving the field runs the account check with false, so it does not regroup the text. If
    // nothing but spacing differs from the last accepted account, that check returns early and
    // starts no second lookup.
    auto field =
        textField(
            parts, text, label, Tag::accountNumberField,
            [accountModel] { accountModel->accountNumberChanged(false); }, account.isAccountNumberComplete(),
            [accountModel](const std::string& current, NSRange range, const std::string& replacement,
                           bool isPaste) {
                // The field shows what it stores: upper-cased, as the binding keeps it,
                // so that the next key starts from the text the page shows.
                auto change = accountModel->accountNumberTextChange(current, range, replacement, isPaste);
                change.text = uppercasedText(change.text);
                return change;
            },
            "recipient_account_field")
            .accessibilityValue(spoken);
    // One test needs an international payment and the other a domestic one, so at most one holds.
    // With an orange slip, or no payment type, the description stays empty.
    std::optional<std::string> description;
    if (account.isSwissIbanForInternationalPayment())
        description = L10n::payment_recipient_international_iban_not_valid();
    else if (account.isForeignIbanForDomesticPayment())
        description = L10n::payment_recipient_domestic_iban_not_valid();
    // The text about missing bank details needs both noBankData and an international payment;
    // other failures are reported as an invalid IBAN. A read-only form shows neither, as nothing
    // could be corrected there.
    return fieldBanner(form.lacksBankData() && !readOnly,
                       form.noBankData.get() && international ? L10n::payment_recipient_iban_no_bank_details()
                                                              : L10n::payment_recipient_iban_not_valid(),
                       description, field);
}

AnyView accountSection(const AccountParts& parts, bool readOnly) {
    // The flag alone is not enough: if it is still set when the payment is not international, the
    // IBAN field is shown. The account model skips its IBAN checks under the same two conditions,
    // so change both places together.
    const bool swift = parts.account->isSwiftPayment.get() && parts.account->paymentType == PaymentType::international;
    // Each mode has a field of its own: a text field keeps the callbacks it was first shown with,
    // so the IBAN field's check on leaving and its focus tag would stay with the account number.
    return If(swift, swift ? swiftAccountSection(parts) : AnyView(), swift ? AnyView() : ibanSection(parts, readOnly));
}

// The label names the mode a tap leads to, not the current one: in SWIFT mode it offers the IBAN.
AnyView modeButton(const AccountParts& parts) {
    const bool swift = parts.account->isSwiftPayment.get();
    auto label =
        HStack({.alignment = VAlign::center}, {Text(swift ? L10n::payment_recipient_use_iban()
                                                          : L10n::payment_recipient_use_account_number())
                                                   .foregroundColor(ColorAssets::typographyTextSecondary())
                                                   .font(Typography::bodyMediumS()),
                                               Spacer(),
                                               assetImage("Icons/Navigation/ChevronRight/Outlined-20")
                                                   .font(Typography::bodyStrongXS())
                                                   .foregroundColor(ColorAssets::graphicsIconNeutral())})
            .padding(Edges::vertical, 10);
    // The toggle takes the form by reference; the captured pointer keeps it alive for the call.
    return Button([account = parts.account, form = parts.form] { account->toggleSwiftPayment(*form); }, label)
        .buttonStyle(PlainButtonStyle::shared())
        .accessibilityIdentifier("recipient_account_mode");
}

// Picks at most one reference field. The cases are tried in order and the first match returns, so
// a domestic account that is no QR-IBAN gets the creditor reference even if a later case would
// hold as well.
AnyView referenceSection(const AccountParts& parts) {
    const auto& form = *parts.form;
    const auto& account = *parts.account;
    const auto accountModel = parts.account;
    const auto text = uppercased(bind(accountModel, &AccountModel::reference));
    // Runs when the field loses the focus, so the reference is padded and grouped then and not
    // under the user's fingers.
    const auto format = [accountModel] { accountModel->formatReference(); };
    const auto& reference = account.reference.get();
    // Captures the locals by reference, which works because it is called only before this function
    // returns. The callbacks it hands on own their pointers.
    const auto field = [&](std::string label) {
        return textField(parts, text, std::move(label), Tag::referenceField, format, false, nullptr,
                         "recipient_reference_field");
    };
    const auto title = L10n::payment_recipient_qr_ref_not_valid();
    if (form.isDomesticNonQrIban())
        return fieldBanner(creditorReferenceInvalid(reference),
                           L10n::payment_recipient_creditor_ref_not_valid(), std::nullopt,
                           field(L10n::payment_recipient_creditor_reference()));
    // Decided by the account number alone, whatever the payment type.
    if (isQrIban(account.accountNumber.get()))
        return fieldBanner(!isValidQrReference(reference), title, std::nullopt,
                           field(L10n::payments_recipient_qr_reference()));
    if (form.isOrangeSlipWithReference())
        return fieldBanner(!isValidPaymentReference(reference), title, std::nullopt,
                           field(L10n::payment_wizard_reference_number()));
    // An account that calls for no reference still yields a view, so the row list has the same
    // length.
    return EmptyView();
}

} // namespace

// Stacks the account, the mode button and the reference, and adds the reactions that tie the
// account to the rest of the form: a fresh start on appearing, and dropping the bank lines when
// the account stops being complete.
AnyView RecipientFormBeneficiaryAccountView::body(ViewContext& cx) const {
    const bool readOnly = isReadOnly(cx.environmentValues());
    auto& form = cx.environmentObject<RecipientFormViewModel>();
    auto& account = cx.environmentObject<AccountModel>();
    const AccountParts parts{.form = cx.environmentValues().object<RecipientFormViewModel>(),
                             .account = cx.environmentValues().object<AccountModel>(),
                             .focused = cx.state<std::optional<Tag>>(std::nullopt)};

    std::vector<AnyView> rows{accountSection(parts, readOnly)};
    // Every part keeps its place, so that a part coming or going never makes the fields anew.
    const bool offersMode = !form.isEditingPayment && form.paymentType == PaymentType::international;
    // The mode can be changed only for a new international payment; a payment being edited keeps
    // the one it has.
    rows.push_back(If(offersMode, [&] { return modeButton(parts); }));
    rows.push_back(referenceSection(parts));

    // The switch between IBAN and account number eases in and out.
    auto view =
        followingRequestedField(VStack({.alignment = HAlign::leading}, std::move(rows))
                                    .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                                    .animation(Animation::easeInOut(0.3), account.isSwiftPayment.get()),
                                parts.form, parts.focused);
    return view
        .onAppear([account = parts.account] {
            // An account the form came with does not count as edited. The flag decides in
            // rejectAccountNumber whether refused text is replaced by the last accepted one, so it
            // must start as false. For a new recipient the reference is then formatted at once,
            // which can already start the bank lookup for an orange slip with a valid reference.
            account->accountNumberEdited = false;
            if (!account->isUpdatingRecipient)
                account->formatReference();
        })
        .onChange<std::string>(
            account.accountNumber.get(),
            [account = parts.account, form = parts.form](const std::string&, const std::string&) {
                // Bank lines belong to a complete account. Without this, deleting one character of
                // an IBAN would leave the former bank on display in the bank section.
                if (!account->isAccountNumberComplete())
                    form->intermediaryBank = {};
            })
        .accessibilityIdentifier("recipient_account_section");
}

} // namespace hvk
