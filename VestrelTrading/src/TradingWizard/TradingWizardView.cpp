/*
 * Draws the form on which an order is put together and turns the wizard model's published state
 * into list sections, banners and navigation. The body creates the model once, observes it
 * together with its order details model, and assembles keyed sections from the helper functions;
 * the validate section and the account picker page observe the same model by themselves. Input
 * travels back through bindings that hold the model weakly, and the model's reactions to those
 * writes drive the next redraw. Two hidden links open the check-order and summary screens when the
 * model sets their flags, and their data is put together only at that moment.
 */
#include "VestrelTrading/TradingWizard/TradingWizardView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ButtonScheme.h"
#include "VestrelCore/Design/ButtonSize.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/AccountListOperations.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Percent.h"
#include "VestrelCore/UI/AccountPicker.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/DestinationCell.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/FinanceItems.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/OverviewAccountItem.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelTrading/CheckOrder/TradingOrderInfoViewModel.h"
#include "VestrelTrading/OrderDetails/TradingWizardOrderDetailsSection.h"
#include "VestrelTrading/OrderSummary/TradingSummaryViewModel.h"
#include "VestrelTrading/SecurityDocument/SecurityDocumentContentView.h"
#include "ui/Geometry.h"
#include "ui/Views.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace trading_wizard_view {

using WizardModel = TradingWizardViewModel;
using WizardDetails = TradingWizardOrderDetailsViewModel;
using WizardAccount = WizardModel::AccountPtr;

// The HTTP status on which the error banner lists the back-end's messages instead of showing the
// error itself. The wizard model compares with a constant of its own that has the same value, so
// the two must change together.
constexpr std::int64_t wizardViewPreconditionRequired = 428;

// Turns a published member of the wizard into a two-way binding. Once the model is gone a read
// gives T{} and a write is dropped, so a navigation flag then reads as false and its link counts
// as closed. T must therefore be default constructible.
template <class T>
Binding<T> bindWizard(const std::weak_ptr<WizardModel>& weak, Published<T> WizardModel::*member) {
    return Binding<T>(
        [weak, member] {
            auto self = weak.lock();
            return self ? ((*self).*member).value() : T{};
        },
        [weak, member](T value) {
            // The write goes through the published property and not around it, so the model's own
            // reaction to that property runs just as for a change made inside the model.
            if (auto self = weak.lock())
                (*self).*member = std::move(value);
        });
}

/// An account property of the wizard as the picker's binding (null: none chosen).
Binding<WizardAccount> bindWizardAccount(const std::weak_ptr<WizardModel>& weak,
                                         Published<std::optional<WizardAccount>> WizardModel::*member) {
    return Binding<WizardAccount>(
        [weak, member] {
            auto self = weak.lock();
            if (!self)
                return WizardAccount();
            // Two kinds of absence become one null pointer: a model that is gone and a model
            // without a choice. The picker has a single notion of "nothing selected", while the
            // model keeps an optional.
            const auto& account = ((*self).*member).value();
            return account ? *account : WizardAccount();
        },
        [weak, member](WizardAccount account) {
            // The reverse mapping stores nullopt for a null pointer, so this path never leaves the
            // model with an optional that is engaged but holds null.
            if (auto self = weak.lock())
                (*self).*member = account ? std::optional<WizardAccount>(std::move(account)) : std::nullopt;
        });
}

// Gives a network fallback access to one loader's error for reading and writing. Writing nullopt
// clears the error on that loader alone, and a loader that no longer exists reads as having none.
template <class Loader>
Binding<std::optional<Error>> wizardLoaderError(const std::shared_ptr<Loader>& loader) {
    // The binding keeps a weak reference, so a view that still holds it does not prolong the
    // loader's life.
    std::weak_ptr<Loader> weak = loader;
    return Binding<std::optional<Error>>(
        [weak] {
            auto self = weak.lock();
            return self ? self->error.value() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto self = weak.lock())
                self->error = std::move(value);
        });
}

// Keeps the layout of the wizard's banners in one place, so they line up with each other. Callers
// choose kind, title and presentation; a caller that needs more, such as the error banner with its
// message list, sets that field on the returned value.
StatusBanner wizardBanner(StatusBannerKind kind, std::optional<std::string> title,
                          Binding<bool> isPresented) {
    return StatusBanner{.kind = kind,
                        .title = std::move(title),
                        .description = std::nullopt,
                        .bullets = {},
                        .useSystemPadding = true,
                        .horizontalPadding = 20,
                        .verticalPadding = 5,
                        .changeContentFont = true,
                        .keepContentOnDismiss = false,
                        .isPresented = std::move(isPresented),
                        .onDismiss = nullptr,
                        .content = nullptr};
}

AnyView wizardSectionHeader(const std::string& text) {
    return Text(text);
}

AnyView wizardSurfaceRow(const AnyView& row) {
    return row.listRowBackground(ColorAssets::backgroundSurface());
}

// Takes the rows by value and replaces each one in place, so their number and order stay as they
// were built. The background is set per row, because it is a property of the row and not of the
// section.
std::vector<AnyView> wizardSurfaceRows(std::vector<AnyView> rows) {
    for (auto& row : rows)
        row = wizardSurfaceRow(row);
    return rows;
}

AnyView wizardAccountItem(const WizardAccount& account, bool disabled) {
    return AnyView(OverviewAccountItem{std::make_shared<OverviewAccountItemViewModel>(
                       account, OverviewAccountItemViewModel::AmountAlignment::bottom, true, false, true)})
        .disabled(disabled);
}

/// The label of a picker link: rebuilt, not patched, when another account is chosen.
AnyView wizardAccountRow(const WizardAccount& account, bool disabled) {
    // The account is dereferenced for its id, so callers pass a chosen account and never null.
    // Taking the id from the account ties the row's identity to the choice.
    return wizardAccountItem(account, disabled).id(account->id());
}

/// The accounts to choose from, kept current with the wizard's choice.
struct TradingWizardAccountPickerPage {
    // Held strongly, so the model stays alive for as long as the picker page does.
    std::shared_ptr<WizardModel> viewModel;
    // True picks the custody accounts, false the cash accounts. The flag decides the list, the
    // property written to, the title and the accessibility identifier together.
    bool custody = false;

    // Compares the model by pointer and not by content, so two pages for the same model and list
    // are equal. Changes inside the model reach the page through the observation in its body
    // instead.
    bool operator==(const TradingWizardAccountPickerPage&) const = default;

    AnyView body(ViewContext& cx) const {
        auto& model = cx.observedObject(viewModel);
        const auto& accounts = custody ? model.custodyAccounts.value() : model.debitCashAccounts.value();
        // The property must belong to the list chosen above. Writing the custody account also runs
        // the model's reaction, which looks for a cash account again, so a choice made on the
        // custody page can change the cash section of the form as well.
        auto member = custody ? &WizardModel::custodyAccount : &WizardModel::selectedDebitCashAccount;
        auto picker = AnyView(AccountPicker{
            .groupedAccounts = groupedByOwner(accounts),
            .selectedAccount = bindWizardAccount(viewModel, member),
            .currentlySelectedAccount = nullptr,
            .disabledAccount = nullptr,
            .isSelectingDefaultDebitAccount = false,
        });
        // Titled like the section it chooses for.
        const auto title = custody ? L10n::trading_wizard_custody_account_text()
                           : model.orderKind == OrderKind::sell
                               ? L10n::trading_wizard_credit_cash_account_text()
                               : L10n::trading_module_stock_market_orders_details_debit_account_title_text();
        return themedListStyle(picker)
            .navigationTitle(title)
            .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
            .accessibilityIdentifier(custody ? "trading_wizard_custody_picker"
                                             : "trading_wizard_cash_picker");
    }
};

// Leads from an account row to the matching picker page. The destination closure captures the
// shared pointer, so the link itself keeps the model alive, unlike the weak bindings used
// elsewhere on this screen.
AnyView wizardPickerLink(const std::shared_ptr<WizardModel>& viewModel, bool custody, AnyView label) {
    return NavigationLink(std::move(label), [viewModel, custody] {
        return drillDownContext(AnyView(TradingWizardAccountPickerPage{viewModel, custody}),
                                DrillDownContext::details);
    });
}

/// A link with no label of its own, laid over another view; its destination is built only when
/// the link opens, anew each time.
AnyView wizardHiddenLink(const AnyView& over, std::function<AnyView()> destination, Binding<bool> isActive,
                         std::string identifier) {
    // Wrapping the destination in a LazyView puts off the call until the page is shown. Both
    // callers read the model at that point to build the page's data, so an earlier call would see
    // an order that is not validated or not created yet.
    auto lazy = [destination = std::move(destination)] {
        return drillDownContext(AnyView(LazyView(destination)), DrillDownContext::details);
    };
    // With an empty label there is nothing to tap: the link opens when the model sets the flag
    // behind isActive, and closing the page writes false back through the same binding.
    return over.overlay(NavigationLink(std::move(isActive), std::move(lazy), EmptyView())
                            .accessibilityIdentifier(std::move(identifier)),
                        Alignment::center);
}

// Shows the rate as a percentage for a position that is calculated in percent, and otherwise as an
// amount with its currency. A rate of 98 thus appears as 98 percent in the first case, with no
// currency beside it.
AnyView wizardPriceLine(const WizardModel& model, const WizardDetails& details, const std::string& dateText) {
    const auto price = model.currentPrice();
    if (details.tradingPositionData.calculationType == CalculationType::PERCENT)
        return AnyView(PercentView{Percent(price.value, 0)})
            .font(Typography::bodyStrongL())
            .accessibilityIdentifier("trading_wizard_price");
    return AnyView(AmountView(price.value, price.currency, false, true, false, false,
                              ColorAssets::semanticNegative500(), ColorAssets::typographyText()))
        .font(Typography::bodyRegularM())
        .accessibilityElement(AccessibilityChildBehavior::ignore)
        .accessibilityLabel(dateText)
        .accessibilityIdentifier("trading_wizard_price");
}

// Builds the rows of the security section. The first row is always there; the key information
// document and the market information each add one when their data allows it, so the result has
// one to three rows.
std::vector<AnyView> wizardSecurityRows(const WizardModel& model, const WizardDetails& details,
                                        const std::shared_ptr<NavigationModel>& navigation) {
    const auto& position = model.tradingPositionData.value();
    // Read once, because the font of the name and the presence of the price line must agree:
    // without a price the name takes the strong font.
    const bool showPrice = model.showPrice();
    const Date rateDate = details.dateOfRate.value();
    const auto dateText =
        L10n::trading_wizard_price_on_date_detailed_text(dayMonthYearText(rateDate), timeText(rateDate));
    std::vector<AnyView> lines{
        Text(position.positionName)
            .font(showPrice ? Typography::bodyRegularM() : Typography::bodyStrongL())
            .foregroundColor(ColorAssets::typographyText())
            .accessibilityLabel(position.positionName.value_or(""))
            .accessibilityIdentifier("trading_wizard_security_name"),
    };
    if (showPrice)
        lines.push_back(wizardPriceLine(model, details, dateText));
    // The date line is added in either case, so a sell order, which shows no price, still tells
    // the date and time of the rate.
    lines.push_back(Text(dateText)
                        .font(Typography::bodyRegularS())
                        .foregroundColor(ColorAssets::typographyTextSecondary())
                        .accessibilityIdentifier("trading_wizard_price_date"));
    std::vector<AnyView> rows{
        HStack({.alignment = VAlign::top},
               {VStack({.alignment = HAlign::leading, .spacing = 4}, std::move(lines))
                    .padding(Edges::vertical, 8),
                Spacer(), assetImage("Illustrations/Assets/TradingGeneric/48x48").padding(4)})
            .accessibilityIdentifier("trading_wizard_security"),
    };
    // The model answers true only once the security details are loaded, so this row can appear
    // later than the rest of the section.
    if (model.showKeyInformationDocument()) {
        // The id and the name are copied into the closure, because it runs when the row is opened,
        // long after the references to the model's data in this function have ended.
        auto destination = [documentId = position.securityId,
                            documentName = model.keyInformationDocumentName()] {
            return AnyView(SecurityDocumentContentView{[documentId, documentName] {
                return std::make_shared<SecurityDocumentContentViewModel>(documentId, documentName);
            }});
        };
        rows.push_back(
            AnyView(DestinationCell(assetImage("Icons/Docs/Document/Outlined-20"),
                                    ColorAssets::graphicsIconStandard(),
                                    L10n::generic_key_information_document(), std::nullopt,
                                    AnyView(LazyView(destination)), std::nullopt, Typography::bodyRegularM()))
                .accessibilityIdentifier("trading_wizard_document_row"));
    }
    if (position.valorDataProviderUrl) {
        // Only an address with both a scheme and a host gets a row. A relative text such as
        // "quotes/abc" has neither, and a text that cannot be parsed gives no URL at all; both
        // leave the section without the row and raise no error.
        auto url = URL::parse(*position.valorDataProviderUrl);
        if (url && url->scheme() && url->host())
            rows.push_back(AnyView(StockMarketInformationView{*url})
                               .environmentObject(navigation)
                               .accessibilityIdentifier("trading_wizard_stock_market_information"));
    }
    return rows;
}

// Draws the chosen custody account, as a link to the picker when the model offers a choice and as
// a plain item otherwise.
AnyView wizardCustodyContent(const std::shared_ptr<WizardModel>& viewModel) {
    const auto& model = *viewModel;
    // Dereferences the optional without a check, so a custody account must be set. The body keeps
    // this precondition by adding the custody section only when there is one.
    const auto& account = *model.custodyAccount.value();
    const bool disabled = model.accountPickerDisabled.value();
    if (model.custodyAccountPickerEnabled())
        return wizardPickerLink(viewModel, true, wizardAccountRow(account, disabled));
    return wizardAccountItem(account, disabled);
}

// Covers four states: a fixed account, a chosen account that can be changed, a prompt that cannot
// be opened, and a prompt that leads to the picker. The order of the tests matters, since a
// present account goes before any prompt.
AnyView wizardCashContent(const std::shared_ptr<WizardModel>& viewModel) {
    const auto& model = *viewModel;
    const auto& account = model.selectedDebitCashAccount.value();
    const bool disabled = model.accountPickerDisabled.value();
    // The model disables the picker when it has found the cash account linked to a retirement
    // custody account. That pairing is given, so the account is shown without a link.
    if (account && disabled)
        return wizardAccountItem(*account, true);
    if (account)
        return wizardPickerLink(viewModel, false, wizardAccountRow(*account, false));
    const bool noLinkedAccount = model.noLinkedRetirementCashAccountAvailable.value();
    auto chooseRow = HStack({.alignment = VAlign::center},
                            {assetImage("Illustrations/Assets/AccountChoose/48x48").accessibilityHidden(),
                             Text(L10n::trading_wizard_choose_credit_cash_account_text())})
                         .padding(Edges::vertical, 5);
    // Without a usable linked cash account there is nothing to choose from.
    if (noLinkedAccount)
        return HStack(
            {viewDisabled(chooseRow, true).accessibilityIdentifier("trading_wizard_choose_cash_account")});
    return wizardPickerLink(
        viewModel, false,
        viewDisabled(chooseRow, false).accessibilityIdentifier("trading_wizard_choose_cash_account"));
}

// Lays out the messages of a rejected order: nothing for an empty list, plain text for a single
// message and a bulleted line each for two or more. A message without text is drawn as an empty
// string and not left out.
AnyView wizardMessageLines(const std::vector<UserMessage>& messages, double bulletPadding) {
    if (messages.empty())
        return EmptyView();
    if (messages.size() == 1)
        return Text(messages.front().text.value_or("")).font(Typography::bodyRegularXS());
    std::vector<AnyView> lines;
    lines.reserve(messages.size());
    // Each line's id is computed from the message's content and not from its position, so a line
    // keeps its identity when the lines around it change.
    for (const auto& message : messages)
        lines.push_back(
            HStack({.alignment = VAlign::top, .spacing = 8},
                   {Image::system("circle.fill").resizable().frame(5, 5).padding(Edges::top, bulletPadding),
                    Text(message.text.value_or("")).font(Typography::bodyRegularXS())})
                .padding(Edges::horizontal, 5)
                .id(std::to_string(std::hash<UserMessage>{}(message))));
    return VStack({.alignment = HAlign::leading}, std::move(lines));
}

// Chooses between two looks for a failed validation. The status for required confirmation gives a
// warning with the back-end's messages, another status gives the general banner for that error,
// and no error gives an empty view.
AnyView wizardErrorBanner(const WizardModel& model, const std::weak_ptr<WizardModel>& weak,
                          double bulletPadding) {
    const auto& error = model.createTradingOrderError.value();
    if (error && error->status == wizardViewPreconditionRequired) {
        const auto& messages = model.tradingErrorUserMessages;
        std::string title;
        // One message takes the singular title and, for example, three take the plural. With no
        // messages the title stays empty.
        if (messages.size() == 1)
            title = L10n::trading_wizard_validate_order_error_title_singular();
        else if (messages.size() > 1)
            title = L10n::trading_wizard_validate_order_error_title_plural();
        // The banner is bound to the model's flag and not to a constant, so dismissing it writes
        // false there. The accept switch depends on the same flag and disappears with the banner.
        auto banner = wizardBanner(status_banner::Warning{false}, std::move(title),
                                   bindWizard(weak, &WizardModel::presentTradingErrorView));
        // The closure owns a copy of the messages, because it may run after the model has replaced
        // its list with that of a later answer.
        banner.content = [messages, bulletPadding] { return wizardMessageLines(messages, bulletPadding); };
        return AnyView(banner);
    }
    // The flag that shows the banner and the error itself are separate properties, so the flag can
    // be set while no error is stored.
    if (!error)
        return EmptyView();
    return statusBannerView(Error(*error));
}

/// The scroll target of the validate button's row.
constexpr std::string_view wizardValidateRowTarget = "trading_wizard_validate_row";

/// The validate button and the back-end's feedback below it. A view of its own: typing a limit
/// changes whether the button is enabled, which rebuilds this section and not the whole list.
struct TradingWizardValidateSection {
    std::shared_ptr<WizardModel> viewModel;
    // The distance above the small bullet circles. The wizard's body passes a value already scaled
    // for the text size, and the default applies when none is given.
    double topBulletPadding = 6;

    // With the same model and the same padding the section equals its predecessor, so a rebuild of
    // the form around it brings nothing new. What changes in the models arrives through the two
    // observations in the body.
    bool operator==(const TradingWizardValidateSection&) const = default;

    AnyView body(ViewContext& cx) const {
        auto& model = cx.observedObject(viewModel);
        // The button's state also depends on the limit type, the limit inputs and the trading
        // place, which belong to the order details model. Observing the wizard alone would miss a
        // change to those.
        cx.observedObject(viewModel->tradingOrderDetailsViewModel);
        cx.environmentObjectToActOn<AppCore>();
        const auto appCore = cx.environmentValues().object<AppCore>();
        const std::weak_ptr<WizardModel> weak = viewModel;
        const bool disabled = model.validateButtonDisabled();
        // The id differs between the enabled and the disabled state, so the button is replaced and
        // not updated when its state flips.
        auto button = AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                           L10n::trading_wizard_validate_order_button_text(),
                                                           [weak] {
                                                               if (auto self = weak.lock())
                                                                   self->validateOrder();
                                                           }))
                          .disabled(disabled)
                          .id(disabled ? "disabled" : "enabled")
                          .accessibilityIdentifier("trading_wizard_validate");
        // Builds the check-order screen when its link opens. Without the model or the app core
        // there is nothing to show, and an empty view takes its place.
        auto orderInfo = [weak, appCore]() -> AnyView {
            auto self = weak.lock();
            if (!self || !appCore)
                return EmptyView();
            auto data = makeTradingOrderInfoViewModel(self);
            // Missing data is passed as an empty std::any. Wrapping the null pointer would give an
            // any that does hold a value, and the receiver could not tell it from real data by
            // asking has_value.
            return appCore->view(self->tradingOrderInfoViewURL, data ? std::any(data) : std::any());
        };
        // The link lies over the button but is not opened by tapping it. The tap calls
        // validateOrder, and only when the customer has accepted the messages, or none needed
        // accepting, does the model set the flag that opens the screen.
        button = wizardHiddenLink(button.padding(Edges::top, 8), orderInfo,
                                  bindWizard(weak, &WizardModel::navigateToTradingOrderInfo),
                                  "trading_wizard_order_info_link");

        // Each part in a slot of its own: a banner that comes or goes above the switch leaves its
        // identity alone, so the switch touched at that moment still takes the touch.
        std::vector<std::pair<std::string, AnyView>> footer;
        if (model.presentTradingErrorView.value())
            footer.emplace_back("error", wizardErrorBanner(model, weak, topBulletPadding)
                                             .accessibilityIdentifier("trading_wizard_error"));
        // This banner and the next are bound to a constant true, so they cannot be dismissed by
        // hand. They leave the footer when the model clears the state they are drawn from.
        if (model.noLinkedRetirementCashAccountAvailable.value())
            footer.emplace_back("no_retirement_cash_account",
                                AnyView(wizardBanner(status_banner::Warning{false},
                                                     L10n::trading_wizard_no_retirement_cash_account_text(),
                                                     Binding<bool>::constant(true)))
                                    .accessibilityIdentifier("trading_wizard_no_retirement_cash_account"));
        if (const auto& text = model.validToDateErrorText.value())
            footer.emplace_back(
                "valid_to_date_error",
                AnyView(wizardBanner(status_banner::Warning{false}, *text, Binding<bool>::constant(true)))
                    .accessibilityIdentifier("trading_wizard_valid_to_date_error"));
        // Turning the switch on writes to the model, whose reaction enables the validate button;
        // turning it off disables the button again. The next tap on the button then goes on to the
        // check-order screen.
        if (model.showAcceptWarningsToggle())
            footer.emplace_back("accept_warnings",
                                Toggle(bindWizard(weak, &WizardModel::acceptTradingOrderWarningsToggle),
                                       Text(L10n::trading_wizard_validate_order_error_switch_text())
                                           .font(Typography::bodyRegularM())
                                           .foregroundColor(ColorAssets::typographyText()))
                                    .toggleStyle(ToggleStyle::switch_)
                                    .tint(ColorAssets::standardMain500())
                                    .padding(Edges::vertical, 8)
                                    .accessibilityIdentifier("trading_wizard_accept_warnings"));
        // The button is the section's row and the feedback its footer. The row carries the scroll
        // target's id, so scrolling it to the top of the list brings the footer below it into view
        // as well.
        return Section(
            // In a stack of its own the button takes the row's width.
            {ZStack({button})
                 .id(std::string(wizardValidateRowTarget))
                 .listRowBackground(ColorAssets::semanticWarning100())},
            AnyView(),
            plainTextCase(
                VStack({.alignment = HAlign::leading, .spacing = 8}, {detail::forEach(std::move(footer))})));
    }
};

} // namespace trading_wizard_view

using namespace trading_wizard_view;

// Builds the data of the check-order screen from the wizard's current state, or returns null while
// a part of it is missing.
std::shared_ptr<TradingOrderInfoViewModel>
makeTradingOrderInfoViewModel(const std::shared_ptr<WizardModel>& wizard) {
    if (!wizard)
        return nullptr;
    const auto& model = *wizard;
    const auto& details = *model.tradingOrderDetailsViewModel;
    const auto& place = details.selectedTradingPlace.value();
    const auto& limit = details.selectedRateLimit.value();
    const auto& custody = model.custodyAccount.value();
    const auto& cash = model.selectedDebitCashAccount.value();
    // The same conditions as in the model's canOpenTradingOrderInfo, which decides whether the
    // screen opens at all. If one of the two lists changes alone, the screen could open without
    // data. The security details are no condition here and are handed on as they are.
    if (!model.createTradingOrderRequestBody || !place || !limit || !custody || !cash)
        return nullptr;
    const std::weak_ptr<WizardModel> weak = wizard;
    // The check-order step gets bindings as well as values, so it can close itself and write an
    // error back into the wizard. The last binding marks such an error, which makes the wizard's
    // next reset keep it and show it on the form.
    return std::make_shared<TradingOrderInfoViewModel>(
        *model.createTradingOrderRequestBody, details.securityDetails.value(), *place, *limit, *custody,
        *cash, model.createTradingOrderError.value(), model.orderKind,
        bindWizard(weak, &WizardModel::navigateToTradingOrderInfo),
        bindWizard(weak, &WizardModel::createTradingOrderError),
        bindWizard(weak, &WizardModel::errorCreatingOrderInTradingInfoView), model.orderInfoServices());
}

// Builds the data of the summary screen, or returns null. It needs more than the check-order data:
// the back-end's response and the security details must be present too.
std::shared_ptr<TradingSummaryViewModel>
makeTradingSummaryViewModel(const std::shared_ptr<WizardModel>& wizard) {
    if (!wizard)
        return nullptr;
    const auto& model = *wizard;
    const auto& details = *model.tradingOrderDetailsViewModel;
    const auto& limit = details.selectedRateLimit.value();
    const auto& custody = model.custodyAccount.value();
    const auto& cash = model.selectedDebitCashAccount.value();
    // The check-order data would carry the order details' security details; its conditions are
    // tested here instead of building a check-order step, which would start a profile load.
    if (!model.createTradingOrderRequestBody || !model.createTradingOrderResponse ||
        !details.selectedTradingPlace.value() || !details.securityDetails.value() || !limit || !custody ||
        !cash)
        return nullptr;
    // The amount comes from the back-end's response, whereas the security, the accounts and the
    // limit are those chosen in the form.
    return std::make_shared<TradingSummaryViewModel>(
        *model.createTradingOrderRequestBody, details.securityDetails.value(), *custody, *cash, *limit,
        model.createTradingOrderResponse->amount, model.orderKind);
}

AnyView TradingWizard::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<AppCore>();
    cx.environmentObjectToActOn<NavigationModel>();
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    // The model is kept as the view's state and not made on each pass. A new one would start
    // another load of the accounts and lose what the customer has entered.
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    auto& details = cx.observedObject(viewModel->tradingOrderDetailsViewModel);
    const std::weak_ptr<WizardModel> weak = viewModel;
    // The padding grows with the chosen text size, because the bullets stand beside text that
    // grows with it.
    const double bulletPadding = ScaledMetric{topBulletPadding}.value(cx.environment<DynamicTypeSizeKey>());

    // Each section in a slot of its own: the stock warning or the custody account that comes
    // with a late answer leaves the identity of the sections after it alone, so the validate
    // button tapped at that moment still takes the tap.
    std::vector<std::pair<std::string, AnyView>> sections;
    if (details.showStockErrorBanner.value())
        sections.emplace_back(
            "stock_error", Section({wizardSurfaceRow(
                               AnyView(wizardBanner(status_banner::Information{true, false},
                                                    L10n::trading_wizard_position_count_not_available_text(),
                                                    Binding<bool>::constant(true)))
                                   .accessibilityIdentifier("trading_wizard_stock_error"))}));
    sections.emplace_back(
        "security", Section(wizardSurfaceRows(wizardSecurityRows(model, details, navigation)),
                            wizardSectionHeader(L10n::trading_module_securities_details_section_title())));
    sections.emplace_back(
        "order", Section({AnyView(TradingWizardOrderDetailsSection{.verticalSpacing = 8,
                                                                   .horizontalSpacing = 3,
                                                                   .rateTriggerLimitTextFieldWidth = 140})
                              .environmentObject(viewModel->tradingOrderDetailsViewModel)
                              .listRowBackground(ColorAssets::backgroundSurface())},
                         wizardSectionHeader(L10n::trading_wizard_order_text())));
    // When the order details report a loading error, the accounts and the validate button are left
    // out, so no order can be validated from the form in that state.
    if (!details.hasLoadingError()) {
        // wizardCustodyContent dereferences the account, so this test has to stay in front of it.
        // The cash section needs no such test, as it has a prompt for the case without an account.
        if (model.custodyAccount.value())
            sections.emplace_back(
                "custody", Section({wizardSurfaceRow(wizardCustodyContent(viewModel).accessibilityIdentifier(
                                       "trading_wizard_custody_account"))},
                                   wizardSectionHeader(L10n::trading_wizard_custody_account_text())));
        sections.emplace_back(
            "cash",
            Section({wizardSurfaceRow(
                        wizardCashContent(viewModel).accessibilityIdentifier("trading_wizard_cash_account"))},
                    wizardSectionHeader(
                        model.orderKind == OrderKind::sell
                            ? L10n::trading_wizard_credit_cash_account_text()
                            : L10n::trading_module_stock_market_orders_details_debit_account_title_text())));
        sections.emplace_back("validate", AnyView(TradingWizardValidateSection{viewModel, bulletPadding}));
    }
    // Builds the summary when its link opens. The model stores the response before it sets the
    // navigation flag, so the response is already in place when this runs.
    auto summary = [weak]() -> AnyView {
        auto self = weak.lock();
        if (!self)
            return EmptyView();
        auto data = makeTradingSummaryViewModel(self);
        return AppCore::shared().view(self->tradingOrderSummaryViewURL, data ? std::any(data) : std::any());
    };
    // The back-end's answer shows under the validate button, where the form's length may hide it:
    // when it comes the list brings the button and what follows it to the top.
    const bool feedbackShown =
        model.presentTradingErrorView.value() || model.validToDateErrorText.value().has_value();
    auto list = ScrollViewReader([sections = std::move(sections),
                                  feedbackShown](const ScrollViewProxy& proxy) {
        return backport(themedListStyle(List({detail::forEach(sections)})))
            .listBackgroundHidden()
            .onChange(feedbackShown,
                      std::function<void(const bool&, const bool&)>([proxy](const bool&, const bool& shown) {
                          // Scrolls on the change to shown and ignores the change back, so the
                          // list stays where the customer has moved it when the feedback goes
                          // away.
                          if (shown)
                              proxy.scrollTo(std::string(wizardValidateRowTarget), UnitPoint::top, true);
                      }));
    });
    auto screen = VStack({.alignment = HAlign::center, .spacing = 0}, {list})
                      .onAppear([weak] {
                          // Runs on the first appearance and again on the return from a later
                          // screen. Both navigation flags are lowered so that no link opens again
                          // by itself, and resetErrors drops old feedback but keeps an error that
                          // the check-order screen has just written back.
                          if (auto self = weak.lock()) {
                              self->resetErrors();
                              self->navigateToTradingOrderInfo = false;
                              self->navigateToTradingOrderSummary = false;
                          }
                      })
                      .background(ColorAssets::backgroundDefault(), Edges::all)
                      .navigationTitle(model.orderKind == OrderKind::sell ? L10n::trading_wizard_sell_title()
                                                                          : L10n::trading_wizard_buy_title())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = resignKeyboardOnDragGesture(dynamicToolbar(screen));
    // This link hangs on the whole screen and not on a list row, so it is there even when the
    // validate section is left out or scrolled away.
    screen = wizardHiddenLink(screen, summary, bindWizard(weak, &WizardModel::navigateToTradingOrderSummary),
                              "trading_wizard_summary_link");
    // Laid over everything built so far, so it covers the form while either of the model's two
    // groups of loaders is busy.
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    const auto& orderDetails = viewModel->tradingOrderDetailsViewModel;
    // Each of the three fallbacks wraps the view built before it and watches one loader, so an
    // error is shown and cleared per loader without touching the other two.
    screen = networkFallback(screen, wizardLoaderError(orderDetails->tradingPlacesProvider), false, true,
                             true, nullptr, nullptr);
    screen = networkFallback(screen, wizardLoaderError(orderDetails->rateLimitsProvider), false, true, true,
                             nullptr, nullptr);
    // Only this fallback has an action of its own: it writes false to the link binding the model
    // was created with, which closes the wizard. The two fallbacks before it pass no such action.
    screen = networkFallback(
        screen, wizardLoaderError(orderDetails->securityDetailsProvider), false, true, true,
        [weak] {
            if (auto self = weak.lock())
                self->tradingLinkActive.set(false);
        },
        nullptr);
    return screen.accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
