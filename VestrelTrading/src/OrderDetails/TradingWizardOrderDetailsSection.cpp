/*
 * Draws the order details form of a trading wizard: trading place, quantity, sell-all switch,
 * limit type with its limits, and validity. The body takes the model from the view environment,
 * shows nothing but an error banner after a failed load, and otherwise collects rows built by the
 * free functions above it. Those functions read the model to lay out a row and give a weak pointer
 * to the bindings and callbacks the row keeps. A user's change travels through such a binding into
 * a published field of the model, whose reactions check it and adjust the fields that depend on
 * it. No form state is stored here.
 */
#include "VestrelTrading/OrderDetails/TradingWizardOrderDetailsSection.h"

#include "OrderDetails/OrderDetailsViewParts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/NumberReading.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CustomDatePicker.h"
#include "VestrelCore/UI/DecimalField.h"
#include "VestrelCore/UI/FocusControl.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "VestrelTrading/OrderDetails/TradingPlacePickerView.h"
#include "VestrelTrading/OrderDetails/TradingWizardOrderDetailsViewModel.h"
#include "VestrelTrading/OrderDetails/TradingWizardOrderScheduledStockView.h"
#include "VestrelTrading/OrderDetails/TradingWizardOrderUnitsInput.h"
#include "ui/Menu.h"
#include "ui/Views.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using DetailsSectionModel = TradingWizardOrderDetailsViewModel;
using WeakDetailsSectionModel = std::weak_ptr<DetailsSectionModel>;

// Ties a control to one published field of the model, named by a member pointer, so a row needs no
// getter and setter of its own. The binding holds the model weakly and may therefore outlive it: a
// read then gives the fallback and a write is dropped.
template <class T>
Binding<T> detailsSectionBinding(const WeakDetailsSectionModel& weak,
                                 Published<T> DetailsSectionModel::*member, T fallback) {
    return Binding<T>(
        [weak, member, fallback] {
            // The lock keeps the model alive for the length of this read, so the field cannot
            // vanish between the check and the access.
            auto self = weak.lock();
            return self ? ((*self).*member).value() : fallback;
        },
        [weak, member](T value) {
            // The assignment goes through the published field, so the reaction the model installed
            // for it runs just as it does for a change made by the model itself.
            if (auto self = weak.lock())
                (*self).*member = std::move(value);
        });
}

// Gives rows a callback that raises inputFocused on the model. It does nothing once the model is
// gone, so a focus event that arrives late is harmless.
std::function<void()> detailsSectionFocus(const WeakDetailsSectionModel& weak) {
    return [weak] {
        if (auto self = weak.lock())
            self->inputFocused = true;
    };
}

// Picks one banner for whatever failed to load. Trading places come first: if both the places and
// the limit types failed, only the message about the places appears. Failed security details share
// the text of the limit types.
AnyView detailsSectionLoadErrorBanner(const DetailsSectionModel& model) {
    std::string title;
    std::string html;
    if (model.showTradingPlacesErrorBanner.value()) {
        title = L10n::trading_wizard_trading_places_not_available_text();
        html = L10n::trading_wizard_trading_place_text();
    } else if (model.showRateLimitsErrorBanner.value() || model.showSecurityDetailsErrorBanner.value()) {
        title = L10n::trading_wizard_limit_types_not_available_text();
        html = L10n::trading_wizard_limit_type_text();
    } else {
        // Only the empty list of places is left: the section stays empty.
        return EmptyView();
    }
    // The presentation is bound to a constant true instead of a flag of the model, so the banner
    // stands for as long as hasLoadingError() keeps the body on this branch.
    return AnyView(StatusBanner::initWithHtmlContent(status_banner::Warning{false}, title, {}, html, false,
                                                     true, Binding<bool>::constant(true), 20, 5))
        .accessibilityIdentifier("trading_wizard_load_error");
}

// Shows the chosen place as two lines, code above currency, and links to the picker that changes
// it. Without a chosen place both labels stay and their values are left out.
AnyView detailsSectionTradingPlaceRow(const DetailsSectionModel& model, const WeakDetailsSectionModel& weak,
                                      double verticalSpacing) {
    const auto& place = model.selectedTradingPlace.value();
    const std::string code = place ? place->tradingPlaceCode : std::string();
    const std::string currency = place ? place->tradingCurrency : std::string();
    // Shared by both lines so that they differ only in font, label colour and identifier; the
    // value takes the secondary colour in both.
    auto line = [](const std::string& label, const std::string& value, const Font& font,
                   const Color& labelColor, const char* valueId) {
        std::vector<AnyView> parts{
            Text(label).font(font).foregroundColor(labelColor).accessibilityLabel(label), Spacer()};
        // An empty value adds no text at all, so no blank element with an identifier and an empty
        // accessibility label is left in the row.
        if (!value.empty())
            parts.push_back(Text(value)
                                .font(font)
                                .foregroundColor(ColorAssets::typographyTextSecondary())
                                .accessibilityLabel(value)
                                .accessibilityIdentifier(valueId));
        return HStack(std::move(parts));
    };
    auto label =
        VStack({.alignment = HAlign::leading, .spacing = 3},
               {line(L10n::trading_wizard_trading_place_text(), code, Typography::bodyRegularM(),
                     ColorAssets::typographyText(), "trading_wizard_trading_place_code"),
                line(L10n::trading_wizard_trading_currency_text(), currency, Typography::bodyRegularS(),
                     ColorAssets::typographyTextSecondary(), "trading_wizard_trading_place_currency")})
            .padding(Edges::vertical, verticalSpacing);
    // The destination is a closure that captures just the weak pointer; the selection binding and
    // the picker's model are made when it is called, not while this row is laid out.
    return NavigationLink(std::move(label),
                          [weak] {
                              // Choosing a place writes selectedTradingPlace directly, and the
                              // reactions in the model then renew the validity date, the rate and
                              // the stock counts.
                              Binding<std::optional<TradingPlace>> selection =
                                  detailsSectionBinding(weak, &DetailsSectionModel::selectedTradingPlace,
                                                        std::optional<TradingPlace>());
                              // The list of the moment the picker first shows.
                              StateObjectFactory<TradingPlacePickerViewModel> make = [weak] {
                                  // If the model has gone by the time the picker is made, it gets
                                  // an empty list instead of a dangling reference.
                                  auto self = weak.lock();
                                  return std::make_shared<TradingPlacePickerViewModel>(
                                      self ? self->tradingPlaces.peek() : std::vector<TradingPlace>());
                              };
                              return AnyView(TradingPlacePicker{std::move(make), std::move(selection)});
                          })
        .accessibilityIdentifier("trading_wizard_trading_place");
}

// Lets the user enter the order as a currency value or as a number of units. The choice is a plain
// bool: true stands for the value, false for the units.
AnyView detailsSectionQuantityKindPicker(const DetailsSectionModel& model,
                                         const WeakDetailsSectionModel& weak) {
    // The currency only completes the first label. It is empty while the details are absent or
    // name no default currency, and the picker still works then.
    const auto& details = model.securityDetails.value();
    const std::string currency =
        details && details->defaultTradingCurrencyId ? *details->defaultTradingCurrencyId : std::string();
    // Each write reaches valueInCurrencySelectedChanged() in the model, which drops the messages
    // belonging to the former kind of entry.
    return Picker(std::string(),
                  detailsSectionBinding(weak, &DetailsSectionModel::valueInCurrencySelected, false),
                  std::vector<PickerItem<bool>>{
                      {true, L10n::trading_module_stock_market_orders_details_value_in_text(currency)},
                      {false, L10n::trading_module_stock_market_orders_details_quantity_text()}})
        .pickerStyle(PickerStyle::segmented)
        .tint(ColorAssets::typographyTextSecondary())
        .padding(Edges::vertical, 5)
        .accessibilityIdentifier("trading_wizard_quantity_kind");
}

AnyView detailsSectionSellAll(const DetailsSectionModel& model, const WeakDetailsSectionModel& weak) {
    // The switch toggles whatever it reports; turned off, it also empties the quantity.
    Binding<bool> sellAll(
        [weak] {
            auto self = weak.lock();
            return self && self->sellAllUnits.value();
        },
        [weak](bool) {
            // The bool passed in is ignored, so the new state depends only on what the model holds
            // at this moment.
            auto self = weak.lock();
            if (!self)
                return;
            // Turning the switch on makes the model's reaction copy the stock count into the
            // quantity. With 12 units held, unitsQuantity becomes 12, and its own reaction
            // compares 12 with 12 and leaves the switch on.
            self->sellAllUnits = !self->sellAllUnits.peek();
            // Reads the flag again after the flip. Only the off state clears the quantity; doing
            // so when turned on would wipe the amount the reaction has just filled in.
            if (!self->sellAllUnits.peek())
                self->unitsQuantity = std::nullopt;
        });
    // Disabled while the stock count could not be loaded: the model sets the count to zero then,
    // and selling everything would enter a quantity of 0.
    auto toggle = Toggle(sellAll, Text(model.sellAllUnitsText())
                                      .font(Typography::bodyRegularM())
                                      .foregroundColor(ColorAssets::typographyText()))
                      .toggleStyle(ToggleStyle::switch_)
                      .tint(ColorAssets::standardMain500())
                      .disabled(model.showStockErrorBanner.value())
                      .accessibilityIdentifier("trading_wizard_sell_all");
    using order_details_views::fullRowWidth;
    // The scheduled stock view sits under the switch in the same column, so both share one focus
    // handler and count as one row of the form.
    return fullRowWidth(
        focusControl(fullRowWidth(VStack({.alignment = HAlign::leading},
                                         {HStack({toggle}), // a switch row in a row of its own spans the row
                                          fullRowWidth(AnyView(TradingWizardOrderScheduledStockView{}))})),
                     detailsSectionFocus(weak)));
}

// Offers the limit types in a menu labelled with the current one. The body calls this only when a
// type is selected, though an absent selection would merely give an empty label and no checkmark.
AnyView detailsSectionLimitType(const DetailsSectionModel& model, const WeakDetailsSectionModel& weak,
                                double verticalSpacing) {
    const auto& selected = model.selectedRateLimit.value();
    std::vector<AnyView> entries;
    for (const auto& limit : model.rateLimits.value()) {
        // Compares field by field instead of by id alone, so an entry that shares the id but asks
        // for other limits gets no checkmark.
        const bool same = selected && selected->id == limit.id && selected->name == limit.name &&
                          selected->rateLimit == limit.rateLimit &&
                          selected->triggerLimit == limit.triggerLimit;
        std::vector<AnyView> label{Text(limit.name).foregroundColor(ColorAssets::typographyText()), Spacer()};
        if (same)
            label.push_back(Image::system("checkmark"));
        // The button captures its own copy of the limit, because the model may replace the
        // rateLimits list while the menu still holds these entries.
        entries.push_back(
            Button(
                [weak, limit] {
                    // The assignment sets off the model's reaction, which forgets text problems of
                    // limits the new type no longer has and checks the remaining input again.
                    if (auto self = weak.lock())
                        self->selectedRateLimit = limit;
                },
                HStack({.alignment = VAlign::center, .spacing = verticalSpacing}, std::move(label)))
                .id(limit.id));
    }
    auto menu =
        Menu(Text(selected ? selected->name : std::string()).foregroundColor(ColorAssets::typographyText()),
             std::move(entries))
            .accessibilityIdentifier("trading_wizard_limit_type_menu");
    return focusControl(HStack({Text(L10n::trading_wizard_limit_type_text())
                                    .font(Typography::bodyRegularM())
                                    .foregroundColor(ColorAssets::typographyText()),
                                Spacer(), std::move(menu)}),
                        detailsSectionFocus(weak))
        .accessibilityIdentifier("trading_wizard_limit_type");
}

// Wraps input rows in a warning banner whose visibility is the given binding. The single limits
// and the pair of them use the same settings, which keeps nested banners aligned.
StatusBanner detailsSectionLimitBanner(std::string title, Binding<bool> presented, AnyView content) {
    // keepContentOnDismiss matters here, since the content is the input field itself: closing the
    // warning must not take the field away. The initialisers have to stay in the order in which
    // StatusBanner declares its members.
    return StatusBanner{.kind = status_banner::Warning{false},
                        .title = std::move(title),
                        .description = std::nullopt,
                        .bullets = {},
                        .useSystemPadding = false,
                        .horizontalPadding = 20,
                        .verticalPadding = 5,
                        .changeContentFont = true,
                        .keepContentOnDismiss = true,
                        .isPresented = std::move(presented),
                        .onDismiss = nullptr,
                        .content = [content = std::move(content)] { return content; }};
}

using LimitTextProblem = Published<std::optional<NumberProblem>> DetailsSectionModel::*;

// A limit's banner shows for a limit that breaks its rules and for a text that is no limit.
Binding<bool> detailsSectionLimitBannerPresented(const WeakDetailsSectionModel& weak,
                                                 Published<bool> DetailsSectionModel::*invalid,
                                                 LimitTextProblem unreadable) {
    // Either cause is enough to show the banner. Typing "1e3" leaves a text problem, so the banner
    // shows even though the flag for broken rules may be false.
    return Binding<bool>(
        [weak, invalid, unreadable] {
            auto self = weak.lock();
            return self && (((*self).*invalid).value() || ((*self).*unreadable).value().has_value());
        },
        [weak, invalid](bool value) {
            // Only the rule flag is written. Closing the banner over an unreadable text therefore
            // leaves it up, because the getter still finds the text problem, which goes away when
            // the field reports none.
            if (auto self = weak.lock())
                (*self).*invalid = value;
        });
}

// Builds label, decimal field and unit for one limit. The input and unreadable members must belong
// to the same limit, otherwise the problem of one field would appear at the other.
AnyView detailsSectionLimitFieldRow(const DetailsSectionModel& model, const WeakDetailsSectionModel& weak,
                                    const std::string& label,
                                    Published<std::optional<Decimal>> DetailsSectionModel::*input,
                                    LimitTextProblem unreadable, double fieldWidth, const char* fieldId) {
    // A percent calculation shows the percent sign; other kinds show the currency of the selected
    // place, which is an empty text while no place is chosen.
    const std::string unit = model.calculationType() == CalculationType::PERCENT
                                 ? std::string(DetailsSectionModel::calculationTypePercentSign)
                                 : model.selectedTradingCurrency();
    // The amount is optional, so an empty field is no limit rather than a limit of zero. Digits
    // and decimals come from the model's constants, and the error text in the banner title quotes
    // the same number of decimals.
    DecimalField field{.amount = detailsSectionBinding(weak, input, std::optional<Decimal>()),
                       .minimumDecimalPlaces = DetailsSectionModel::limitMinimumDecimalPlaces,
                       .maximumDecimalPlaces = DetailsSectionModel::limitDecimalsAllowedForTextfield,
                       .maxNumberOfDigits = DetailsSectionModel::rateTriggerLimitMaxDigitsNumber,
                       .keyboardType = KeyboardType::decimalPad,
                       // "-5" or "1e3" stays as typed under the banner, never becomes a limit of 5 or 13.
                       .onUnreadableText = [weak, unreadable](std::optional<NumberProblem> problem) {
                           // An absent problem is stored as well, and that is what clears the
                           // message after the text has become readable.
                           if (auto self = weak.lock())
                               (*self).*unreadable = problem;
                       }};
    // fieldId is the prefix for the identifiers in this row: "trading_wizard_rate_limit" gives
    // "trading_wizard_rate_limit_field" and "trading_wizard_rate_limit_unit".
    return focusControl(
        order_details_views::fullRowWidth(HStack(
            {.alignment = VAlign::center},
            {Text(label).foregroundColor(ColorAssets::typographyText()).font(Typography::bodyRegularM()),
             Spacer(),
             // Untitled beside the row's text: the reader calls the field by it.
             order_details_views::trailingTextFields(
                 textFieldAccessibilityLabel(AnyView(std::move(field)), label))
                 .frame(FrameSpec{.maxWidth = fieldWidth, .alignment = Alignment::trailing})
                 .accessibilityIdentifier(std::string(fieldId) + "_field"),
             Text(unit)
                 .foregroundColor(ColorAssets::typographyTextSecondary())
                 .accessibilityIdentifier(std::string(fieldId) + "_unit")})),
        detailsSectionFocus(weak));
}

// An unread text says why it is no limit; the rules' own text is for a limit that was read.
std::string detailsSectionLimitBannerTitle(const DetailsSectionModel& model, LimitTextProblem unreadable,
                                           std::string invalid) {
    // A text problem takes precedence over the rule text even if the invalid flag is set too,
    // because the rules can only speak about a number that was read.
    if (const auto& problem = (model.*unreadable).value())
        return numberProblemMessage(*problem, DetailsSectionModel::limitDecimalsAllowedForTextfield);
    return invalid;
}

// Nests banners on two levels: each limit has its own for its own value, and one around both tells
// that the two do not fit together. Only the limits the selected type asks for get a row.
AnyView detailsSectionLimits(const DetailsSectionModel& model, const WeakDetailsSectionModel& weak,
                             double fieldWidth) {
    const auto& limit = model.selectedRateLimit.value();
    AnyView rateRow;
    // Without this limit rateRow stays a default view, which still takes its slot in the stack
    // below, so the order of the rows needs no further cases.
    if (limit && limit->rateLimit) {
        // Title, visibility and field must all name the rate limit's members. The same three parts
        // are repeated for the trigger limit further down.
        rateRow =
            AnyView(
                detailsSectionLimitBanner(
                    detailsSectionLimitBannerTitle(model, &DetailsSectionModel::rateLimitTextProblem,
                                                   L10n::trading_wizard_rate_limit_invalid()),
                    detailsSectionLimitBannerPresented(weak, &DetailsSectionModel::showInvalidRateLimitBanner,
                                                       &DetailsSectionModel::rateLimitTextProblem),
                    detailsSectionLimitFieldRow(model, weak, L10n::trading_wizard_rate_limit_text(),
                                                &DetailsSectionModel::rateLimitInput,
                                                &DetailsSectionModel::rateLimitTextProblem, fieldWidth,
                                                "trading_wizard_rate_limit")))
                .accessibilityIdentifier("trading_wizard_rate_limit");
        rateRow = order_details_views::fullRowWidth(rateRow);
    }
    AnyView triggerRow;
    if (limit && limit->triggerLimit) {
        // Mirrors the rate limit's row with the trigger limit's members; a change of layout in one
        // of them belongs in the other too.
        triggerRow =
            AnyView(detailsSectionLimitBanner(
                        detailsSectionLimitBannerTitle(model, &DetailsSectionModel::triggerLimitTextProblem,
                                                       L10n::trading_wizard_trigger_limit_invalid()),
                        detailsSectionLimitBannerPresented(
                            weak, &DetailsSectionModel::showInvalidTriggerLimitBanner,
                            &DetailsSectionModel::triggerLimitTextProblem),
                        detailsSectionLimitFieldRow(model, weak, L10n::trading_wizard_trigger_limit_text(),
                                                    &DetailsSectionModel::triggerLimitInput,
                                                    &DetailsSectionModel::triggerLimitTextProblem, fieldWidth,
                                                    "trading_wizard_trigger_limit")))
                .accessibilityIdentifier("trading_wizard_trigger_limit");
        triggerRow = order_details_views::fullRowWidth(triggerRow);
    }
    // A divider makes sense only between two visible rows, hence the test for both limits instead
    // of either one.
    AnyView divider = model.needsBothLimits()
                          ? Divider().accessibilityIdentifier("trading_wizard_limits_divider")
                          : EmptyView();
    // A sell lists the trigger limit first and a buy the rate limit first; the title of the outer
    // banner switches on the same flag, so text and order of fields agree.
    const bool sell = model.orderKind == OrderKind::sell;
    AnyView content = order_details_views::fullRowWidth(sell ? VStack({triggerRow, divider, rateRow})
                                                             : VStack({rateRow, divider, triggerRow}));
    // The outer banner depends on showInvalidLimitsBanner alone. A text that cannot be read shows
    // at its own field and does not raise this one.
    return order_details_views::fullRowWidth(
        AnyView(detailsSectionLimitBanner(
                    sell ? L10n::trading_wizard_adjust_limits_sell_text()
                         : L10n::trading_wizard_adjust_limits_buy_text(),
                    detailsSectionBinding(weak, &DetailsSectionModel::showInvalidLimitsBanner, false),
                    std::move(content)))
            .accessibilityIdentifier("trading_wizard_limits"));
}

// Shows either a date picker or the fixed text that the order is valid until cancelled, both
// inside the same frame so that the row keeps its paddings when the place changes.
AnyView detailsSectionValidity(const DetailsSectionModel& model, const WeakDetailsSectionModel& weak,
                               double horizontalSpacing) {
    AnyView content;
    if (model.showValidToDate()) {
        // Written by hand instead of with detailsSectionBinding because the fallback is the date
        // held when the row was built, not a fixed default.
        Binding<Date> date(
            [weak, fallback = model.selectedValidToDate.peek()] {
                auto self = weak.lock();
                return self ? self->selectedValidToDate.value() : fallback;
            },
            [weak](Date value) {
                if (auto self = weak.lock())
                    self->selectedValidToDate = value;
            });
        // The picker also appears for a proposed date that may not be changed; validToDateEditable
        // is passed negated, so the argument is true in that case. Today's date is read anew
        // whenever the row is built.
        content =
            AnyView(CustomDatePicker(L10n::trading_wizard_valid_until_text(), std::move(date), Date::now(),
                                     std::nullopt, !model.validToDateEditable.value(), false))
                .foregroundColor(ColorAssets::typographyText())
                .font(Typography::bodyRegularM())
                .accessibilityIdentifier("trading_wizard_valid_to_date");
    } else {
        // Reached when the place proposes no date and allows none to be entered, the same case in
        // which the model's validToDate() returns nothing.
        content = HStack({Text(L10n::trading_wizard_valid_until_text())
                              .foregroundColor(ColorAssets::typographyText())
                              .font(Typography::bodyRegularM()),
                          Spacer(),
                          Text(L10n::payment_wizard_standing_order_valid_until_cancelled())
                              .foregroundColor(ColorAssets::typographyTextSecondary())
                              .accessibilityIdentifier("trading_wizard_valid_until_cancelled")});
    }
    // The date picker's own row already spans what it is given; the plain row needs it.
    if (!model.showValidToDate())
        content = order_details_views::fullRowWidth(content);
    // A banner that is never presented: only its frame and paddings, like the rows around it.
    auto frame = AnyView(StatusBanner{.kind = status_banner::Success{false},
                                      .title = std::nullopt,
                                      .description = std::nullopt,
                                      .bullets = {},
                                      .useSystemPadding = true,
                                      .horizontalPadding = 20,
                                      .verticalPadding = 5,
                                      .changeContentFont = true,
                                      .keepContentOnDismiss = true,
                                      .isPresented = Binding<bool>::constant(false),
                                      .onDismiss = nullptr,
                                      .content = [content] { return content; }});
    // The padding wraps the banner: both span the row.
    return order_details_views::fullRowWidth(order_details_views::fullRowWidth(frame)
                                                 .padding(Edges::horizontal, horizontalSpacing)
                                                 .accessibilityIdentifier("trading_wizard_validity"));
}

} // namespace

AnyView TradingWizardOrderDetailsSection::body(ViewContext& cx) const {
    // The reference serves only for reading during this call. Whatever lives on in a row gets the
    // weak pointer from the next line.
    auto& model = cx.environmentObject<DetailsSectionModel>();
    // Comes from the environment's shared ownership of the same model. Capturing a strong pointer
    // in the rows would let leftover views keep the model and its loads alive.
    const WeakDetailsSectionModel weak = cx.environmentValues().object<DetailsSectionModel>();
    // Returns before any row is built, so a failed load replaces the whole form and no order can
    // be filled in from partial data.
    if (model.hasLoadingError())
        return order_details_views::fullRowWidth(detailsSectionLoadErrorBanner(model));

    // The rows are collected in display order; optional ones are left out altogether instead of
    // being pushed as empty views.
    std::vector<AnyView> rows{detailsSectionTradingPlaceRow(model, weak, verticalSpacing)};
    if (model.showQuantityKindPicker())
        rows.push_back(detailsSectionQuantityKindPicker(model, weak));
    // Selling everything is defined by a count of units, so the switch vanishes when the order is
    // entered as a currency value, and a buy never has it.
    if (model.orderKind == OrderKind::sell && !model.valueInCurrencySelected.value())
        rows.push_back(detailsSectionSellAll(model, weak));
    rows.push_back(
        AnyView(TradingWizardOrderUnitsInput{.horizontalSpacing = 3, .stockUnitsTextFieldWidth = 155}));
    // An answer without limit types leaves no selection, and then there is no menu either.
    if (model.selectedRateLimit.value())
        rows.push_back(detailsSectionLimitType(model, weak, verticalSpacing));
    // needsAnyLimit() implies a selected type, so the limit fields never appear without the menu
    // above them.
    if (model.needsAnyLimit())
        rows.push_back(detailsSectionLimits(model, weak, rateTriggerLimitTextFieldWidth));
    rows.push_back(detailsSectionValidity(model, weak, horizontalSpacing));
    return Group(std::move(rows));
}

} // namespace hvk
