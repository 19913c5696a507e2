/*
 * Builds the screen for one custody position as a list of sections: asset summary, holding,
 * performance chart, reference data and trading. Free functions each turn the shared view model
 * into a section, and body stacks them and attaches the screen-wide handlers. The model owns the
 * loading, the restrictions and the flags that open the order pages; views reach it from their
 * closures through weak pointers. Trading runs from a tile to startTrading, which gets a binding
 * to a state of body; when that state changes, resumeTrading is called, and an order page opens
 * through a model flag bound to a hidden link.
 */
#include "VestrelAccounts/Custody/PositionDetailsView.h"

#include "VestrelAccounts/Custody/FinanceAssetDetailsItem.h"
#include "VestrelAccounts/Custody/PositionBookingsView.h"
#include "VestrelAccounts/Custody/PositionMultiChartView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/PlatformBridges.h"
#include "VestrelCore/Extensions/PlatformVersion.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Percent.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/DestinationCell.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/ExpandableSection.h"
#include "VestrelCore/UI/FinanceItems.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/ListRows.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/Spinner.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelCore/UI/TileButton.h"
#include "ui/Views.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace position_details_view {

using PositionModel = PositionDetailsViewModel;

// Decides in the rate, stock and acquisition rows whether figures are shown as percent or as
// money, and is passed to the bookings screen so that its prices follow the same choice.
bool isPercentQuoted(const Security& security) {
    return security.calculationType == CalculationType::PERCENT;
}

// Turns one published flag of the model into a two-way binding, with the flag chosen by member
// pointer so that banners and order links share this code. Once the model is gone, reading gives
// false and writing does nothing, so a leftover view sees its banner or link as closed.
Binding<bool> bindFlag(const std::weak_ptr<PositionModel>& weak, Published<bool> PositionModel::*member) {
    return Binding<bool>(
        [weak, member] {
            auto self = weak.lock();
            return self && ((*self).*member).value();
        },
        [weak, member](bool value) {
            if (auto self = weak.lock())
                (*self).*member = value;
        });
}

// The row for values that are views, such as amounts. Unlike textRow it does not test its content,
// so callers check for a missing value before they call it.
AnyView row(std::string title, AnyView content, bool isHidden = false,
            std::optional<URL> infoURL = std::nullopt) {
    // In a column of its own, so that the row spans the list's width.
    return VStack({.spacing = 0},
                  {AnyView(SimpleListItem(std::move(title), std::move(content), isHidden, std::move(infoURL),
                                          ColorAssets::backgroundSurface()))})
        .padding(Edges::vertical, 5);
}

// A row without text is no row at all (an empty view), so that it leaves no empty list row behind.
AnyView textRow(std::string title, const std::optional<std::string>& text, std::string identifier) {
    // Empty and blank text both count as missing: for "" and for "  " the search finds no other
    // character and returns npos. The empty view returned here is what withoutSeparators later
    // filters out.
    if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos)
        return AnyView();
    return VStack({.spacing = 0}, {AnyView(SimpleListItem(std::move(title), text, std::nullopt,
                                                          ColorAssets::backgroundSurface()))})
        .padding(Edges::vertical, 5)
        .accessibilityIdentifier(std::move(identifier));
}

// Drops the empty views that textRow returns for missing text and gives the remaining rows their
// common look. The modifiers are applied after the test, so isEmpty() is asked of the row as it
// was built.
std::vector<AnyView> withoutSeparators(const std::vector<AnyView>& rows) {
    std::vector<AnyView> shown;
    for (const auto& row : rows)
        if (!row.isEmpty())
            shown.push_back(
                row.listRowSeparator(Visibility::hidden).listRowBackground(ColorAssets::backgroundSurface()));
    return shown;
}

// By default a positive amount keeps the normal text color and gets no special mark. The market
// result is the one caller that asks for the positive indication and passes its own color, since
// there the sign is the message.
AnyView amountView(const Amount& amount, bool indicatePositive = false,
                   const Color& positive = ColorAssets::typographyText()) {
    return AnyView(AmountView(amount.value, amount.currency, false, false, indicatePositive, false,
                              ColorAssets::semanticNegative500(), positive))
        .font(Typography::bodyRegularM());
}

AnyView percentView(const Decimal& value) {
    return AnyView(PercentView{Percent(value, 2)}).font(Typography::bodyRegularM());
}

// Shows the trading place's rate in the way the security is quoted. The guard covers a missing
// rate, although holdingSection already tests for it before adding the row.
AnyView rateView(const Position& position) {
    const auto& place = position.tradingPlace;
    if (!place.rate)
        return EmptyView();
    // A percent rate is rounded before it becomes a percent value, so 98.456 is shown from 98.46.
    // Any other rate keeps its full value and goes out as an amount, with an empty currency text
    // if the trading place names none.
    if (isPercentQuoted(position.security))
        return percentView(place.rate->rounded(2, RoundingMode::plain));
    return amountView(Amount(*place.rate, place.tradingCurrency.value_or("")));
}

// For a percent-quoted security the stock is a nominal sum, not a number of pieces, so it is shown
// as money. The currency for that comes with the security details: a stock of 5000 first reads as
// 5000 items and turns into an amount of 5000 once the details with a currency have arrived.
// Without that currency the items text stays.
AnyView stockView(const PositionModel& model) {
    const auto& position = model.position;
    const auto& details = model.securityDetailsResponse.value();
    if (isPercentQuoted(position.security) && details && details->securityCurrencyId)
        return amountView(Amount(position.stock, *details->securityCurrencyId));
    return Text(L10n::accounts_position_details_stock_items_text(position.stock.description()))
        .font(Typography::bodyRegularM());
}

// Returns a section on every call; whether the banner in it shows is decided by isPresented, from
// the terms error at the time of the build. That binding is constant, so the banner cannot clear
// the error itself and disappears when a later build finds none.
std::optional<AnyView> termsErrorSection(const PositionModel& model,
                                         const std::weak_ptr<PositionModel>& weak) {
    // The error may be present without being an API error, so title and description are both
    // optional here, and the banner can consist of the retry button alone.
    const auto apiError = model.termsRequiredAPIError();
    StatusBanner banner{
        .kind = status_banner::Warning{false},
        .title = apiError ? apiError->title : std::nullopt,
        .description = apiError ? apiError->detail : std::nullopt,
        .bullets = {},
        .useSystemPadding = true,
        .horizontalPadding = 20,
        .verticalPadding = 5,
        .changeContentFont = true,
        .keepContentOnDismiss = false,
        .isPresented = Binding<bool>::constant(model.termsRequiredError->has_value()),
        .onDismiss = nullptr,
        .content = [weak, loading = model.cryptoTermsAreLoading.value()] {
            return Button(
                       [weak] {
                           if (auto self = weak.lock())
                               self->checkCryptoTermsAcceptance();
                       },
                       HStack({.alignment = VAlign::center},
                              {Text(L10n::general_data_cant_be_loaded_screen_button_text())
                                   .font(Typography::bodyMediumXS())
                                   .foregroundColor(ColorAssets::semanticWarning900()),
                               loading ? AnyView(Spinner{.lineWidth = 3}).frame(16, 16) : EmptyView(),
                               Spacer()}))
                .accessibilityIdentifier("position_terms_retry");
        }};
    return Section({AnyView(banner).accessibilityIdentifier("position_terms_error")});
}

// The security details' own failure, with a retry, in place of a restriction it does not prove.
AnyView securityDetailsErrorRow(const PositionModel& model, const std::weak_ptr<PositionModel>& weak) {
    // Falls back to the generic message when there is no API error or it carries no title, so the
    // row always says something above its retry button. tradingSection adds the row just when the
    // details error is set, which is why isPresented is true when it is built.
    const auto apiError = model.securityDetailsAPIError();
    StatusBanner banner{.kind = status_banner::Warning{false},
                        .title = apiError && apiError->title
                                     ? apiError->title
                                     : std::optional<std::string>(L10n::generic_error_message()),
                        .description = apiError ? apiError->detail : std::nullopt,
                        .bullets = {},
                        .useSystemPadding = true,
                        .horizontalPadding = 20,
                        .verticalPadding = 5,
                        .changeContentFont = true,
                        .keepContentOnDismiss = false,
                        .isPresented = Binding<bool>::constant(model.securityDetailsError->has_value()),
                        .onDismiss = nullptr,
                        .content = [weak] {
                            return Button(
                                       [weak] {
                                           // Repeats the details request alone; the accounts
                                           // reload that goes with it when the screen appears is
                                           // not part of this retry.
                                           if (auto self = weak.lock())
                                               self->retrySecurityDetails();
                                       },
                                       HStack({Text(L10n::general_data_cant_be_loaded_screen_button_text())
                                                   .font(Typography::bodyMediumXS())
                                                   .foregroundColor(ColorAssets::semanticWarning900()),
                                               Spacer()}))
                                .accessibilityIdentifier("position_security_details_retry");
                        }};
    return AnyView(banner).accessibilityIdentifier("position_security_details_error");
}

// Collects the figures of the holding, each as a row that is added when its value exists. The
// stock row and the link to the bookings are added unconditionally, so the section is not empty
// even for a position with no rate, acquisition or result.
AnyView holdingSection(const PositionModel& model) {
    const auto& position = model.position;
    const auto& security = position.security;
    const auto& place = position.tradingPlace;
    const bool percent = isPercentQuoted(security);
    const std::string rateDate = place.rateDateTime ? dayMonthYearText(*place.rateDateTime) : "";
    const std::string rateTime = place.rateDateTime ? timeText(*place.rateDateTime) : "";
    std::vector<AnyView> rows;
    // Without a rate the rate row is hidden.
    if (place.rate)
        rows.push_back(
            row(L10n::trading_wizard_price_on_date_detailed_text(rateDate, rateTime), rateView(position))
                .accessibilityIdentifier("position_rate"));
    // Accrued interest is shown in its own currency, not always in francs.
    if (position.accruedInterest && position.accruedInterest->value > Decimal(0))
        rows.push_back(
            row(L10n::accounts_position_details_marchzins_label(), amountView(*position.accruedInterest))
                .accessibilityIdentifier("position_accrued_interest"));
    rows.push_back(row(L10n::accounts_position_details_stock_label(), stockView(model))
                       .accessibilityIdentifier("position_stock"));
    // A percent-quoted position with an acquisition gets two rows: the net price as a percentage
    // here, without its currency, and the gross price as an amount below. Other positions get the
    // second one alone.
    if (position.acquisition && percent)
        rows.push_back(row(L10n::accounts_position_details_value_for_unit_text(),
                           percentView(position.acquisition->priceNet.value))
                           .accessibilityIdentifier("position_acquisition_percent"));
    if (position.acquisition)
        rows.push_back(row(L10n::accounts_position_details_unit_price_label(),
                           amountView(position.acquisition->priceBrutto))
                           .accessibilityIdentifier("position_unit_price"));
    if (position.marketResult)
        rows.push_back(row(L10n::accounts_position_details_positive_profit_per_item_label(),
                           amountView(*position.marketResult, true, ColorAssets::semanticPositive500()),
                           false, DataURL::Trading::infoUnrealizedSuccess())
                           .accessibilityIdentifier("position_market_result"));
    // Comparing with a filled optional makes a missing kind id fail the test, so the row needs a
    // known kind, a percent quotation and a cost together.
    if (security.kindIdOfTheAsset == std::optional<std::int64_t>(1) && percent && position.cost)
        rows.push_back(
            row(L10n::accounts_position_details_value_for_unit_text(), amountView(position.cost->costValue))
                .accessibilityIdentifier("position_cost_value"));

    // Just the parameters are gathered here; LazyView puts off the page itself. percentageType
    // carries the quotation along, because the booking detail page has no access to the security.
    auto bookings = PositionBookingsView{.custodyAccount = model.custodyAccount,
                                         .positionId = position.id,
                                         .positionName = security.shortDescription,
                                         .percentageType = percent};
    auto bookingsRow =
        AnyView(DestinationCell(assetImage("Icons/TransactionList/Transactions/Outlined-20"),
                                ColorAssets::graphicsIconStandard(), L10n::generic_transactions(),
                                std::nullopt, AnyView(LazyView([bookings] { return bookings; })),
                                std::nullopt, Typography::bodyRegularM()))
            .foregroundColor(ColorAssets::typographyText())
            .padding(Edges::vertical, 8)
            .listRowBackground(ColorAssets::backgroundSurface())
            .accessibilityIdentifier("position_bookings_row");
    // Each figure is a row of its own, without separators, so that it spans the list's width.
    rows = withoutSeparators(std::move(rows));
    // Added after withoutSeparators has run, so the link keeps its separator, unlike the figures
    // above. For the same reason it sets its row background itself.
    rows.push_back(bookingsRow);
    return Section(std::move(rows), Text(L10n::accounts_position_details_stock_label()));
}

// Returns nothing, and so leaves no header behind, on systems before 16 or without a custody
// account, whose id the chart needs. The expanded state belongs to body and starts as true, so the
// chart is open at first.
std::optional<AnyView> performanceSection(const PositionModel& model, const State<bool>& expanded) {
    if (!isOperatingSystemAtLeast(16) || !model.custodyAccount)
        return std::nullopt;
    const auto& position = model.position;
    // The chart labels its points in the position's own currency, else the custody account's.
    std::optional<std::string> currency;
    // The value is optional at two levels, and both must be filled before its currency counts.
    // With neither a position value nor an account balance the currency stays unset and the chart
    // gets nullopt.
    if (position.positionValue && position.positionValue->value)
        currency = position.positionValue->value->currency;
    else if (const auto balance = model.custodyAccount->balance())
        currency = balance->currency;
    PositionMultiChartView chart{
        .custodyAccountId = model.custodyAccount->id(), .positionId = position.id, .currency = currency};
    return AnyView(ExpandableSection(Text(L10n::accounts_position_details_position_performance_label()),
                                     AnyView(), ExpandableSection::Indication::showHideLabel,
                                     expanded.binding(), [chart] { return AnyView(chart); }))
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("position_performance_section");
}

// Mixes data that comes with the position and the rating, which comes with the separately loaded
// security details. Until those have arrived the rating row shows "-", so the row keeps its place
// and changes its content later.
AnyView referenceSection(const PositionModel& model, const std::shared_ptr<AppCore>& appCore,
                         const std::shared_ptr<NavigationModel>& navigation) {
    const auto& security = model.position.security;
    const auto& details = model.securityDetailsResponse.value();
    const auto rating = details ? details->esgRating : std::nullopt;
    std::vector<AnyView> rows{
        textRow(L10n::generic_type(), security.kindOfTheAsset, "position_kind"),
    };
    if (security.symbol)
        rows.push_back(
            textRow(L10n::trading_module_securities_detail_symbol(), security.symbol, "position_symbol"));
    rows.push_back(textRow(L10n::accounts_position_details_isin_label(), security.isin, "position_isin"));
    rows.push_back(textRow(L10n::accounts_position_details_security_number_label(),
                           security.numberOfTheSecurity, "position_security_number"));
    // The row is added even without a rating. The nullopt passed with the "-" tells esgRatingValue
    // that there is no value, rather than giving it a made-up number.
    rows.push_back(
        row(L10n::trading_module_securities_detail_sustainability_rating(),
            esgRatingValue(Text(rating ? rating->description : std::string("-")),
                           rating ? std::optional<int>(static_cast<int>(rating->value)) : std::nullopt))
            .accessibilityIdentifier("position_sustainability_rating"));
    std::vector<AnyView> content = withoutSeparators(std::move(rows));
    // Both flags must be known to be true; a missing flag compares unequal to a filled optional
    // and counts as no.
    if (security.hasBibDocument == std::optional<bool>(true) &&
        security.isBibRelevant == std::optional<bool>(true)) {
        // The page is built later, when the references into the model may no longer be valid. The
        // closure therefore takes its own copy of the id and a weak pointer to the core.
        const std::string securityId = security.id;
        std::weak_ptr<AppCore> weakCore = appCore;
        content.push_back(AnyView(DestinationCell(assetImage("Icons/Docs/Document/Outlined-20"),
                                                  ColorAssets::graphicsIconStandard(),
                                                  L10n::generic_key_information_document(), std::nullopt,
                                                  AnyView(LazyView([weakCore, securityId] {
                                                      // With the core gone the destination is an empty
                                                      // view. The id travels in std::any as a std::string,
                                                      // so whatever handles this route has to take out
                                                      // exactly that type.
                                                      auto core = weakCore.lock();
                                                      return core ? core->view(
                                                                        DataURL::Trading::securityDocument(),
                                                                        std::any(securityId))
                                                                  : AnyView();
                                                  })),
                                                  std::nullopt, Typography::bodyRegularM()))
                              .foregroundColor(ColorAssets::typographyText())
                              .listRowBackground(ColorAssets::backgroundSurface())
                              .accessibilityIdentifier("position_document_row"));
    }
    // The address comes from the data provider, so it is checked before a row is offered: text
    // that does not parse, or that lacks a scheme or a host, such as a bare path, adds nothing.
    if (const auto& address = model.position.tradingPlace.valorDataProviderUrl)
        if (auto url = URL::parse(*address); url && url->scheme() && url->host())
            content.push_back(AnyView(StockMarketInformationView{*url})
                                  .environmentObject(navigation)
                                  .padding(Edges::vertical, 8)
                                  .listRowBackground(ColorAssets::backgroundSurface())
                                  .accessibilityIdentifier("position_stock_market_information"));
    return Section(std::move(content), Text(L10n::accounts_position_details_reference_label()));
}

// Has three outcomes: one combined banner when the model asks for it, nothing when no restriction
// holds, and otherwise a group of four banners that each follow their own model flag. The combined
// case is tested first and returns, so its messages do not appear a second time as single banners.
AnyView restrictionBanners(const PositionModel& model, const std::weak_ptr<PositionModel>& weak) {
    auto information = [](bool dismissible) { return status_banner::Information{dismissible, false}; };
    // Builds a banner with a title alone and ties it to one flag of the model. The flag is a
    // two-way binding, so closing this banner leaves the flags of its neighbors untouched.
    auto single = [&](bool dismissible, std::string title, Published<bool> PositionModel::*member,
                      std::string identifier) {
        StatusBanner banner{.kind = information(dismissible),
                            .title = std::move(title),
                            .description = std::nullopt,
                            .bullets = {},
                            .useSystemPadding = true,
                            .horizontalPadding = 20,
                            .verticalPadding = 5,
                            .changeContentFont = true,
                            .keepContentOnDismiss = false,
                            .isPresented = bindFlag(weak, member),
                            .onDismiss = nullptr,
                            .content = nullptr};
        return AnyView(banner).padding(Edges::vertical).accessibilityIdentifier(std::move(identifier));
    };
    if (model.showsCombinedRestrictionBanner()) {
        const auto messages = model.tradingRestrictionMessages();
        // The messages are plain strings, while this banner takes a list of optional ones, hence
        // the copy through iterators. It has a presentation flag of its own, apart from the flags
        // of the four single banners.
        auto banner = StatusBanner::initWithHtmlContent(
            information(true), std::nullopt,
            std::vector<std::optional<std::string>>(messages.begin(), messages.end()), std::nullopt, false,
            true, bindFlag(weak, &PositionModel::combinedMessageBannerPresented), 20, 5);
        return AnyView(banner)
            .padding(Edges::vertical)
            .accessibilityIdentifier("position_restrictions_combined");
    }
    // The retirement flag is asked for separately, next to the model's list of flags, so that this
    // restriction on its own is enough to show the group.
    const auto flags = model.tradingRestrictionFlags();
    if (std::none_of(flags.begin(), flags.end(), [](bool flag) { return flag; }) &&
        !model.noRetirementCustodyAccountContained.value())
        return EmptyView();
    // Two banners share this text: the stock exchange one can be dismissed, the retirement one
    // cannot. Their flags and identifiers keep them apart.
    const std::string custodyMessage =
        L10n::trading_module_securities_cannot_be_traded_from_custody_account_info_message();
    return Group({
        single(true, L10n::trading_module_trading_is_not_allowed(), &PositionModel::tradingNotAllowed,
               "position_restriction_not_allowed"),
        single(true, L10n::trading_module_securities_no_cash_accounts_info_title(),
               &PositionModel::unavailableCashAccountWithStockExchange,
               "position_restriction_no_cash_account"),
        single(true, custodyMessage, &PositionModel::unavailableCustodyAccountStockExchange,
               "position_restriction_custody_account"),
        single(false, custodyMessage, &PositionModel::noRetirementCustodyAccountContained,
               "position_restriction_retirement"),
    });
}

// Lays a visible tile over a hidden link. The tile does not open the link; it asks the model to
// start trading, and the link follows the model's flag. This leaves the model room to check things
// between the tap and the order page.
AnyView tradingTile(const std::shared_ptr<PositionModel>& viewModel, bool buy,
                    const State<bool>& termsBinding) {
    std::weak_ptr<PositionModel> weak = viewModel;
    // Buying and selling each have their own flag, so opening one order page does not trigger the
    // link of the other tile. The route below is chosen by the same parameter and has to stay in
    // step with it.
    const auto member =
        buy ? &PositionModel::showTradingBuyOrderView : &PositionModel::showTradingSellOrderView;
    const URL route = buy ? DataURL::Trading::buyOrder() : DataURL::Trading::sellOrder();
    auto binding = termsBinding.binding();
    auto tile = AnyView(TileButton(assetImage(buy ? "Icons/TransactionType/TradeIn/Outlined-30"
                                                  : "Icons/TransactionType/TradeOut/Outlined-30"),
                                   std::nullopt,
                                   buy ? L10n::trading_module_securities_buy_button()
                                       : L10n::trading_module_sell_text(),
                                   std::nullopt, ColorAssets::typographyText(), TileButtonStyle::regular,
                                   ColorAssets::backgroundSurface(), Typography::bodyMediumS(),
                                   [weak, buy, binding] {
                                       // The two arguments are opposites: the buy tile sends true,
                                       // false and the sell tile false, true. The binding is that
                                       // of body's terms state, whose change later leads to
                                       // resumeTrading.
                                       if (auto self = weak.lock())
                                           self->startTrading(buy, !buy, binding);
                                   }))
                    .disabled(viewModel->tradingButtonsDisabled())
                    .accessibilityIdentifier(buy ? "position_buy_tile" : "position_sell_tile");
    // Built when the link opens, so the route and the position data are those of that moment.
    auto link =
        NavigationLink(bindFlag(weak, member), [weak, member, route]() -> AnyView {
            auto self = weak.lock();
            if (!self)
                return AnyView();
            // The order page gets the flag's binding along with the position data, so it can close
            // itself by setting the flag to false. std::any gives a value back only as its exact
            // type, so a change to this pair must be made in the handler of the route too.
            auto data = std::make_pair(self->tradingPositionData(), bindFlag(weak, member));
            return AppCore::shared()
                .view(route, std::any(std::move(data)))
                .accessibilityIdentifier(std::string(PositionDetailsView::orderDestinationIdentifierPrefix) +
                                         route.lastPathComponent());
        }).hidden();
    return ZStack({tile, link});
}

// Stacks the restrictions, the details error and the two tiles in a single list row, so the reason
// for a disabled tile stands directly above it.
AnyView tradingSection(const std::shared_ptr<PositionModel>& viewModel,
                       const std::weak_ptr<PositionModel>& weak, const State<bool>& termsBinding) {
    const auto& model = *viewModel;
    std::vector<AnyView> content{restrictionBanners(model, weak)};
    if (model.securityDetailsError->has_value())
        content.push_back(securityDetailsErrorRow(model, weak));
    // The tiles appear only if the app can handle the trading route. A restriction disables both
    // at once here, in addition to the check that each tile makes through
    // tradingButtonsDisabled().
    if (AppCore::canHandle(DataURL::Trading::main()))
        content.push_back(HStack({.alignment = VAlign::center}, {tradingTile(viewModel, true, termsBinding),
                                                                 tradingTile(viewModel, false, termsBinding)})
                              .frame(FrameSpec{.maxWidth = infinity})
                              .padding(Edges::horizontal)
                              .padding(Edges::bottom)
                              .disabled(model.tradingNotAllowed.value() ||
                                        model.unavailableCashAccountWithStockExchangeFlag ||
                                        model.unavailableCustodyAccountStockExchangeFlag)
                              .accessibilityIdentifier("position_trading_tiles"));
    // The row has no side insets, so the banners can use the full width; the tiles bring their own
    // horizontal padding instead.
    return Section({VStack({.alignment = HAlign::center, .spacing = 8}, std::move(content))
                        .listRowInsets(EdgeInsets{5, 0, 5, 0})
                        .listRowBackground(ColorAssets::backgroundSurface())},
                   AnyView(), AnyView());
}

} // namespace position_details_view

using namespace position_details_view;

AnyView PositionDetailsView::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<AppCore>();
    cx.environmentObjectToActOn<NavigationModel>();
    const auto appCore = cx.environmentValues().object<AppCore>();
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    // Both states start as true. For the terms state the value itself carries no meaning here,
    // because the handler below reacts to a change and ignores what it changed to.
    auto& performanceChartExpanded = cx.state<bool>(true);
    auto& termsBinding = cx.state<bool>(true);
    const auto& model = *viewModel;
    // Closures that stay behind in the views capture this pointer and not the model reference
    // above, which is meant for this call. That way a view does not keep the model alive.
    const std::weak_ptr<PositionModel> weak = viewModel;

    std::vector<AnyView> sections;
    if (auto terms = termsErrorSection(model, weak))
        sections.push_back(*terms);
    sections.push_back(
        Section({AnyView(FinanceAssetDetailsItem{false, 8, FinanceAssetDetailsItemViewModel(model.position)})
                     .listRowBackground(ColorAssets::backgroundSurface())},
                Spacer()));
    sections.push_back(holdingSection(model));
    // The performance section is the one that can be missing altogether; the sections after it
    // then simply move up.
    if (auto performance = performanceSection(model, performanceChartExpanded))
        sections.push_back(*performance);
    sections.push_back(referenceSection(model, appCore, navigation));
    sections.push_back(tradingSection(viewModel, weak, termsBinding));

    auto screen = backport(themedListStyle(List(std::move(sections)))
                               .background(ColorAssets::backgroundDefault(), Edges::all))
                      .listBackgroundHidden();
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    // UIKit reports this again when a pushed page is closed, so both calls can run several times
    // for one model, for instance after returning from the bookings or an order.
    screen = onUIKitDidAppear(screen, [weak] {
        if (auto self = weak.lock()) {
            self->accountsProvider->reload(false);
            self->loadSecurityDetails();
        }
    });
    // The closure needs a State of its own, since termsBinding is just a reference obtained for
    // this call.
    const State<bool> termsState = termsBinding;
    // This is the second half of the tile's action: startTrading was given a binding to this
    // state, and a change made through it ends up here. Old and new value are ignored, so a change
    // in either direction resumes trading.
    screen = screen.onChange(termsBinding.get(), std::function<void(const bool&, const bool&)>(
                                                     [weak, termsState](const bool&, const bool&) {
                                                         if (auto self = weak.lock())
                                                             self->resumeTrading(termsState.binding());
                                                     }));
    screen = backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    // A pushed detail: the bar holds the back button and the title only.
    return screen.navigationTitle(L10n::accounts_position_details_position_title())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .accessibilityIdentifier("position_details");
}

} // namespace hvk
