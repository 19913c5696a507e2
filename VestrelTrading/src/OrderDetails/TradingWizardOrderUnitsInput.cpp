/*
 * Builds the quantity part of the order wizard: a labelled number field, then optional rows for
 * denomination, total stock and scheduled stock, all wrapped in a warning banner. The order kind,
 * calculation type and currency switch in the shared model decide which model value the field
 * edits and which rows appear. Each pass reads the model directly, while edits, parse problems and
 * focus come back through callbacks that hold it weakly. Those callbacks write published model
 * values, and the next pass reads them again.
 */
#include "VestrelTrading/OrderDetails/TradingWizardOrderUnitsInput.h"

#include "OrderDetails/OrderDetailsViewParts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/DecimalField.h"
#include "VestrelCore/UI/FocusControl.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "VestrelTrading/OrderDetails/TradingWizardOrderDetailsViewModel.h"
#include "VestrelTrading/OrderDetails/TradingWizardOrderScheduledStockView.h"
#include "ui/Views.h"

#include <memory>
#include <string>
#include <utility>

namespace hvk {

namespace {

using UnitsInputModel = TradingWizardOrderDetailsViewModel;

// The member pointer lets one binding serve either unitsQuantity or equivalentAmount. Once the
// model is gone, reads give an empty optional and writes are dropped, so a field that outlives the
// model does no harm to it.
Binding<std::optional<Decimal>>
unitsInputQuantityBinding(const std::weak_ptr<UnitsInputModel>& weak,
                          Published<std::optional<Decimal>> UnitsInputModel::*member) {
    return Binding<std::optional<Decimal>>(
        [weak, member]() -> std::optional<Decimal> {
            auto self = weak.lock();
            return self ? ((*self).*member).value() : std::nullopt;
        },
        [weak, member](std::optional<Decimal> value) {
            if (auto self = weak.lock())
                (*self).*member = std::move(value);
        });
}

// Passing an empty problem clears the stored one, which takes away this reason for showing the
// banner in body().
void unitsInputSetUnreadable(const std::weak_ptr<UnitsInputModel>& weak,
                             std::optional<NumberProblem> problem) {
    if (auto self = weak.lock())
        self->quantityTextProblem = problem;
}

// The flag set here is what the number field receives as inFocus when the row is built again.
void unitsInputSetFocused(const std::weak_ptr<UnitsInputModel>& weak) {
    if (auto self = weak.lock())
        self->inputFocused = true;
}

AnyView unitsInputSecondaryText(const std::string& text) {
    return Text(text)
        .font(Typography::bodyRegularS())
        .foregroundColor(ColorAssets::typographyTextSecondary())
        .accessibilityLabel(text);
}

AnyView unitsInputAmountInSecurityCurrency(const Decimal& value, const std::string& currency) {
    return AnyView(AmountView(value, currency, false, false, false, false, ColorAssets::semanticNegative500(),
                              ColorAssets::typographyText()));
}

// The field, the text after it, and the field's identity: a new identity makes a new field (and
// formatter) from the quantity of that moment.
struct UnitsInputField {
    // Points at the model value the field reads and writes, so switching between units and
    // currency never copies one quantity over the other here.
    Published<std::optional<Decimal>> UnitsInputModel::*quantity;
    // True in one case: a sell order entered in units with sellAllUnits set.
    bool textValueEnabled;
    // Must differ between states that need a fresh field. Going from "units-part" to "units-all",
    // for example, rebuilds it, so it starts from the quantity the model holds then.
    std::string identity;
    std::string trailingText;
};

// The currency switch is tested first and wins over the order kind. A sell order with the switch
// on therefore edits equivalentAmount under the identity "amount", whatever sellAllUnits says;
// with the switch off it edits unitsQuantity as "units-all" or "units-part", and other kinds use
// "units".
UnitsInputField unitsInputField(const UnitsInputModel& model) {
    const bool percent = model.calculationType() == CalculationType::PERCENT;
    const bool sell = model.orderKind == OrderKind::sell;
    // PERCENT takes the security's currency, other types that of the selected trading place. With
    // no place selected the text stays empty and the row leaves it out.
    if (model.valueInCurrencySelected.value()) {
        std::string currency;
        if (percent)
            currency = model.securityCurrency();
        else if (const auto& place = model.selectedTradingPlace.value())
            currency = place->tradingCurrency;
        return {&UnitsInputModel::equivalentAmount, false, "amount", std::move(currency)};
    }
    // In units mode a PERCENT quantity still carries the security's currency after the field; a
    // plain count carries nothing.
    std::string after = percent ? model.securityCurrency() : std::string();
    if (sell) {
        const bool all = model.sellAllUnits.value();
        return {&UnitsInputModel::unitsQuantity, all, all ? "units-all" : "units-part", std::move(after)};
    }
    return {&UnitsInputModel::unitsQuantity, false, "units", std::move(after)};
}

AnyView unitsInputQuantityRow(const UnitsInputModel& model, const std::weak_ptr<UnitsInputModel>& weak,
                              double fieldWidth) {
    const auto field = unitsInputField(model);
    std::vector<AnyView> row{Text(model.quantityLabelText())
                                 .font(Typography::bodyRegularM())
                                 .foregroundColor(ColorAssets::typographyText())
                                 .accessibilityIdentifier("trading_wizard_quantity_label"),
                             Spacer()};
    // Without a number of decimal places the field is left out and just the label and any trailing
    // text remain. A present value of 0 still creates the field, limited to whole numbers.
    if (const auto places = model.quantityAllowedDecimalPlaces()) {
        // No minimum or maximum is set on the field itself; the limits given here are the decimal
        // places and stockUnitsMaxDigitsNumber. Warnings about the value come from model flags
        // read in body().
        DecimalField decimalField{.amount = unitsInputQuantityBinding(weak, field.quantity),
                                  .minimumDecimalPlaces = 0,
                                  .maximumDecimalPlaces = static_cast<int>(*places),
                                  .minValue = std::nullopt,
                                  .maxValue = std::nullopt,
                                  .maxNumberOfDigits = UnitsInputModel::stockUnitsMaxDigitsNumber,
                                  .onEditingChanged = nullptr,
                                  .onCommit = nullptr,
                                  .keyboardType = KeyboardType::decimalPad,
                                  .textValueEnabled = field.textValueEnabled,
                                  .inFocus = model.inputFocused.value(),
                                  // "-5" or "1e3" stays as typed with the banner, never becomes 5 or 13.
                                  .onUnreadableText = [weak](std::optional<NumberProblem> problem) {
                                      unitsInputSetUnreadable(weak, problem);
                                  }};
        // Untitled beside the row's text: the reader calls the field by it.
        row.push_back(
            order_details_views::trailingTextFields(
                textFieldAccessibilityLabel(AnyView(std::move(decimalField)), model.quantityLabelText()))
                .frame(FrameSpec{.maxWidth = fieldWidth, .alignment = Alignment::trailing})
                .accessibilityIdentifier("trading_wizard_quantity_field")
                .id(field.identity));
    }
    if (!field.trailingText.empty())
        row.push_back(unitsInputSecondaryText(field.trailingText)
                          .accessibilityIdentifier("trading_wizard_quantity_currency"));
    return HStack({.alignment = VAlign::center}, std::move(row));
}

// Gives no row when the type is AMOUNT and the value is entered in currency, or when the security
// details or their denomination are absent. With PERCENT the row stays in currency mode too,
// because the denomination is then itself shown as money.
std::optional<AnyView> unitsInputDenominationRow(const UnitsInputModel& model) {
    const bool percent = model.calculationType() == CalculationType::PERCENT;
    if (model.calculationType() == CalculationType::AMOUNT && model.valueInCurrencySelected.value())
        return std::nullopt;
    // Both levels are optional, so the details are checked before the denomination inside them is
    // read; the dereferences below rely on this return.
    const auto& details = model.securityDetails.value();
    if (!details || !details->denomination)
        return std::nullopt;
    AnyView value = percent
                        ? unitsInputAmountInSecurityCurrency(*details->denomination, model.securityCurrency())
                        : Text(stringValue(*details->denomination));
    return HStack({.alignment = VAlign::center},
                  {Text(L10n::trading_wizard_denomination_text()), Spacer(),
                   value.accessibilityIdentifier("trading_wizard_denomination_value")})
        .font(Typography::bodyRegularS())
        .foregroundColor(ColorAssets::typographyTextSecondary())
        .accessibilityElement(AccessibilityChildBehavior::combine)
        .padding(Edges::bottom, 2)
        .accessibilityIdentifier("trading_wizard_denomination");
}

// Shown when the model allows stock counts. The error flag is tested before the count is read, so
// a failed state shows "-" in place of a number that could be taken for a real holding.
std::optional<AnyView> unitsInputTotalStockRow(const UnitsInputModel& model) {
    if (!model.showStockCounts())
        return std::nullopt;
    AnyView value;
    if (model.showStockErrorBanner.value())
        value = Text("-")
                    .font(Typography::bodyRegularS())
                    .foregroundColor(ColorAssets::typographyTextSecondary());
    else if (model.calculationType() == CalculationType::PERCENT)
        value = unitsInputAmountInSecurityCurrency(model.allUnitsCount.value(), model.securityCurrency())
                    .font(Typography::bodyRegularS());
    else
        value = Text(stringValue(model.allUnitsCount.value()))
                    .font(Typography::bodyRegularS())
                    .foregroundColor(ColorAssets::typographyTextSecondary());
    return HStack({.alignment = VAlign::center},
                  {unitsInputSecondaryText(L10n::trading_wizard_total_stock_text()), Spacer(),
                   value.accessibilityIdentifier("trading_wizard_total_stock_value")})
        .padding(Edges::bottom, 2)
        .accessibilityIdentifier("trading_wizard_total_stock");
}

} // namespace

AnyView TradingWizardOrderUnitsInput::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<UnitsInputModel>();
    // The reference above serves this pass; the weak handle goes into callbacks that can run
    // later, so the view's closures do not keep the model alive.
    const std::weak_ptr<UnitsInputModel> weak = cx.environmentValues().object<UnitsInputModel>();

    std::vector<AnyView> content{unitsInputQuantityRow(model, weak, stockUnitsTextFieldWidth)};
    // A buy order always reaches the extra rows, while a sell order reaches them when entered in
    // units. Selling by currency therefore leaves the quantity row alone.
    if (model.orderKind == OrderKind::buy || !model.valueInCurrencySelected.value()) {
        if (auto denomination = unitsInputDenominationRow(model))
            content.push_back(std::move(*denomination));
        // The scheduled row is added even if the total row declines to appear, because it decides
        // for itself and stays empty for a zero count. Both still depend on showStockSection.
        if (model.showStockSection.value()) {
            if (auto total = unitsInputTotalStockRow(model))
                content.push_back(std::move(*total));
            content.push_back(AnyView(TradingWizardOrderScheduledStockView{}));
        }
    }
    // The focus wrapper covers the whole padded stack, extra rows included, and its action asks
    // for focus through the model and not through the field directly.
    auto stack = focusControl(
        order_details_views::fullRowWidth(VStack({.alignment = HAlign::leading}, std::move(content)))
            .padding(Edges::horizontal, horizontalSpacing),
        [weak] { unitsInputSetFocused(weak); });

    // Any one of the three conditions is enough: an invalid amount, the denomination-multiple
    // warning, or text that could not be read as a number. Clearing one leaves the banner up while
    // another holds.
    const bool presented = model.showInvalidAmountBanner.value() ||
                           model.isQuantityMultipleDenominationWarning.value() ||
                           model.quantityTextProblem.value().has_value();
    // The input rows are the banner's content, not a sibling of it. The constant binding means the
    // banner cannot change its own state; it goes when the model conditions are false in a later
    // pass. The stack is captured by value because the content closure may run after this function
    // returns.
    return order_details_views::fullRowWidth(
        AnyView(StatusBanner{.kind = status_banner::Warning{false},
                             .title = model.quantityErrorText(),
                             .description = std::nullopt,
                             .bullets = {},
                             .useSystemPadding = true,
                             .horizontalPadding = 20,
                             .verticalPadding = 5,
                             .changeContentFont = true,
                             .keepContentOnDismiss = true,
                             .isPresented = Binding<bool>::constant(presented),
                             .onDismiss = nullptr,
                             .content = [stack] { return stack; }})
            .accessibilityIdentifier("trading_wizard_units_input"));
}

} // namespace hvk
