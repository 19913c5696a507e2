/*
 * Builds the screen for one security: a header, reference rows, notices and the buy button, with
 * an error section on top when the crypto terms could not be loaded. body obtains the view model
 * and calls the section functions, which read the published values while building; the closures
 * they leave behind hold the model weakly. A tap on buy goes to continueToOrder, which either
 * presents the terms or raises showNextView, and that flag opens a hidden link whose target
 * nextStep picks. Both appearing and a change of the terms flag end in handleAppear, which starts
 * the load or resumes an interrupted order.
 */
#include "VestrelTrading/SecurityDetails/SecurityDetailsView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ButtonScheme.h"
#include "VestrelCore/Design/ButtonSize.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/DestinationCell.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/ListRows.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/Spinner.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelTrading/CustodyAccountPicker/CustodyAccountPickerView.h"
#include "VestrelTrading/SecurityDocument/SecurityDocumentContentView.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace security_details_view {

using DetailsModel = SecurityDetailsViewModel;

// Two-way access to one published flag of the model, chosen by a member pointer so that the
// banners and the navigation link can share this code. Once the model is gone the flag reads as
// false and writes are dropped, so a view that outlives the model does no harm with its binding.
Binding<bool> bindDetailsFlag(const std::weak_ptr<DetailsModel>& weak,
                              Published<bool> DetailsModel::*member) {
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

// Fixes the layout shared by the banners of this screen. The description and the content start out
// empty; a caller that needs them, such as termsErrorSection, sets them on the returned value
// before wrapping it in a view.
StatusBanner detailsBanner(StatusBannerKind kind, std::optional<std::string> title,
                           std::vector<std::optional<std::string>> bullets, Binding<bool> isPresented) {
    return StatusBanner{.kind = kind,
                        .title = std::move(title),
                        .description = std::nullopt,
                        .bullets = std::move(bullets),
                        .useSystemPadding = true,
                        .horizontalPadding = 20,
                        .verticalPadding = 5,
                        .changeContentFont = true,
                        .keepContentOnDismiss = false,
                        .isPresented = std::move(isPresented),
                        .onDismiss = nullptr,
                        .content = nullptr};
}

// Gives a section only while termsRequiredError is set, so body can leave out the whole slot
// otherwise. The model reference is used for building alone; the retry button works through the
// weak pointer, as it may be tapped after this function has returned.
std::optional<AnyView> termsErrorSection(const DetailsModel& model, const std::weak_ptr<DetailsModel>& weak) {
    if (!model.termsRequiredError->has_value())
        return std::nullopt;
    // An error of another type than APIError leaves this empty. The banner then has neither title
    // nor description and shows just the retry button.
    const auto apiError = model.termsRequiredAPIError();
    // The binding is constant, so the banner cannot be closed through it; it goes away when the
    // error is cleared and the section is no longer built.
    auto banner = detailsBanner(status_banner::Warning{false}, apiError ? apiError->title : std::nullopt, {},
                                Binding<bool>::constant(model.termsRequiredError->has_value()));
    banner.description = apiError ? apiError->detail : std::nullopt;
    // The loading flag is copied when the section is built, so the spinner follows
    // cryptoTermsAreLoading only through a rebuild of the view. The retry goes to
    // loadCryptoTermsIfNeeded, which asks for the terms alone and leaves details and accounts as
    // they are.
    banner.content = [weak, loading = model.cryptoTermsAreLoading.value()] {
        return Button(
                   [weak] {
                       if (auto self = weak.lock())
                           self->loadCryptoTermsIfNeeded();
                   },
                   HStack({.alignment = VAlign::center},
                          {Text(L10n::general_data_cant_be_loaded_screen_button_text())
                               .font(Typography::bodyMediumXS())
                               .foregroundColor(ColorAssets::semanticWarning900()),
                           loading ? AnyView(Spinner{.lineWidth = 3}).frame(16, 16) : EmptyView(), Spacer()}))
            .accessibilityIdentifier("security_details_terms_retry");
    };
    return Section({AnyView(banner).accessibilityIdentifier("security_details_terms_error")});
}

// Shows what is known so far: before the details arrive there may be neither a name nor a price,
// and the header is still built. All distances derive from spacing; with 16, each line gets a
// vertical padding of 4 and the outer stack a spacing of 8.
AnyView headerSection(const DetailsModel& model, double spacing) {
    const auto& name = model.securityDetailsDescription.value();
    const auto& details = model.securityDetails.value();
    // The name keeps its line even when it is missing or empty, with an empty view and an empty
    // accessibility label in its place. That keeps the position and identifier of the line the
    // same before and after loading.
    std::vector<AnyView> lines{
        (name && !name->empty() ? Text(*name) : EmptyView())
            .font(Typography::bodyRegularL())
            .foregroundColor(ColorAssets::typographyText())
            .accessibilityLabel(name.value_or(""))
            .padding(Edges::vertical, spacing / 4)
            .accessibilityIdentifier("security_details_name"),
    };
    // In contrast to the name, the price adds a line only if the details carry one, so a missing
    // price is not shown as zero.
    if (details && details->actualPrice)
        lines.push_back(AnyView(AmountView(details->actualPrice->value, details->actualPrice->currency, false,
                                           true, false, false, ColorAssets::semanticNegative500(),
                                           ColorAssets::typographyText()))
                            .font(Typography::bodyStrongM())
                            .foregroundColor(ColorAssets::typographyText())
                            .padding(Edges::vertical, spacing / 4)
                            .accessibilityIdentifier("security_details_price"));
    // Name and price are combined into one accessibility element, while the illustration stays
    // outside of it.
    auto texts = VStack({.alignment = HAlign::leading, .spacing = spacing / 2},
                        {VStack({.alignment = HAlign::leading}, std::move(lines))
                             .accessibilityElement(AccessibilityChildBehavior::combine)})
                     .layoutPriority(1)
                     .font(Typography::bodyRegularL());
    auto illustration = ZStack({Circle().fill(ColorAssets::backgroundElement()).frame(40, 40),
                                assetImage("Illustrations/Assets/TradingGeneric/48x48")})
                            .padding(10);
    return Section({HStack({.alignment = VAlign::top}, {texts, Spacer(), illustration})
                        .listRowBackground(ColorAssets::backgroundSurface())
                        .accessibilityIdentifier("security_details_header")});
}

// Draws on two sources. Kind, symbol, ISIN and number come from the search result the model was
// created with, so they are there at once; the rating comes from the loaded details and shows "-"
// until they arrive or if they contain none.
AnyView referenceRows(const DetailsModel& model) {
    const auto& result = model.searchSecuritiesResult;
    const auto& details = model.securityDetails.value();
    const auto rating = details ? details->esgRating : std::nullopt;
    auto textRow = [](std::string title, const std::optional<std::string>& text, std::string identifier) {
        return AnyView(SimpleListItem(std::move(title), text, std::nullopt, ColorAssets::backgroundSurface()))
            .accessibilityIdentifier(std::move(identifier));
    };
    // Converted by hand to keep a missing number empty; a number of 0 would still be shown as "0".
    const auto number = result.number ? std::optional(std::to_string(*result.number)) : std::nullopt;
    // The text and the numeric value of the rating are derived from the same optional, so "-"
    // always goes together with an empty value.
    auto ratingRow =
        AnyView(SimpleListItem(L10n::trading_module_securities_detail_sustainability_rating(),
                               esgRatingValue(Text(rating ? rating->description : std::string("-")),
                                              rating ? std::optional<int>(static_cast<int>(rating->value))
                                                     : std::nullopt),
                               false, std::nullopt, ColorAssets::backgroundSurface()))
            .padding(Edges::vertical, 5)
            .accessibilityIdentifier("security_details_sustainability_rating");
    return VStack({.alignment = HAlign::leading, .spacing = 15},
                  {
                      textRow(L10n::generic_type(), result.kind, "security_details_kind"),
                      textRow(L10n::trading_module_securities_detail_symbol(), result.symbol,
                              "security_details_symbol"),
                      textRow(L10n::trading_module_securities_detail_information_isin(), result.isin,
                              "security_details_isin"),
                      textRow(L10n::trading_module_securities_detail_number(), number,
                              "security_details_number"),
                      ratingRow,
                  })
        .background(ColorAssets::backgroundSurface())
        .listRowBackground(ColorAssets::backgroundSurface());
}

// The row needs both flags: a document has to be relevant for the security and also exist. Before
// the details are loaded there is no row either.
std::optional<AnyView> documentRow(const DetailsModel& model) {
    const auto& details = model.securityDetails.value();
    if (!details || !details->isBibRelevant || !details->hasBibDocument)
        return std::nullopt;
    // Id and name are copied into the closure, because the destination may be built long after the
    // model reference of this call has ended. The id is taken from the search result, the name
    // from the kind in the details.
    auto destination = [documentId = model.searchSecuritiesResult.id, documentName = details->kind] {
        return AnyView(SecurityDocumentContentView{[documentId, documentName] {
            return std::make_shared<SecurityDocumentContentViewModel>(documentId, documentName);
        }});
    };
    return AnyView(DestinationCell(assetImage("Icons/Docs/Document/Outlined-20"),
                                   ColorAssets::graphicsIconStandard(),
                                   L10n::generic_key_information_document(), std::nullopt,
                                   AnyView(LazyView(destination)), std::nullopt, Typography::bodyRegularM()))
        .foregroundColor(ColorAssets::typographyText())
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("security_details_document_row");
}

std::optional<AnyView> stockMarketRow(const DetailsModel& model,
                                      const std::shared_ptr<NavigationModel>& navigation) {
    const auto& details = model.securityDetails.value();
    if (!details || !details->dataProviderUrl)
        return std::nullopt;
    // The address comes from the data provider as plain text, so parsing alone is not enough: a
    // relative value like "quotes/123" has no scheme and no host and gives no row.
    auto url = URL::parse(*details->dataProviderUrl);
    if (!url || !url->scheme() || !url->host())
        return std::nullopt;
    return AnyView(StockMarketInformationView{*url})
        .environmentObject(navigation)
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("security_details_stock_market_information");
}

// Shows one banner per reason as long as there is at most one, and a single banner with bullets as
// soon as there are more. The choice rests on hasMultipleUnavailabilityReasons, which counts the
// custody and the retirement flag as one reason.
AnyView notices(const DetailsModel& model, const std::weak_ptr<DetailsModel>& weak) {
    if (model.hasMultipleUnavailabilityReasons()) {
        // The array has a fixed slot for each kind of reason, and a reason that does not apply is
        // an empty optional. The empty slots are passed on to the banner as they are.
        const auto messages = model.unavailabilityMessages();
        return AnyView(
                   detailsBanner(status_banner::Warning{false}, std::nullopt,
                                 std::vector<std::optional<std::string>>(messages.begin(), messages.end()),
                                 Binding<bool>::constant(true)))
            .padding(Edges::top)
            .accessibilityIdentifier("security_details_notice_combined");
    }
    // Captures by reference, which is fine only because the lambda is called inside this function
    // and never stored. The binding it hands to the banner is built from the weak pointer and does
    // not depend on these references.
    auto single = [&](StatusBannerKind kind, std::string title, Published<bool> DetailsModel::*member,
                      std::string identifier) {
        if (!(model.*member).value())
            return AnyView();
        return AnyView(detailsBanner(kind, std::move(title), {}, bindDetailsFlag(weak, member)))
            .accessibilityIdentifier(std::move(identifier));
    };
    const auto dismissible = status_banner::Information{true, false};
    std::vector<AnyView> banners{
        single(status_banner::Warning{false}, L10n::trading_module_trading_is_not_allowed(),
               &DetailsModel::tradingNotAllowed, "security_details_notice_not_allowed"),
        single(status_banner::Warning{false}, L10n::trading_module_securities_no_cash_accounts_info_title(),
               &DetailsModel::unavailableCashAccountWithStockExchange,
               "security_details_notice_no_cash_account"),
        single(dismissible, L10n::trading_module_searched_security_details_no_custody_accounts_info_title(),
               &DetailsModel::unavailableCustodyAccountStockExchange,
               "security_details_notice_no_custody_account"),
    };
    // Custody and retirement flags may both be set while the reason count is still 1, so this
    // branch is reached with both. The custody notice then stands for the two, the same precedence
    // that unavailabilityMessages applies to the combined banner.
    if (!model.unavailableCustodyAccountStockExchange.value())
        banners.push_back(
            single(dismissible,
                   L10n::trading_module_searched_security_details_no_retirement_custody_accounts_info_title(),
                   &DetailsModel::unavailableRetirementAccountStockExchange,
                   "security_details_notice_no_retirement_account"));
    return VStack({.spacing = 8}, std::move(banners));
}

// The next step of the buy flow, chosen when the link opens: the wizard for the one custody account
// that may trade the security, else the custody account picker.
AnyView nextStep(const std::shared_ptr<DetailsModel>& self) {
    std::weak_ptr<DetailsModel> weak = self;
    // Pending crypto terms lead to the picker even if one account is the only candidate; the
    // wizard opens directly only when nothing is left to accept.
    if (self->hasSingleTradableCustodyAccount() && !self->isCryptoTermsAcceptancePending()) {
        // The position data can still be empty, since it needs the loaded details as well; the
        // code then falls through to the picker. The wizard receives a pair of TradingPositionData
        // and Binding<bool> inside std::any, and any_cast matches exact types, so a change to this
        // pair has to be made on the receiving side too. The binding gives the wizard access to
        // showNextView.
        if (auto positionData = self->singleAccountPositionData())
            return drillDownContext(
                       AppCore::shared().view(
                           DataURL::Trading::buyOrder(),
                           std::any(std::make_pair(std::move(*positionData),
                                                   bindDetailsFlag(weak, &DetailsModel::showNextView)))),
                       DrillDownContext::details)
                .accessibilityIdentifier("security_details_buy_order");
    }
    // Details and error are copied at the moment the link opens. The picker's view model is
    // created from these copies and does not see values that are loaded later.
    auto details = self->securityDetails.value();
    auto error = self->searchSecurityProvider->error.value();
    return AnyView(CustodyAccountPickerView{[details, error] {
               return std::make_shared<CustodyAccountPickerViewModel>(
                   OrderKind::buy, true, OverviewAccountItemViewModel::AmountAlignment::bottom, details,
                   error);
           }})
        .accessibilityIdentifier("security_details_account_picker");
}

// Puts the rows, the notices and the buy button into one section. The optional rows are appended
// only if their functions return one, so a security without document or market address has just
// the reference rows.
AnyView detailsSection(const std::shared_ptr<DetailsModel>& viewModel,
                       const std::shared_ptr<NavigationModel>& navigation, const State<bool>& termsBinding) {
    const auto& model = *viewModel;
    std::weak_ptr<DetailsModel> weak = viewModel;
    std::vector<AnyView> rows{referenceRows(model)};
    if (auto row = documentRow(model))
        rows.push_back(*row);
    if (auto row = stockMarketRow(model, navigation))
        rows.push_back(*row);

    // The link is hidden and not meant to be tapped; it opens when continueToOrder sets
    // showNextView. It has to be part of the built view for that to work, which is why it sits
    // next to the button. If the model is gone by then, the target is an empty view.
    auto link = NavigationLink(bindDetailsFlag(weak, &DetailsModel::showNextView), [weak]() -> AnyView {
                    auto self = weak.lock();
                    return self ? nextStep(self) : AnyView();
                }).hidden();
    auto binding = termsBinding.binding();
    // The button does not navigate itself but lets the model decide between the terms and the next
    // step. Whether it is disabled is read while building, so a changed flag takes effect with the
    // next rebuild.
    auto buy = AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                    L10n::trading_module_securities_buy_button(),
                                                    [weak, binding] {
                                                        if (auto self = weak.lock())
                                                            self->continueToOrder(binding);
                                                    }))
                   .disabled(model.isBuyButtonDisabled())
                   .padding(Edges::horizontal)
                   .accessibilityIdentifier("security_details_buy");
    // The footer drops the row insets, and the button adds its own horizontal padding instead.
    auto footer = VStack({.alignment = HAlign::center, .spacing = 48},
                         {notices(model, weak), HStack({.alignment = VAlign::center}, {link, buy})})
                      .padding(Edges::top, 50)
                      .listRowInsets(EdgeInsets{0, 0, 0, 0});
    return Section(std::move(rows), Text(L10n::trading_module_securities_details_section_title()), footer);
}

} // namespace security_details_view

using namespace security_details_view;

AnyView SecurityDetailsView::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<AppCore>();
    cx.environmentObjectToActOn<NavigationModel>();
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    // Starts as true, so the terms count as unaccepted until a load or the terms screen says
    // otherwise. handleAppear copies the value into the model, and continueToOrder passes the same
    // binding to the terms screen, which can thereby report the acceptance back.
    auto& termsBinding = cx.state<bool>(true);
    const auto& model = *viewModel;
    const std::weak_ptr<DetailsModel> weak = viewModel;

    // Each section in a slot of its own: the terms error that comes or goes above them leaves the
    // identity of the rows and the buy button alone, so the one tapped at that moment still acts.
    std::vector<std::pair<std::string, AnyView>> sections;
    if (auto terms = termsErrorSection(model, weak))
        sections.emplace_back("terms_error", *terms);
    sections.emplace_back("header", headerSection(model, spacing));
    sections.emplace_back("details", detailsSection(viewModel, navigation, termsBinding));

    auto screen = themedListStyle(List({detail::forEach(std::move(sections))}))
                      .navigationTitle(L10n::trading_module_securities_details_title());
    // Covers the list while the details or the accounts are loading; the model merges both into
    // isLoading.
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    screen = dynamicToolbar(screen);
    const auto provider = viewModel->searchSecurityProvider;
    std::weak_ptr<DetailsModel::SearchSecurityProvider> weakProvider = provider;
    // Reads and writes the error of the details provider directly instead of a copy in the model,
    // so clearing it through the binding clears it at the source. The provider is held weakly, and
    // without it there is no error to show.
    Binding<std::optional<Error>> detailsError(
        [weakProvider] {
            auto loader = weakProvider.lock();
            return loader ? loader->error.value() : std::nullopt;
        },
        [weakProvider](std::optional<Error> value) {
            if (auto loader = weakProvider.lock())
                loader->error = std::move(value);
        });
    screen = networkFallback(screen, detailsError, true, true, true, nullptr, nullptr);
    // The closures below run after body has returned, so they capture this copy and not the
    // reference obtained from the context.
    const State<bool> termsState = termsBinding;
    // The old and new values are ignored, as handleAppear reads the binding itself. When the terms
    // screen sets the flag to false, the model takes over the false, finds an order waiting and
    // continues it, so showNextView becomes true without a second tap on buy.
    screen = screen.onChange(termsBinding.get(), std::function<void(const bool&, const bool&)>(
                                                     [weak, termsState](const bool&, const bool&) {
                                                         if (auto self = weak.lock())
                                                             self->handleAppear(termsState.binding());
                                                     }));
    // The first load of the details starts here; neither body nor the model's constructor requests
    // anything.
    screen = screen.onAppear([weak, termsState] {
        if (auto self = weak.lock())
            self->handleAppear(termsState.binding());
    });
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all))
        .listBackgroundHidden()
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
