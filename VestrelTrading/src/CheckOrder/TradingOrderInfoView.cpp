/*
 * Draws the screen on which an order is checked before it is sent, and sends it from the footer. A
 * server error replaces the whole screen with an error page; otherwise body builds a list of keyed
 * sections, some of them present only when their data is. The section builders read the view model
 * and return views. Changes go back through the model's methods and published flags, which the
 * button actions and flag bindings reach over weak pointers. The submit button starts the order,
 * and a hidden link beside it opens the summary once the model raises its navigation flag.
 */
#include "VestrelTrading/CheckOrder/TradingOrderInfoView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ButtonScheme.h"
#include "VestrelCore/Design/ButtonSize.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Percent.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/FinanceItems.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/ListRows.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/OverviewAccountItem.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelTrading/CheckOrder/IndicativeCostsSection.h"
#include "VestrelTrading/Models/LimitDecimals.h"
#include "VestrelTrading/OrderSummary/TradingSummaryViewModel.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace check_order_view {

using InfoModel = TradingOrderInfoViewModel;

// Makes a two-way binding out of a published bool of the model. The member pointer lets the same
// code serve the warning switch and the navigation link. The binding holds the model weakly: once
// the model is gone it reads false and drops whatever is written to it.
Binding<bool> checkOrderFlag(const std::weak_ptr<InfoModel>& weak, Published<bool> InfoModel::*member) {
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

// hidden is handed on to SimpleListItem and has three states. The securities rows pass nullopt,
// which leaves the decision to the item; the order and profile rows take the default false.
AnyView checkOrderTextRow(std::string title, const std::optional<std::string>& text, const char* identifier,
                          std::optional<bool> hidden = false) {
    return AnyView(SimpleListItem(std::move(title), text, hidden, ColorAssets::backgroundSurface()))
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier(identifier);
}

// Counterpart of checkOrderTextRow for content that is already a view. hidden is fixed to false,
// so the caller has to decide beforehand whether the row belongs in the list, as orderSection does
// for the limits and the indicative amount.
AnyView checkOrderViewRow(std::string title, AnyView content, const char* identifier) {
    return AnyView(SimpleListItem(std::move(title), std::move(content), false, std::nullopt,
                                  ColorAssets::backgroundSurface()))
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier(identifier);
}

// The minimum number of decimals defaults to 0, which the indicative amount uses. A limit passes
// its own count, so that the decimals it was typed with are not cut down to a general format.
AnyView checkOrderAmount(const Decimal& value, const std::string& currency, int minimumFractionDigits = 0) {
    AmountView amount(value, currency, false, true, false, false, ColorAssets::semanticNegative500(),
                      ColorAssets::typographyText());
    amount.minimumFractionDigits = minimumFractionDigits;
    return AnyView(amount);
}

// An absent limit is shown as 0 and not left out, because the row itself depends on the chosen
// limit type and not on the value. A security calculated in percent gets a percentage without a
// currency. Without security details the value is treated as an amount in the currency of the
// trading place.
AnyView checkOrderLimitValue(const InfoModel& model, const std::optional<Decimal>& limit) {
    const Decimal value = limit.value_or(Decimal(0));
    if (model.securityDetails && model.securityDetails->isPercentCalculation())
        return AnyView(PercentView{Percent(value, 0)});
    // The limit as typed: the order is placed at it, whatever the currency's decimals.
    return checkOrderAmount(value, model.selectedTradingPlace.tradingCurrency, limitFractionDigits(value))
        .font(Typography::bodyMediumM());
}

// Without details the result is nullopt, so body adds no slot and the section's title disappears
// along with its rows.
std::optional<AnyView> securitySection(const InfoModel& model) {
    const auto& details = model.securityDetails;
    if (!details)
        return std::nullopt;
    // SimpleListItem leaves out an absent or blank value.
    return Section({checkOrderTextRow(L10n::trading_check_order_securities_description(), details->description,
                                      "trading_order_info_security_name", std::nullopt),
                    checkOrderTextRow(L10n::trading_module_securities_detail_information_isin(), details->isin,
                                      "trading_order_info_security_isin", std::nullopt),
                    checkOrderTextRow(L10n::trading_module_securities_detail_number(), details->number,
                                      "trading_order_info_security_number", std::nullopt)},
                   Text(L10n::trading_module_securities_details_section_title()));
}

AnyView orderSection(const InfoModel& model) {
    const auto& order = model.tradingOrderRequestData;
    // These three rows are there for each order. The quantity can be put into words only with the
    // security details, so without them its text is empty.
    std::vector<AnyView> rows{
        checkOrderTextRow(L10n::trading_wizard_trading_place_text(), model.selectedTradingPlace.name,
                          "trading_order_info_trading_place"),
        checkOrderTextRow(model.quantityTitle(),
                          model.securityDetails ? order.quantityText(*model.securityDetails) : std::string(),
                          "trading_order_info_quantity"),
        checkOrderTextRow(L10n::trading_wizard_limit_type_text(), model.selectedRateLimit.name,
                          "trading_order_info_limit_type"),
    };
    // The two limit flags are tested independently: a limit type with both set gets a rate row
    // followed by a trigger row, and one with neither gets no limit row.
    if (model.selectedRateLimit.rateLimit)
        rows.push_back(checkOrderViewRow(L10n::trading_wizard_rate_limit_text(),
                                         checkOrderLimitValue(model, order.rateLimit),
                                         "trading_order_info_rate_limit"));
    if (model.selectedRateLimit.triggerLimit)
        rows.push_back(checkOrderViewRow(L10n::trading_wizard_trigger_limit_text(),
                                         checkOrderLimitValue(model, order.triggerLimit),
                                         "trading_order_info_trigger_limit"));
    // In the amount's own currency: the back-end may quote it in another one than the place's.
    if (const auto& amount = model.approximateAmount)
        rows.push_back(checkOrderViewRow(L10n::trading_module_stock_market_orders_details_indicative_order_text(),
                                         checkOrderAmount(amount->value, amount->currency),
                                         "trading_order_info_indicative_amount"));
    // An order without an end date is valid until revoked, so a missing date is a meaningful value
    // here and gets its own text.
    rows.push_back(checkOrderTextRow(L10n::trading_wizard_valid_until_text(),
                                     order.validToDate ? dayMonthYearText(*order.validToDate)
                                                       : L10n::trading_wizard_date_until_revoked_text(),
                                     "trading_order_info_valid_until"));
    return Section(std::move(rows), Text(L10n::trading_wizard_order_text()));
}

// A missing account gives an empty view and not a nullopt as in securitySection. The custody and
// cash slots are therefore in the list on each pass, with or without an account.
AnyView accountSection(std::string header, const InfoModel::AccountPtr& account, const char* identifier) {
    if (!account)
        return AnyView();
    // A new item model is made on each call, sharing the account pointer. State that has to
    // outlast a redraw must not be kept in it.
    auto item = std::make_shared<OverviewAccountItemViewModel>(
        account, OverviewAccountItemViewModel::AmountAlignment::trailing, true, false, true);
    return Section({AnyView(OverviewAccountItem{item})
                        .listRowBackground(ColorAssets::backgroundSurface())
                        .accessibilityIdentifier(identifier)},
                   Text(std::move(header)));
}

// Both values are read from createTradingOrderError. While the model holds none, or where a field
// in it is absent, the row shows a dash, so the section keeps its two rows throughout.
AnyView profileSection(const InfoModel& model) {
    const auto& answer = model.createTradingOrderError;
    auto orDash = [](const std::optional<std::string>& text) { return text.value_or("-"); };
    return Section(
        {checkOrderTextRow(L10n::trading_check_order_profile_section_regulatory_classification_text(),
                           orDash(answer ? answer->customerSegment : std::nullopt),
                           "trading_order_info_customer_segment"),
         checkOrderTextRow(L10n::trading_check_order_profile_section_service_type_text(),
                           orDash(answer ? answer->serviceType : std::nullopt), "trading_order_info_service_type")},
        Text(L10n::trading_check_order_profile_header()));
}

// Returns no row, one or two: the banner and the acceptance switch have separate conditions, so
// either can appear without the other. The rows come back without a background; body colours them
// and places them above the submit footer.
std::vector<AnyView> fidlegBlock(const std::shared_ptr<InfoModel>& viewModel, const OpenURLAction& openURL,
                                 const Binding<bool>& sheetPresented) {
    const auto& model = *viewModel;
    // Both flags are false when there are no security details, which selects the general wording
    // and leaves out the link.
    const bool relevant = model.securityDetails && model.securityDetails->isBibRelevant;
    const bool hasDocument = model.securityDetails && model.securityDetails->hasBibDocument;
    std::vector<AnyView> block;
    if (model.showFidlegWarningBanner()) {
        const std::weak_ptr<InfoModel> weak = viewModel;
        // The link needs a relevant security and something to open. Relevant with no document but
        // a bank URL still shows it; relevant with neither shows the text alone.
        const bool showLink = relevant && (hasDocument || model.canOpenBankSpecificUrl());
        // The closure carries the two flags as they were when the block was built, so the text and
        // the link agree with the title chosen below. The model goes in weakly, since the banner
        // may hold the closure for longer than this call.
        auto content = [relevant, showLink, weak, openURL, sheetPresented] {
            std::vector<AnyView> items{
                Text(relevant ? L10n::trading_check_order_fidleg_warning_with_bib_description()
                              : L10n::trading_check_order_fidleg_warning_without_bib_description())
                    .fixedSize(false, true)};
            if (showLink)
                items.push_back(Button(
                                    [weak, openURL, sheetPresented] {
                                        auto self = weak.lock();
                                        if (!self)
                                            return;
                                        // The question is put again at the time of the tap, as the
                                        // model may have changed since the link was drawn. The
                                        // bank's URL takes precedence over the document sheet.
                                        // bankSpecificUrl is dereferenced on the strength of this
                                        // test, so canOpenBankSpecificUrl may be true only while
                                        // the URL is set.
                                        if (self->canOpenBankSpecificUrl())
                                            openURL(self->bankSpecificUrl->absoluteString());
                                        else
                                            sheetPresented.set(true);
                                    },
                                    Text(L10n::trading_module_securities_download_key_information_text())
                                        .foregroundColor(ColorAssets::standardAccent500()))
                                    .buttonStyle(PlainButtonStyle::shared())
                                    .accessibilityIdentifier("trading_order_info_key_information"));
            return AnyView(VStack({.alignment = HAlign::leading, .spacing = 15}, std::move(items)));
        };
        // The constant binding means that the banner cannot be dismissed from within; it goes away
        // when showFidlegWarningBanner turns false and the block is built again.
        block.push_back(AnyView(StatusBanner{.kind = status_banner::Information{false, false},
                                             .title = relevant ? L10n::trading_check_order_fidleg_warning_with_bib_title()
                                                               : L10n::trading_check_order_fidleg_warning_title(),
                                             .description = std::nullopt,
                                             .bullets = {},
                                             .isPresented = Binding<bool>::constant(true),
                                             .content = content})
                            .accessibilityIdentifier("trading_order_info_fidleg_banner"));
    }
    if (model.fidlegWarning.value()) {
        // The wording for a security with a BIB comes first, then the general one. If neither
        // applies, the switch is still shown, with an empty label.
        const std::string label = model.fidlegWarningWithBib()
                                      ? L10n::trading_check_order_fidleg_warning_with_bib_switch_text()
                                  : model.showFidlegWarningSwitchText() ? L10n::trading_check_order_fidleg_warning_switch_text()
                                                                        : std::string();
        // The switch has no state of its own: it reads and writes warningsAccepted in the model,
        // so the acceptance survives a rebuild of this row.
        block.push_back(Toggle(checkOrderFlag(viewModel, &InfoModel::warningsAccepted),
                               Text(label).font(Typography::bodyRegularM()).foregroundColor(ColorAssets::typographyText()))
                            .toggleStyle(ToggleStyle::switch_)
                            .tint(ColorAssets::standardMain500())
                            .padding(Edges::vertical, 8)
                            .accessibilityIdentifier("trading_order_info_accept_warning"));
    }
    return block;
}

// The warning stays required meanwhile; the customer learns why and can load the profile again.
AnyView profileErrorSection(const std::shared_ptr<InfoModel>& viewModel) {
    const std::weak_ptr<InfoModel> weak = viewModel;
    // The section has neither header nor footer. Its action starts reloadProfile and changes
    // nothing here: body shows or drops the section according to profileLoadFailed.
    return Section({AnyView(ErrorCell{.image = assetImage("Icons/Indicators/Warning/Filled-30"),
                                      .imageBackground = ColorAssets::backgroundDefault(),
                                      .title = L10n::general_data_cant_be_loaded_screen_title(),
                                      .description = L10n::general_data_cant_be_loaded_screen_description(),
                                      .action =
                                          [weak] {
                                              if (auto self = weak.lock())
                                                  self->reloadProfile();
                                          }})
                        .listRowBackground(ColorAssets::backgroundSurface())
                        .accessibilityIdentifier("trading_order_info_profile_error")});
}

// Pairs the submit button with an invisible navigation link. The button only starts
// createTradingOrder and does not navigate; the move to the summary follows when the model sets
// navigateToTradingOrderSummaryView, which the link is bound to. Taking the link out of the stack
// would leave that flag without effect in this view.
AnyView submitFooter(const std::shared_ptr<InfoModel>& viewModel, AppCore& appCore) {
    const auto& model = *viewModel;
    const std::weak_ptr<InfoModel> weak = viewModel;
    // Title and disabled state are read once while the footer is built, so a change to
    // disableCreateTradingOrderButton shows after the next pass of body.
    auto button =
        AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                             model.orderKind == OrderKind::sell
                                                 ? L10n::trading_check_order_submit_button_sell_text()
                                                 : L10n::trading_check_order_submit_button_buy_text(),
                                             [weak] {
                                                 if (auto self = weak.lock())
                                                     self->createTradingOrder();
                                             }))
            .disabled(model.disableCreateTradingOrderButton.value())
            .padding(Edges::horizontal)
            .accessibilityIdentifier("trading_order_info_submit");
    // The destination closure outlives this call, so it takes a plain pointer in place of the
    // reference parameter. It does not own AppCore, which must therefore live longer than the
    // link.
    auto* core = &appCore;
    auto link = NavigationLink(checkOrderFlag(weak, &InfoModel::navigateToTradingOrderSummaryView),
                               [weak, core]() -> AnyView {
                                   auto self = weak.lock();
                                   if (!self)
                                       return AnyView();
                                   // The summary is found by its URL and gets its model inside a
                                   // std::any. The view registered for that URL has to unpack
                                   // exactly the type that tradingSummaryViewModel returns,
                                   // because any_cast does no conversions.
                                   return core->view(self->tradingSecuritySummaryViewURL,
                                                     std::any(self->tradingSummaryViewModel()));
                               })
                    .hidden();
    return HStack({.alignment = VAlign::center}, {link, button})
        .padding(Edges::vertical)
        .listRowInsets(EdgeInsets{0, 0, 0, 0});
}

// Stands in for the whole list after a server error. Going back clears tradingOrderInfoViewActive,
// the flag by which this screen is kept open; the hotline button needs no model and so captures
// nothing.
AnyView serverErrorPage(const std::shared_ptr<InfoModel>& viewModel) {
    const std::weak_ptr<InfoModel> weak = viewModel;
    return AnyView(ErrorView::initWithText(
                       ErrorView::ErrorImage::originalImage("Illustrations/Auth/Warning/120x120"),
                       L10n::general_error_title(), L10n::general_error_caption(),
                       ButtonConfiguration{L10n::generic_back(),
                                           [weak] {
                                               if (auto self = weak.lock())
                                                   self->tradingOrderInfoViewActive.set(false);
                                           }},
                       ButtonConfiguration{L10n::generic_call_hotline(), [] { CallCenter::callGeneralSupport(); }}))
        .accessibilityIdentifier("trading_order_info_server_error");
}

// Puts a title bar with a cancel button over the document view, which AppCore finds by URL. The
// security id travels in a std::any, so the receiving view must unpack it as the exact type of
// securityId. Cancel writes false to the same binding that opened the sheet.
AnyView keyInformationSheet(const std::shared_ptr<InfoModel>& viewModel, AppCore& appCore,
                            const Binding<bool>& presented) {
    auto header = HStack({.alignment = VAlign::center},
                         {Text(L10n::generic_key_information_document()).font(Typography::bodyStrongM()), Spacer(),
                          Button(L10n::generic_cancel(), [presented] { presented.set(false); })
                              .accessibilityIdentifier("trading_order_info_sheet_cancel")})
                      .padding(Edges::horizontal)
                      .frame(FrameSpec{.height = 52});
    return VStack({.spacing = 0}, {header, appCore.view(viewModel->securityDocumentContentViewURL,
                                                        std::any(viewModel->tradingOrderRequestData.securityId))})
        .accessibilityIdentifier("trading_order_info_key_information_sheet");
}

} // namespace check_order_view

using namespace check_order_view;

AnyView TradingOrderInfoView::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObjectToActOn<AppCore>();
    (void)cx.environmentObjectToActOn<NavigationModel>();
    const auto openURL = cx.environment<OpenURLKey>();
    const auto viewModel = cx.stateObject(makeViewModel);
    // The provider is observed as an object in its own right, so that a change in the state of the
    // order request redraws this screen.
    cx.observedObject(viewModel->createTradingOrderProvider);
    // Whether the sheet is open belongs to the view and not to the model. The binding is copied
    // into the banner's link, the cancel button and the sheet, and all of them work on this one
    // value.
    auto& sheetState = cx.state<bool>(false);
    const auto sheetPresented = sheetState.binding();
    const auto& model = *viewModel;

    // Leaves before any section is built. The state and environment calls above have already run
    // by then, so they take place in the same order on each pass, with or without an error.
    if (model.hasServerError())
        return serverErrorPage(viewModel);

    // Each section in a slot of its own: the profile's error that goes with a retry leaves the
    // identity of the warning switch and the submit button alone, so the one touched at that
    // moment still takes the touch.
    std::vector<std::pair<std::string, AnyView>> sections;
    if (auto section = securitySection(model))
        sections.emplace_back("security", *section);
    sections.emplace_back("order", orderSection(model));
    // Absent and empty costs are treated alike: the section is left out, and with it the order
    // total and debit amount that it would have shown.
    if (auto costs = model.transactionCosts(); costs && !costs->empty())
        sections.emplace_back(
            "costs", AnyView(IndicativeCostsSection{[costs = *costs, amount = model.approximateAmount] {
                // The factory may run after this pass has ended, so it carries its own copies of
                // the costs and the amount and refers to no local variable.
                return std::make_shared<IndicativeCostsSectionViewModel>(costs, amount);
            }}));
    sections.emplace_back("custody",
                          accountSection(L10n::trading_wizard_custody_account_text(), model.custodyAccount,
                                         "trading_order_info_custody_account"));
    // A sale pays into the cash account and a purchase draws on it. The account is the same member
    // in both cases; the heading alone changes.
    sections.emplace_back(
        "cash",
        accountSection(model.orderKind == OrderKind::sell
                           ? L10n::trading_wizard_credit_cash_account_text()
                           : L10n::trading_module_stock_market_orders_details_debit_account_title_text(),
                       model.cashAccount, "trading_order_info_cash_account"));
    sections.emplace_back("profile", profileSection(model));
    if (model.profileLoadFailed.value())
        sections.emplace_back("profile_error", profileErrorSection(viewModel));
    auto fidleg = fidlegBlock(viewModel, openURL, sheetPresented);
    // The tint is put on the warning rows here, before they move into the section, so the footer
    // with the submit button keeps its own look.
    for (auto& row : fidleg)
        row = row.listRowBackground(ColorAssets::semanticInformation100());
    sections.emplace_back("submit", Section(std::move(fidleg), AnyView(), submitFooter(viewModel, appCore)));

    // The string in each pair serves as the identity of its section. Keys must be unique in this
    // list and stay the same from pass to pass; renaming one makes its section count as a new one.
    auto screen = themedListStyle(List({detail::forEach(std::move(sections))}));
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    screen = screen
                 .navigationTitle(model.orderKind == OrderKind::sell ? L10n::trading_wizard_sell_title()
                                                                     : L10n::trading_wizard_buy_title())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = dynamicToolbar(screen);
    auto* core = &appCore;
    // Unlike the button actions, this closure owns the model, so the sheet can read the document
    // URL and the security id without testing for null. AppCore is again held by a plain pointer.
    screen = screen.sheet(sheetPresented, [viewModel, core, sheetPresented] {
        return keyInformationSheet(viewModel, *core, sheetPresented);
    });
    // The list's own background is hidden so that the colour set here shows behind the rows.
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all))
        .listBackgroundHidden()
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
