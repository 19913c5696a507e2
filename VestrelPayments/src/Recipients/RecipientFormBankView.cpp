// The bank part of the recipient form: the BIC of an international SWIFT payment, with the
// lookup's error around it, and the bank lines the lookup found.
#include "RecipientViewParts.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/ListRows.h"
#include "VestrelPayments/Recipients/RecipientFormView.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"
#include "ui/Views.h"

namespace hvk {

namespace {

using namespace recipient_views;
using Tag = RecipientTextFieldTag;

// A BIC has 8 or 11 characters, so the longer form sets the limit of the field's binding.
constexpr std::size_t bicMaximumLength = 11;

// Puts a space before a line only once some text is there: {"Bank", "Zürich"} gives "Bank Zürich",
// and no lines give an empty string. An empty line in the middle still adds its space.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : " ") + line;
    return text;
}

} // namespace

AnyView RecipientFormBankView::body(ViewContext& cx) const {
    const bool readOnly = isReadOnly(cx.environmentValues());
    auto& model = cx.environmentObject<RecipientFormViewModel>();
    // The callbacks below copy this pointer, since they run after body has returned; the reference
    // above serves only the reads made here.
    const auto form = cx.environmentValues().object<RecipientFormViewModel>();
    const auto focused = cx.state<std::optional<Tag>>(std::nullopt);

    std::vector<AnyView> rows;
    // A read-only form leaves out a BIC field with nothing in it; a form open for input shows it
    // empty, ready to be filled.
    const bool offersBic = model.isInternationalSwiftPayment() && (!readOnly || !model.bic.get().empty());
    AnyView bicRow;
    if (offersBic) {
        auto field = AnyView(CustomTextField{
            .text = uppercased(maxLength(bind(form, &RecipientFormViewModel::bic), bicMaximumLength)),
            .placeholder = "",
            .label = L10n::payment_recipient_bic_swift_code(),
            .toNextResponder = [form] { form->moveToNextField(); },
            .onFocusOut = [] {},
            .onFocusIn = [form] { form->firstResponderIndex = Tag::swiftBICField; },
            .isValidValue = false,
            .alwaysVisibleClearButton = false,
            .isBottomBorderVisible = true});
        // Two levels can be absent: no error at all, or an error without a detail. Both end as
        // std::nullopt for the banner's text, and only the first hides the error.
        const auto& error = model.bicSwiftError.get();
        bicRow = fieldBanner(
            error.has_value(), error ? error->detail : std::nullopt, std::nullopt,
            focusedField(field, focused, Tag::swiftBICField).accessibilityIdentifier("recipient_bic_field"));
    }
    // A row is pushed even when no BIC is offered, so the bank lines stay second in the stack.
    rows.push_back(If(offersBic, bicRow));
    const auto& lines = model.intermediaryBank.get();
    // A screen reader gets the lines as one element with one label, instead of one stop for each
    // line.
    rows.push_back(
        If(!lines.empty(), AnyView(MultilineAddress{lines})
                               .foregroundColor(ColorAssets::typographyTextSecondary())
                               .font(Typography::bodyMediumM())
                               .accessibilityElement(AccessibilityChildBehavior::combine)
                               .accessibilityLabel(L10n::generic_bank_information_voice(joined(lines)))
                               .accessibilityIdentifier("recipient_bank_lines")));
    return followingRequestedField(VStack({.alignment = HAlign::leading}, std::move(rows)), form, focused)
        .accessibilityIdentifier("recipient_bank_section");
}

} // namespace hvk
