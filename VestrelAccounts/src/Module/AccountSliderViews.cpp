#include "VestrelAccounts/Module/AccountSliderViews.h"

#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/FinancialOverview/AssetsAccountItem.h"
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "dispatch/MainQueue.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

AccountSliderViewModel::AccountsProvider::Configuration loaderConfiguration(SchedulerPtr scheduler) {
    AccountSliderViewModel::AccountsProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = std::move(scheduler);
    return configuration;
}

std::shared_ptr<AccountSliderViewModel> makeModel(const std::function<std::shared_ptr<AccountSliderViewModel>()>& make,
                                                  const std::string& contractId) {
    return make ? make() : std::make_shared<AccountSliderViewModel>(contractId);
}

AnyView errorRow(const std::shared_ptr<AccountSliderViewModel>& viewModel) {
    std::weak_ptr<AccountSliderViewModel> weak = viewModel;
    return ErrorCell{.title = L10n::generic_data_loading_error_title(),
                     .description = L10n::generic_data_loading_error_message(),
                     .action = [weak] {
                         if (auto model = weak.lock())
                             model->reload();
                     }}
        .body()
        .accessibilityIdentifier("account_slider_error");
}

AnyView accountCard(const Account& account) {
    return AnyView(AssetsAccountItem{.account = account, .hasDebitCard = false, .emptyAmount = Amount(Decimal(0), ""),
                                     .hideIcon = false})
        .padding(12)
        .frame(FrameSpec{.width = 300})
        .background(ColorAssets::backgroundSurface())
        .cornerRadius(12)
        .accessibilityIdentifier("account_slider_item_" + account.id());
}

} // namespace

AccountSliderViewModel::AccountSliderViewModel(std::string contractId)
    : AccountSliderViewModel(std::move(contractId), AccountsModule::apiClient(), MainQueue::scheduler()) {}

AccountSliderViewModel::AccountSliderViewModel(std::string contractId, std::shared_ptr<VeslApiAccountsProtocol> api,
                                               SchedulerPtr scheduler)
    : contractId(std::move(contractId))
    , accountsProvider(std::make_shared<AccountsProvider>(
          loaderConfiguration(scheduler), [api](const bool& reload) { return api->getAccounts(reload); }))
    , lifetime_(std::make_shared<AccountSliderViewModel*>(this)) {
    std::weak_ptr<AccountSliderViewModel*> weak = lifetime_;
    accountsProvider->output.publisher()
        .sink([weak](const std::optional<AccountsResponse>& output) {
            auto self = weak.lock();
            if (self && output)
                (*self)->accounts = output->accountList();
        })
        .store(cancellables);
}

AccountSliderViewModel::~AccountSliderViewModel() {
    cancellables.clear();
}

void AccountSliderViewModel::loadIfNeeded() {
    if (!accountsProvider->output.value() && !accountsProvider->error.value() && !accountsProvider->isLoading.value())
        accountsProvider->input = std::optional<bool>(false);
}

void AccountSliderViewModel::reload() {
    accountsProvider->input = std::optional<bool>(true);
}

AnyView AccountSliderView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject([this] { return makeModel(makeViewModel, contractId); });
    auto& provider = cx.observedObject(viewModel->accountsProvider);
    std::weak_ptr<AccountSliderViewModel> weak = viewModel;
    const auto onAppear = [weak] {
        if (auto model = weak.lock())
            model->loadIfNeeded();
    };
    if (provider.error.value())
        return errorRow(viewModel)
            .frame(FrameSpec{.minHeight = errorCellHeight})
            .onAppear(onAppear)
            .accessibilityIdentifier("account_slider");
    std::vector<AnyView> cards;
    for (const auto& account : viewModel->accounts.value())
        cards.push_back(accountCard(account));
    if (cards.empty() && provider.isLoading.value())
        cards.push_back(ProgressView());
    return ScrollView({HStack({.alignment = VAlign::top, .spacing = 12}, std::move(cards)).padding(Edges::horizontal, 16)},
                      Axis::horizontal, false)
        .onAppear(onAppear)
        .accessibilityIdentifier("account_slider");
}

AnyView AccountSliderEditorView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject([this] { return makeModel(makeViewModel, contractId); });
    auto& provider = cx.observedObject(viewModel->accountsProvider);
    std::weak_ptr<AccountSliderViewModel> weak = viewModel;
    std::vector<AnyView> rows;
    if (provider.error.value())
        rows.push_back(errorRow(viewModel));
    for (const auto& account : viewModel->accounts.value())
        rows.push_back(account.rowContent()
                           .accessibilityIdentifier("account_slider_editor_item_" + account.id())
                           .listRowBackground(ColorAssets::backgroundSurface()));
    return List({Section(std::move(rows))})
        .background(ColorAssets::backgroundDefault(), Edges::all)
        .onAppear([weak] {
            if (auto model = weak.lock())
                model->loadIfNeeded();
        })
        .accessibilityIdentifier("account_slider_editor");
}

} // namespace hvk
