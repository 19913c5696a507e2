/*
 * Builds the financial overview as one list: banners, pillar 3a where it stands alone, a section
 * per account owner, the other banks' accounts and a link to manage them. body() observes the view
 * model and its combined assets loader and picks the error screen or overviewList(), which builds
 * each part from the model's published values. Optional parts return nullopt when there is nothing
 * to show. Control runs back through the model: appearing, pulling to refresh and the retry button
 * call it, and its changed values are what the next build shows.
 */
#include "VestrelAccounts/FinancialOverview/AssetsView.h"

#include "VestrelAccounts/Credits/CreditLinesSection.h"
#include "VestrelAccounts/Credits/SingleCreditsSection.h"
#include "VestrelAccounts/FinancialOverview/AssetsOwnerSection.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingSection.h"
#include "VestrelAccounts/FinancialOverview/Pillar3aSection.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ContovistaImageView.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "di/Container.h"
#include "ui/Disclosure.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

using OverviewModel = std::shared_ptr<AssetsViewModel>;

/// A binding of one of the view model's flags; the banners clear it when dismissed.
Binding<bool> overviewFlagBinding(const OverviewModel& model, Published<bool> AssetsViewModel::*flag) {
    // Both closures hold the model by shared pointer, so the binding works for as long as a banner
    // keeps it. The member pointer selects the flag, which lets one helper serve all three
    // banners.
    return Binding<bool>([model, flag] { return ((*model).*flag).value(); },
                         [model, flag](bool value) { (*model).*flag = value; });
}

// Goes down through sections, nested ones included, and stops at the first element on each path
// that is not a section; the inside of a row is not looked at. In a section with row A, which has
// a background, and row B, which has none, B alone is changed. The section element itself gets no
// background.
void colourSectionRows(Element& element, const std::string& token) {
    if (element.kind == ElementKind::section) {
        for (auto& row : element.children)
            colourSectionRows(row, token);
        return;
    }
    if (!element.attribute("rowBackground"))
        element.setAttribute("rowBackground", token);
}

/// The rows of a view's sections on the surface colour, as a row background given to a group of
/// sections reaches each of their rows; a row that chose its own keeps it.
void onSurfaceRows(Element& element) {
    colourSectionRows(element, ColorAssets::backgroundSurface().token());
}

const URL& overviewContovistaBaseUrl() {
    // Resolved on the first call and kept for the rest of the process, so ServerConfig has to be
    // registered in the container by then. A configuration registered later has no effect here.
    static const URL base = Container::shared().resolve<ServerConfig>()->contovistaBaseUrl();
    return base;
}

// Returns a builder and not a view: the address is looked up each time the banner's content is
// built, so a configuration that arrives after the banner can still bring the button. As long as
// there is no address, the content is empty.
std::function<AnyView()> manageConnectionButton(const OverviewModel& model, NavigationModel* navigation) {
    return [model, navigation]() -> AnyView {
        const auto url = model->multiBankingActionUrl();
        if (!url)
            return EmptyView();
        return Button(
                   [url = *url, navigation] {
                       // The navigation pointer is borrowed and may be null, in which case a tap
                       // does nothing. One that is not null has to stay valid for as long as the
                       // button can be tapped.
                       if (navigation)
                           navigation->present(url, std::any(), NavigationModel::NavigationType::fullScreen);
                   },
                   Text(L10n::multi_banking_manage_connection())
                       .font(Typography::bodyRegularXS())
                       .foregroundColor(ColorAssets::semanticWarning900()))
            .accessibilityIdentifier("multi_banking_manage_connection");
    };
}

// Common form of the broken connection and duplicate banners, which differ in their texts, flag
// and identifier. onDismiss can stay null because the isPresented binding already carries the
// dismissal back to the model.
AnyView overviewWarningBanner(std::string title, std::optional<std::string> description,
                              Binding<bool> isPresented, std::function<AnyView()> content,
                              std::string identifier) {
    return AnyView(StatusBanner{.kind = status_banner::Warning{.autoDismiss = false},
                                .title = std::move(title),
                                .description = std::move(description),
                                .bullets = {},
                                .useSystemPadding = true,
                                .horizontalPadding = 20,
                                .verticalPadding = 5,
                                .changeContentFont = true,
                                .keepContentOnDismiss = false,
                                .isPresented = isPresented,
                                .onDismiss = nullptr,
                                .content = std::move(content)})
        .accessibilityIdentifier(std::move(identifier));
}

using KeyedRows = std::vector<std::pair<std::string, AnyView>>;

// The three flags are independent, so between none and three banners are added, in this fixed
// order. Each has a constant key, so it keeps its identity when another banner comes or goes.
void overviewBanners(const OverviewModel& model, NavigationModel* navigation, KeyedRows& rows) {
    // This banner is built from HTML content and has no button to manage the connection, unlike
    // the two below.
    if (model->showMultiBankingAccountsError.value())
        rows.emplace_back(
            "banner_not_loaded",
            AnyView(StatusBanner::initWithHtmlContent(
                        status_banner::Warning{.autoDismiss = false},
                        L10n::multi_banking_accounts_not_loaded(), {},
                        L10n::multi_banking_accounts_not_loaded_try_again(), false, true,
                        overviewFlagBinding(model, &AssetsViewModel::showMultiBankingAccountsError), 20, 5))
                .accessibilityIdentifier("multi_banking_not_loaded_banner"));
    if (model->showBrokenConnectionMultiBankingAccountWarning.value())
        rows.emplace_back("banner_broken", overviewWarningBanner(
            L10n::multi_banking_connection_failed(), L10n::multi_banking_connection_failed_description(),
            overviewFlagBinding(model, &AssetsViewModel::showBrokenConnectionMultiBankingAccountWarning),
            manageConnectionButton(model, navigation), "multi_banking_broken_banner"));
    if (model->showDuplicateMultiBankingAccountWarning.value())
        rows.emplace_back("banner_duplicate",
                          overviewWarningBanner(
                              L10n::multi_banking_duplicated_account(),
                              L10n::multi_banking_duplicated_account_description(),
                              overviewFlagBinding(model, &AssetsViewModel::showDuplicateMultiBankingAccountWarning),
                              manageConnectionButton(model, navigation), "multi_banking_duplicate_banner"));
}

// The model reaches the section through the environment and not as a field. Both places that show
// pillar 3a, the main owner's section and the row of its own, go through here and so get the same
// model, colour and identifier.
AnyView overviewPillar3aSection(const OverviewModel& model) {
    return AnyView(Pillar3aSection{.paddingSectionTop = 0})
        .environmentObject(model)
        .transformElements(onSurfaceRows)
        .accessibilityIdentifier("pillar3a_section");
}

// Gives nothing while the assets load, or when the owner has no lines and there is no error. The
// error is not tied to an owner: once it is set, each owner's section gets this part, even with an
// empty list.
std::optional<AnyView> overviewCreditLinesSection(const AssetsViewModel& model, const std::string& ownerId) {
    if (model.assetsAreLoading.value())
        return std::nullopt;
    std::vector<CreditLine> lines;
    // The first wrapper with the owner's id is taken and the search ends.
    // overviewSingleCreditsSection() differs here: it gathers all wrappers of the owner.
    for (const auto& wrapper : model.creditLines.value())
        if (wrapper.customerId == ownerId) {
            lines = wrapper.creditLines;
            break;
        }
    const bool showError = model.showCreditLinesError();
    if (lines.empty() && !showError)
        return std::nullopt;
    // Without an accounts answer the section receives nullopt, which it can tell from an answer
    // with an empty list.
    const auto& response = model.accountsResponse.value();
    return AnyView(CreditLinesSection{.creditLines = std::move(lines),
                                      .showCreditLinesError = showError,
                                      .accountOwnerId = ownerId,
                                      .accounts =
                                          response ? std::optional(response->accountList()) : std::nullopt})
        .transformElements(onSurfaceRows)
        .accessibilityIdentifier("credit_lines_section_" + ownerId);
}

// Unlike the credit lines, this part is not held back while the assets load: the loading flag is
// passed on to the section's model, so credits from an earlier answer still give a section. An
// error is enough to show it for an owner without credits.
std::optional<AnyView> overviewSingleCreditsSection(const AssetsViewModel& model,
                                                    const std::string& ownerId) {
    std::vector<SingleCreditsWrapper> wrappers;
    for (const auto& wrapper : model.singleCredits.value())
        if (wrapper.customerId == ownerId)
            wrappers.push_back(wrapper);
    const bool showError = model.showSingleCreditsError();
    if (wrappers.empty() && !showError)
        return std::nullopt;
    const auto& response = model.accountsResponse.value();
    // A new section model is made on each call and filled with the values of this moment. The
    // wrappers are moved into it, which is why the check for an empty list comes first.
    auto sectionModel = std::make_shared<SingleCreditsSectionViewModel>(
        std::move(wrappers), response ? std::optional(response->accountList()) : std::nullopt,
        model.assetsAreLoading.value(), ownerId, model.showSingleCredits(), showError);
    return AnyView(SingleCreditsSection{std::move(sectionModel)})
        .transformElements(onSurfaceRows)
        .accessibilityIdentifier("single_credits_section_" + ownerId);
}

// The group must have at least one account and belong to a single owner, as groupedByOwner()
// delivers it: the first account supplies the owner's id and name for everything below.
AnyView overviewOwnerSection(const OverviewModel& model, const std::vector<Account>& group, bool hideHeader) {
    const auto& first = group.front();
    const auto ownerId = first.accountOwnerId();
    // The two callbacks below are stored in the section's model. Holding the overview model
    // weakly, they do not keep it alive, and they do nothing once it is gone.
    std::weak_ptr<AssetsViewModel> weak = model;
    AssetsOwnerSectionViewModel::Inputs inputs;
    inputs.contovistaAccounts = model->contovistaAccounts.value();
    inputs.contovistaAccountsHasError = model->contovistaAccountsHasError();
    // Credit cards are narrowed to the accounts of this group. The other cards go in unfiltered
    // and are matched by account id later, in hasDebitCard() and cardsOfAccount().
    inputs.activeNonBlockedCreditCards = model->creditCards(group, false);
    inputs.activeNonBlockedNonCreditCards = model->activeNonBlockedNonCreditCards.value();
    inputs.blockedCreditCards = model->creditCards(group, true);
    inputs.blockedNonCreditCards = model->blockedNonCreditCards.value();
    inputs.cardsAreLoading = model->cardsAreLoading.value();
    inputs.cardsError = model->cardsError.value();
    // Asks for the cards again with the reload flag set, the same input a pull to refresh gives.
    inputs.cardsRetryAction = [weak] {
        if (auto model = weak.lock())
            model->cardsProvider->input = std::optional<bool>(true);
    };
    // Records that a card was changed. The next loadData() passes this flag on as the reload flag
    // of the cards request.
    inputs.onCardUpdate = [weak] {
        if (auto model = weak.lock())
            model->cardActionPerformed = true;
    };
    inputs.accounts = group;
    // These are the deposits of all owners, not just of this group; before an answer the list is
    // empty.
    inputs.timeDeposits = model->timeDepositsResponse.value().value_or(std::vector<TimeDeposit>{});
    // Another bank's account is tied to an owner by exact name, since that is the one link used
    // here. An account without a name is passed over. With owners Ann and Ben, an account of Ann
    // goes to her section, while one of Cem is left to the group of the other banks.
    for (const auto& account : model->multiBankingAccounts.value())
        if (account.fullName && *account.fullName == first.accountOwnerName())
            inputs.multiBankingAccounts.push_back(account);

    std::optional<AnyView> pillar3a;
    // Pillar 3a goes into the main owner's section. If that owner has no section, overviewList()
    // adds it as a separate row, so the two conditions have to be changed together or it would
    // show twice or not at all.
    if (model->hasPillar3aAccounts() && model->mainAccountOwnerId() == ownerId)
        pillar3a = overviewPillar3aSection(model);
    return AnyView(AssetsOwnerSection{.pillar3aSection = std::move(pillar3a),
                                      .creditLinesSection = overviewCreditLinesSection(*model, ownerId),
                                      .singleCreditsSection = overviewSingleCreditsSection(*model, ownerId),
                                      .viewModel =
                                          std::make_shared<AssetsOwnerSectionViewModel>(std::move(inputs)),
                                      .isExpanded = true,
                                      .hideAccountPortfolioHeader = hideHeader})
        .transformElements(onSurfaceRows);
}

/// The other banks' accounts of no owner, in the overview's disclosure style with its content at
/// the list's own level, as the owner sections are.
AnyView otherMultiBankingGroup(const OverviewModel& model, Binding<bool> expanded, bool hide,
                               ViewContext& cx) {
    auto label = plainTextCase(Text(L10n::accounts_financial_overview_category_other())
                                   .font(Typography::bodyStrongM())
                                   .foregroundColor(ColorAssets::typographyText()))
                     .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                     .accessibilityIdentifier("other_multi_banking_group");
    // The list is ready for use: updateMultiBankingAccountsForOtherSection() has already taken out
    // the accounts whose holder is one of the owners.
    auto content = AnyView(MultiBankingSection{
        std::make_shared<MultiBankingSectionViewModel>(model->multiBankingAccountsForOtherSection.value())});
    const CustomDisclosureGroupStyle style(hide);
    return style.makeBody({label, content, std::move(expanded)}, cx);
}

std::optional<AnyView> manageAccountsLink(const AssetsViewModel& model) {
    const auto url = model.multiBankingActionUrl();
    if (!url)
        return std::nullopt;
    // Both dereferences hold because multiBankingActionUrl() gives an address just when the
    // configuration and its multibanking part are present. Keep this line below that check.
    const auto& module = *model.availableConfigurations.value()->multibanking;
    auto label =
        HStack({.alignment = VAlign::center},
               {AnyView(ContovistaImageView(productIconUrl(Product{"", module.relativeIconUrl.value_or("")},
                                                           overviewContovistaBaseUrl()),
                                            assetImage("Illustrations/Assets/MultiBankAdd/48x48"), 48, true)),
                Text(L10n::multi_banking_manage_accounts())
                    .font(Typography::bodyMediumM())
                    .foregroundColor(ColorAssets::typographyText())});
    // The link has its own copy of the address, so a later change of the configuration does not
    // affect it. The target screen is made when the closure runs, not together with the list.
    return Section({NavigationLink(std::move(label), [url = *url] {
                        return drillDownContext(AppCore::shared().view(url), DrillDownContext::details)
                            .navigationBarBackButtonHidden(true);
                    }).accessibilityIdentifier("multi_banking_manage_accounts")});
}

AnyView overviewErrorScreen(const OverviewModel& model) {
    // The button does not keep the model alive; pressed after the model is gone, it does nothing.
    std::weak_ptr<AssetsViewModel> weak = model;
    return ErrorView::initWithText(
               ErrorView::ErrorImage::fitToWidthImage("Illustrations/Exceptions/NoNetworkAssets/375x180"),
               L10n::general_data_cant_be_loaded_screen_title(),
               L10n::general_data_cant_be_loaded_screen_description(),
               ButtonConfiguration{L10n::offline_error_retry_button_text(),
                                   [weak] {
                                       if (auto model = weak.lock())
                                           model->retry();
                                   }})
        .body()
        .accessibilityIdentifier("assets_error");
}

AnyView overviewList(const OverviewModel& model, NavigationModel* navigation, Binding<bool> otherExpanded,
                     bool hideOther, ViewContext& cx) {
    // Each part in a slot of its own: a banner or a block that comes late leaves the identity of
    // the rows after it alone, so a row tapped as it comes still takes the tap.
    KeyedRows rows;
    overviewBanners(model, navigation, rows);
    // Read from the inside out: accounts and time deposits are joined, those without statement
    // permission and the main owner's pillar 3a accounts are dropped, and the rest is split by
    // owner. Splitting last matters, because an owner whose accounts were all dropped then leaves
    // no empty group for front() to fail on.
    const auto groups =
        AssetsViewModel::groupedByOwner(model->ownerSectionAccounts(model->displayedAccounts()));
    const auto mainOwner = model->mainAccountOwnerId();
    const bool mainOwnerListed =
        std::any_of(groups.begin(), groups.end(), [&](const std::vector<Account>& group) {
            // mainOwner is optional, and without an accounts answer it equals no owner id.
            return mainOwner == group.front().accountOwnerId();
        });
    // A main owner with only pillar 3a accounts has no section of its own; the pillar 3a section
    // then stands alone, so those savings are not missing from the overview.
    if (model->hasPillar3aAccounts() && !mainOwnerListed)
        rows.emplace_back("pillar3a", overviewPillar3aSection(model));
    // An owner's section is known by the owner: a late or reloaded answer that brings or takes one
    // of the owner's accounts (a time deposit) leaves the section and its rows their ids.
    for (const auto& group : groups)
        rows.emplace_back("owner_" + group.front().accountOwnerId(),
                          overviewOwnerSection(model, group, groups.size() < 2));
    if (!model->multiBankingAccounts.value().empty())
        rows.emplace_back("other_banks", otherMultiBankingGroup(model, std::move(otherExpanded), hideOther, cx));
    if (auto link = manageAccountsLink(*model))
        rows.emplace_back("manage_accounts", std::move(*link));
    // The strings serve as the identities of the rows and so have to differ. The fixed ones are
    // used once each, and groupedByOwner() gives one group per owner id, which makes the owner
    // keys differ as well.
    return backport(List({detail::forEach(std::move(rows))}))
        .listBackgroundHidden()
        .accessibilityIdentifier("assets_list");
}

} // namespace

AnyView AssetsView::body(ViewContext& cx) const {
    // Whoever creates the view can supply the model through makeViewModel; without it the model is
    // built with the app's own services.
    auto viewModel = cx.stateObject(
        [this] { return makeViewModel ? makeViewModel() : std::make_shared<AssetsViewModel>(); });
    auto& model = cx.observedObject(viewModel);
    // The loader is observed beside the model because hasError is read from it directly below, not
    // through a value of the model.
    auto& provider = cx.observedObject(viewModel->combinedAssetsProvider);
    auto& otherExpanded = cx.state<bool>(otherMultiBankingSectionExpanded);
    auto& hideOther = cx.state<bool>(hideOtherMultiBankingSection);
    const std::shared_ptr<NavigationModel> navigation = cx.environmentValues().object<NavigationModel>();
    (void)model;

    // An error of the combined request replaces the whole list, including parts that an earlier
    // answer filled. Errors of the cards or the retirement limits do not lead here.
    AnyView content = provider.hasError.value() ? overviewErrorScreen(viewModel)
                                                : overviewList(viewModel, navigation.get(),
                                                               otherExpanded.binding(), *hideOther, cx);

    std::weak_ptr<AssetsViewModel> weak = viewModel;
    auto screen = ZStack({content}).background(ColorAssets::backgroundDefault(), Edges::all);
    // This flag follows the combined request alone. Cards and retirement limits have loading flags
    // of their own, which do not raise the overlay.
    screen = loadingOverlay(screen, {viewModel->assetsAreLoading.value()}, 0.5);
    const std::shared_ptr<AppCore> core = cx.environmentValues().object<AppCore>();
    screen = screen.onAppear([weak, core] {
        // Appearing loads nothing when the model is gone, when the environment has no AppCore or
        // when nobody is logged in.
        auto model = weak.lock();
        if (model && core && core->isLoggedIn())
            model->loadData();
    });
    screen = refreshableOnSupportedOS(screen, [weak] {
        // Pulling to refresh sets the reload flag on the combined and cards requests, where
        // loadData() starts with a plain request.
        if (auto model = weak.lock())
            model->reloadData();
    });
    screen = dynamicToolbar(screen.navigationTitle(L10n::accounts_financial_overview_title()));
    // Writing through this binding changes the model's copy of the error. The loader's hasError,
    // which decides between list and error screen above, is not touched by it.
    return networkFallback(
               screen,
               Binding<std::optional<Error>>([viewModel] { return viewModel->combinedAssetsError.value(); },
                                             [viewModel](std::optional<Error> error) {
                                                 viewModel->combinedAssetsError = std::move(error);
                                             }),
               false, true, true, nullptr, nullptr)
        .accessibilityIdentifier("assets_view");
}

} // namespace hvk
