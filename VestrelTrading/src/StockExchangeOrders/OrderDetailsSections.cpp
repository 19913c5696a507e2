/*
 * Builds the sections of the order details screen: accounts, general information, the order
 * itself, the customer profile and the security. The helpers at the top turn single values into
 * rows with a shared background and an accessibility identifier, and the section bodies arrange
 * these rows. Some sections take the order from the model in the environment and others from their
 * own stockExchangeOrder field, so a section that reads the model needs it placed in the
 * environment first. Missing values mostly hide a row or fall back to a substitute rather than
 * failing.
 */
#include "VestrelTrading/StockExchangeOrders/OrderDetailsSections.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Percent.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/FinanceItems.h"
#include "VestrelCore/UI/ListRows.h"
#include "VestrelTrading/Models/LimitDecimals.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrderDetailsViewModel.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace order_details_sections {

using OrderModel = StockExchangeOrderDetailsViewModel;

// The default of 0 asks for no extra decimals; orderLimitContent() is the caller that passes a
// count of its own, so that a limit keeps its digits.
AnyView orderSectionAmount(const Decimal& value, const std::string& currency, bool bold,
                           int minimumFractionDigits = 0) {
    AmountView amount(value, currency, false, bold, false, false, ColorAssets::semanticNegative500(),
                      ColorAssets::typographyText());
    amount.minimumFractionDigits = minimumFractionDigits;
    return AnyView(amount);
}

// A labelled text, not shown when the text is absent or blank.
AnyView orderTextRow(std::string title, const std::optional<std::string>& text, std::string identifier) {
    return AnyView(SimpleListItem(std::move(title), text, std::nullopt, ColorAssets::backgroundSurface()))
        .accessibilityIdentifier(std::move(identifier));
}

// The hidden flag is handed on to the item, so the content is built even for a row that is not
// shown and must cope with missing values.
AnyView orderContentRow(std::string title, AnyView content, bool hidden, std::string identifier) {
    return AnyView(SimpleListItem(std::move(title), std::move(content), hidden, std::nullopt,
                                  ColorAssets::backgroundSurface()))
        .accessibilityIdentifier(std::move(identifier));
}

// A rate or trigger limit: the value itself as a percentage for an order in percent, else an
// amount in the currency of the trading amount.
AnyView orderLimitContent(const StockExchangeOrder& order, const Decimal& limit) {
    // An order without a calculation type compares unequal here and is treated as having its limit
    // in currency.
    if (order.calculationType == CalculationType::PERCENT)
        return AnyView(PercentView{Percent(limit, 2)}).font(Typography::bodyStrongM());
    // The limit as the order holds it, whatever the currency's decimals.
    return orderSectionAmount(limit, order.tradingAmount ? order.tradingAmount->currency : std::string(), true,
                              limitFractionDigits(limit));
}

// The calculation type decides whether the quantity reads as money or as a number of items. An
// AMOUNT order always shows money, with 0 and an empty currency standing in for missing values. A
// PERCENT order needs both: a quantity of 5000 with currency CHF shows as an amount in CHF, while
// without the currency it falls through to the item text. QUANTITY, or no type at all, goes
// straight to the item text.
AnyView orderQuantityContent(const StockExchangeOrder& order) {
    const auto currency = order.securityCurrency;
    switch (order.calculationType.value_or(CalculationType::QUANTITY)) {
    case CalculationType::AMOUNT:
        return orderSectionAmount(order.quantity.value_or(Decimal(0)), currency.value_or(""), true);
    case CalculationType::PERCENT:
        if (currency && order.quantity)
            return orderSectionAmount(*order.quantity, *currency, true);
        break;
    case CalculationType::QUANTITY:
        break;
    }
    return Text(L10n::accounts_position_details_stock_items_text(order.quantityText().value_or("")));
}

// The amount the order moves: the trading amount when usable, else the indicative amount.
OrderModel::IndicativeAmount orderShownAmount(const StockExchangeOrder& order, const OrderModel& model) {
    // A trading amount of zero counts as missing, so the model's indicative amount replaces it. A
    // negative amount, say -150, is kept with its sign, and the caller decides whether to show the
    // sign.
    if (order.tradingAmount && !order.tradingAmount->value.isZero())
        return {order.tradingAmount->value, order.tradingAmount->currency};
    return model.indicativeOrderAmount();
}

// Shows either the error cell with its retry action or the account, never both. An account that is
// still missing without an error goes to the account item, which copes with null. The inner
// identifiers are derived from the section's own, so "order_details_custody" yields
// "order_details_custody_error" or "order_details_custody_account"; they are built before the
// identifier is moved away at the end.
AnyView orderAccountSection(std::string header, bool hasError, std::string description,
                            std::shared_ptr<const AccountProtocol> account, std::function<void()> retry,
                            std::string identifier) {
    AnyView content = hasError ? AnyView(ErrorCell{.title = L10n::general_data_cant_be_loaded_screen_title(),
                                                   .description = std::move(description),
                                                   .action = std::move(retry)})
                                     .accessibilityIdentifier(identifier + "_error")
                               : AnyView(OrderDetailsAccountItem{std::move(account), 5})
                                     .accessibilityIdentifier(identifier + "_account");
    return Section({content.listRowBackground(ColorAssets::backgroundSurface())}, Text(std::move(header)))
        .accessibilityIdentifier(std::move(identifier));
}

} // namespace order_details_sections

using namespace order_details_sections;

// Lays out one account as an illustration beside its text lines. Without an account the result is
// an empty stack, so the surrounding section keeps its cell.
AnyView OrderDetailsAccountItem::body() const {
    if (!account)
        return HStack({.alignment = VAlign::center, .spacing = spacing}, {});
    const auto balance = account->balance();
    const auto iban = account->iban();
    // The third line prefers the IBAN and falls back to the account number. Its spoken label comes
    // from numberVoiceOverText(), whichever of the two is displayed.
    std::vector<AnyView> lines{
        Text(std::optional<std::string>(account->accountOwnerName()))
            .foregroundColor(ColorAssets::typographyTextSecondary())
            .font(Typography::bodyRegularXS())
            .accessibilityLabel(L10n::generic_account_owner_voice(account->accountOwnerName())),
        Text(std::optional<std::string>(account->displayCategory())).font(Typography::bodyMediumM()),
        Text(std::optional<std::string>(iban ? *iban : account->accountNumber()))
            .foregroundColor(ColorAssets::typographyTextSecondary())
            .font(Typography::bodyRegularS())
            .accessibilityLabel(account->numberVoiceOverText()),
    };
    // An account without a balance simply has one line fewer; no zero is shown in its place.
    if (balance)
        lines.push_back(AnyView(AmountView(balance->value, balance->currency, false, false, false, false,
                                           ColorAssets::semanticNegative500(), ColorAssets::typographyText()))
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .font(Typography::bodyRegularS()));
    // The lines are combined into one accessibility element and the picture is hidden, so a screen
    // reader meets the account as a single item.
    return HStack({.alignment = VAlign::center, .spacing = spacing},
                  {assetImage(account->illustration()).accessibilityHidden(true),
                   VStack({.alignment = HAlign::leading, .spacing = spacing}, std::move(lines))
                       .accessibilityElement(AccessibilityChildBehavior::combine)});
}

// Shows the custody account and the cash account of the order, each with its own error state, so
// one can fail and be retried while the other stays visible.
AnyView OrderDetailsAccountsSection::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<OrderModel>();
    const auto& order = model.stockExchangeOrder;
    // The error flags belong to the providers and not to the model, which is why each provider is
    // observed in its own right.
    const bool custodyFailed = cx.observedObject(model.custodyAccountProvider).hasError.value();
    const bool debitFailed = cx.observedObject(model.debitAccountProvider).hasError.value();
    // The retry actions are kept by the views and can outlast this call, so they refer to the
    // providers weakly.
    std::weak_ptr<OrderModel::AccountProvider> custody = model.custodyAccountProvider;
    std::weak_ptr<OrderModel::AccountProvider> debit = model.debitAccountProvider;
    // Makes the action for one provider: it writes the account id to the provider's input again,
    // which is how a load is requested. The id is captured by value as the order holds it now. If
    // the order has no such id or the provider is gone, the action does nothing.
    auto retry = [](std::weak_ptr<OrderModel::AccountProvider> provider, std::optional<std::string> id) {
        return [provider = std::move(provider), id = std::move(id)] {
            auto loader = provider.lock();
            if (loader && id)
                loader->input = id;
        };
    };
    // Any order kind other than buy gets the credit account wording. The provider and the
    // identifier "order_details_cash" are the same in both cases; only the texts differ.
    const bool buy = order.orderKind == OrderKind::buy;
    return Group({
        orderAccountSection(
            L10n::trading_module_stock_market_orders_details_custody_account_title_text(), custodyFailed,
            L10n::trading_module_stock_market_orders_details_custody_account_not_available_description(),
            model.custodyAccount.value(), retry(custody, order.custodyAccountId), "order_details_custody"),
        orderAccountSection(
            buy ? L10n::trading_module_stock_market_orders_details_debit_account_title_text()
                : L10n::trading_module_stock_market_orders_details_credit_account_title_text(),
            debitFailed,
            buy ? L10n::trading_module_stock_market_orders_details_debit_account_not_available_description()
                : L10n::trading_module_stock_market_orders_details_credit_account_not_available_description(),
            model.debitAccount.value(), retry(debit, order.accountId), "order_details_cash"),
    });
}

// Shows the security name, the amount and the state of the order at a glance. The order comes from
// the section's own field, while the model supplies the indicative amount when the order has no
// usable trading amount.
AnyView OrderDetailsInformationSection::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<OrderModel>();
    const auto& order = stockExchangeOrder;
    // The sign is dropped in this section: an amount of -150 appears as 150 here, whereas
    // OrderDetailsOrderSection shows it with its sign.
    const auto shown = orderShownAmount(order, model);
    // The divider separates two texts, so it appears when both are present; with just a business
    // case or just a state there is nothing to divide.
    const bool divided = order.businessCase && order.state;
    auto texts =
        VStack({.alignment = HAlign::leading, .spacing = 4},
               {
                   // Long names wrap instead of running under the illustration.
                   Text(order.securityName)
                       .fixedSize(false, true)
                       .font(Typography::bodyRegularM())
                       .padding(Edges::vertical, itemPadding)
                       .accessibilityIdentifier("order_details_security_name"),
                   orderSectionAmount(shown.value.abs(), shown.currency, true)
                       .font(Typography::bodyStrongM())
                       .padding(Edges::vertical, itemPadding)
                       .accessibilityIdentifier("order_details_amount"),
                   HStack({.alignment = VAlign::center},
                          {Text(order.businessCase)
                               .fixedSize()
                               .accessibilityIdentifier("order_details_business_case"),
                           divided ? AnyView(Divider().frame(FrameSpec{.height = 20})) : AnyView(),
                           Text(order.state).fixedSize().accessibilityIdentifier("order_details_state")})
                       .foregroundColor(ColorAssets::typographyTextSecondary())
                       .font(Typography::bodyRegularS())
                       .padding(Edges::vertical, itemPadding),
               })
            .accessibilityElement(AccessibilityChildBehavior::combine);
    // The illustration is decoration and is hidden from accessibility; the combined texts beside
    // it already describe the order.
    auto illustration = ZStack({Circle().fill(ColorAssets::backgroundElement()).frame(40, 40),
                                assetImage("Illustrations/Assets/TradingGeneric/48x48").frame(40, 40)})
                            .padding(10)
                            .accessibilityHidden(true);
    return Section({HStack({.alignment = VAlign::top}, {texts, Spacer(), illustration})
                        .listRowBackground(ColorAssets::backgroundSurface())},
                   Text(L10n::generic_information()))
        .accessibilityIdentifier("order_details_information");
}

// Collects the order's terms as rows in the sequence in which they are to appear. The rate and
// trigger limits depend on the order, so the list is built step by step rather than in one
// expression.
AnyView OrderDetailsOrderSection::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<OrderModel>();
    const auto& order = model.stockExchangeOrder;
    // Loading hides the quantity row alone; the other rows do not wait for it.
    const bool loading = model.isLoading.value();
    std::vector<AnyView> rows{
        orderContentRow(model.quantityTitle(), orderQuantityContent(order), loading || !order.quantity,
                        "order_details_quantity"),
        orderTextRow(L10n::trading_wizard_limit_type_text(),
                     order.limitType ? order.limitType->name : std::nullopt, "order_details_limit_type"),
    };
    // Without a limit type, or with a type that has no id, the code is empty and matches neither
    // value below, which hides the rate limit.
    const auto code = order.limitType ? order.limitType->id : std::nullopt;
    // Two conditions apply: the row exists if the order has both a rate limit and a trading
    // amount, and it is visible if the code is one of the two listed. Since the trading amount is
    // required here, orderLimitContent() always finds a currency to use.
    if (order.rateLimit && order.tradingAmount)
        rows.push_back(orderContentRow(L10n::trading_wizard_rate_limit_text(),
                                       orderLimitContent(order, *order.rateLimit),
                                       !(code == "KURS" || code == "STLI"), "order_details_rate_limit"));
    // Built under the same condition as the rate limit, but the model decides whether it is
    // visible.
    if (order.triggerLimit && order.tradingAmount)
        rows.push_back(orderContentRow(L10n::trading_wizard_trigger_limit_text(),
                                       orderLimitContent(order, *order.triggerLimit),
                                       !model.showsTriggerLimit(), "order_details_trigger_limit"));
    // The same choice of amount as in OrderDetailsInformationSection, so both sections agree apart
    // from the sign. This row is never hidden.
    const auto shown = orderShownAmount(order, model);
    rows.push_back(orderContentRow(L10n::trading_module_stock_market_orders_details_indicative_order_text(),
                                   orderSectionAmount(shown.value, shown.currency, true), false,
                                   "order_details_indicative_order"));
    // A missing date becomes a missing text, which makes orderTextRow() leave the row out.
    rows.push_back(orderTextRow(
        L10n::trading_wizard_valid_until_text(),
        order.validToDate ? std::optional<std::string>(dayMonthYearText(*order.validToDate)) : std::nullopt,
        "order_details_valid_until"));
    // All rows sit in one stack and so form a single list cell; the spacing of 15 separates them.
    return Section({VStack({.alignment = HAlign::leading, .spacing = 15}, std::move(rows))
                        .listRowBackground(ColorAssets::backgroundSurface())},
                   Text(L10n::trading_wizard_order_text()))
        .accessibilityIdentifier("order_details_order");
}

// The flag removes the whole section including its header. Otherwise a missing customer segment or
// service type drops only its own row.
AnyView OrderDetailsProfileSection::body() const {
    if (profileSectionHidden)
        return AnyView();
    return Section(
               {VStack(
                    {.alignment = HAlign::leading, .spacing = 15},
                    {
                        orderTextRow(
                            L10n::trading_module_stock_market_orders_details_regulatory_classification_text(),
                            stockExchangeOrder.customerSegment, "order_details_customer_segment"),
                        orderTextRow(L10n::trading_module_stock_market_orders_details_service_type_text(),
                                     stockExchangeOrder.serviceType, "order_details_service_type"),
                    })
                    .listRowBackground(ColorAssets::backgroundSurface())},
               Text(L10n::profile_overview_title()))
        .accessibilityIdentifier("order_details_profile");
}

// Combines two sources: the descriptive texts come from the order in the section's own field, and
// the sustainability rating comes from the security details in the model.
AnyView OrderDetailsSecuritySection::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<OrderModel>();
    const auto& details = model.securityDetails.value();
    // Missing details and details without a rating end up alike: the row stays visible with "-"
    // and no rating value. The rating is copied, so it does not depend on the model's details
    // afterwards.
    const auto rating = details ? details->esgRating : std::nullopt;
    auto ratingRow = orderContentRow(
        L10n::trading_module_securities_detail_sustainability_rating(),
        esgRatingValue(Text(rating ? rating->description : std::string("-")),
                       rating ? std::optional<int>(static_cast<int>(rating->value)) : std::nullopt),
        false, "order_details_sustainability_rating");
    const auto& order = stockExchangeOrder;
    return Section({VStack({.alignment = HAlign::leading, .spacing = 15},
                           {
                               orderTextRow(L10n::generic_type(), order.kind, "order_details_kind"),
                               orderTextRow(L10n::trading_module_stock_market_order_details_name_text(),
                                            order.securityName, "order_details_name"),
                               orderTextRow(L10n::trading_module_securities_detail_information_isin(),
                                            order.isin, "order_details_isin"),
                               orderTextRow(L10n::trading_module_securities_detail_number(), order.valorNr,
                                            "order_details_number"),
                               ratingRow,
                           })
                        .listRowBackground(ColorAssets::backgroundSurface())},
                   Text(L10n::generic_security_title()))
        .accessibilityIdentifier("order_details_security");
}

} // namespace hvk
