#include "VestrelAccounts/FinancialOverview/AssetsView.h"

#include "VestrelAccounts/FinancialOverview/AssetsOwnerSectionRows.h"
#include "VestrelAccounts/TimeDeposits/TimeDepositDetailsView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "ui/Views.h"

#include <utility>

#include <tuple>

namespace hvk {

namespace {

AnyView ownerHeader(const std::string& ownerName) {
    return Text(ownerName).font(Typography::bodyStrongM()).foregroundColor(ColorAssets::typographyText());
}

/// One owner's accounts; each row leads to its time deposit or to its account details.
AnyView ownerSection(const AssetsViewModel& viewModel, const AssetsViewModel::OwnerGroup& group, bool showHeader) {
    auto section = std::make_shared<AssetsOwnerSectionViewModel>();
    section->accounts = group.accounts;
    section->timeDeposits = viewModel.timeDeposits.value();
    std::tie(section->activeNonBlockedNonCreditCards, section->blockedNonCreditCards) = viewModel.ownerCards(group);
    section->cardsAreLoading = viewModel.cardsAreLoading.value();
    section->cardsError = viewModel.cardsError.value();

    std::vector<std::pair<std::string, AnyView>> rows;
    for (const auto& account : group.accounts) {
        const auto deposit = viewModel.timeDeposit(account);
        auto destination = [account, section, deposit]() -> AnyView {
            if (deposit)
                return AnyView(LazyView([deposit = *deposit] { return TimeDepositDetailsView(deposit); }));
            return AnyView(LazyView([account, section] { return overviewAccountDetails(account, section); }));
        };
        rows.emplace_back(account.id(), NavigationLink(overviewAccountRow(account, section, false), destination)
                                            .accessibilityIdentifier("assets_account_" + account.id())
                                            .listRowBackground(ColorAssets::backgroundSurface()));
    }
    return Section({detail::forEach(std::move(rows))}, showHeader ? ownerHeader(group.accountOwnerName) : AnyView());
}

AnyView errorScreen(const std::shared_ptr<AssetsViewModel>& viewModel) {
    std::weak_ptr<AssetsViewModel> weak = viewModel;
    return ErrorView::initWithText(ErrorView::ErrorImage::fitToWidthImage("Illustrations/Exceptions/NoNetworkAssets/375x180"),
                                   L10n::general_data_cant_be_loaded_screen_title(),
                                   L10n::general_data_cant_be_loaded_screen_description(),
                                   ButtonConfiguration{L10n::offline_error_retry_button_text(),
                                                       [weak] {
                                                           if (auto model = weak.lock())
                                                               model->reloadData();
                                                       }})
        .body()
        .accessibilityIdentifier("assets_error");
}

} // namespace

AnyView AssetsView::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    auto viewModel = cx.stateObject([this] { return makeViewModel ? makeViewModel() : std::make_shared<AssetsViewModel>(); });
    auto& provider = cx.observedObject(viewModel->combinedAssetsProvider);

    AnyView content;
    if (provider.hasError.value()) {
        content = errorScreen(viewModel);
    } else {
        const auto groups = viewModel->ownerGroups();
        std::vector<AnyView> sections;
        for (const auto& group : groups)
            sections.push_back(ownerSection(*viewModel, group, groups.size() >= 2));
        content = List(std::move(sections)).accessibilityIdentifier("assets_list");
    }

    std::weak_ptr<AssetsViewModel> weak = viewModel;
    const auto reload = [weak] {
        if (auto model = weak.lock())
            model->reloadData();
    };
    auto screen = ZStack({content})
                      .background(ColorAssets::backgroundDefault(), Edges::all);
    screen = backport(screen).listBackgroundHidden();
    screen = loadingOverlay(screen, {viewModel->assetsAreLoading.value()}, 0.5);
    const std::shared_ptr<AppCore> core = cx.environmentValues().object<AppCore>();
    screen = screen.onAppear([weak, core] {
        auto model = weak.lock();
        if (model && core && core->isLoggedIn())
            model->loadData();
    });
    screen = refreshableOnSupportedOS(screen, reload);
    screen = dynamicToolbar(screen.navigationTitle(L10n::accounts_financial_overview_title()));
    (void)appCore;
    return networkFallback(screen,
                           Binding<std::optional<Error>>([viewModel] { return viewModel->combinedAssetsError.value(); },
                                                         [viewModel](std::optional<Error> error) {
                                                             viewModel->combinedAssetsError = std::move(error);
                                                         }),
                           false, true, true, nullptr, nullptr)
        .accessibilityIdentifier("assets_view");
}

} // namespace hvk
