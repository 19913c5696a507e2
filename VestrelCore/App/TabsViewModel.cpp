#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/TabsView.h"
#include "VestrelCore/Configuration/DefaultConfig.h"

#include <algorithm>
#include <memory>

namespace hvk {

namespace tabs_view_model {

bool isFinanceManagerEntry(const SearchModel::Result& entry) {
    return std::ranges::find(entry.contexts, SearchModel::Result::Context::contovista()) !=
           entry.contexts.end();
}

} // namespace tabs_view_model

TabsViewModel::TabsViewModel()
    : tabsDeepLinks(AppCore::shared().tabs.value_or(std::vector<std::string>{}))
    , tabsConfig(DefaultConfig::shared().tabsConfig()) {
    loadTabs();
    observeTradingModuleEnabled();
    observeFinancialOverviewType();
    observeContovistaVisibility();
}

void TabsViewModel::loadTabs() {
    AppCore::search("", SearchModel::Result::Context::tab())
        .collect()
        .sink([this](const std::vector<SearchResults>& lists) { applyTabs(lists); })
        .store(cancellables);
}

void TabsViewModel::applyTabs(const std::vector<SearchResults>& lists) {
    tabs = {};
    std::vector<SearchModel::Result> entries;
    for (const auto& list : lists)
        entries.insert(entries.end(), list.begin(), list.end());
    std::vector<SearchModel::Result> shown;
    for (const auto& route : tabsDeepLinks)
        for (const auto& entry : entries)
            if (entry.url.absoluteString() == route &&
                !(hideContovistaTabs.value() && tabs_view_model::isFinanceManagerEntry(entry)))
                shown.push_back(entry);
    tabs = std::move(shown);
}

void TabsViewModel::observeTradingModuleEnabled() {
    auto& core = AppCore::shared();
    core.tradingModuleEnabled.publisher()
        .compactMap([](const std::optional<bool>& enabled) { return enabled; })
        .receiveOn(core.mainScheduler())
        .sink([this](bool) { loadTabs(); })
        .store(cancellables);
}

void TabsViewModel::observeFinancialOverviewType() {
    auto& core = AppCore::shared();
    core.financialOverviewType.publisher()
        .compactMap([](const std::optional<ContractResponse::FinancialOverviewType>& type) { return type; })
        .receiveOn(core.mainScheduler())
        .sink([this](ContractResponse::FinancialOverviewType) {
            const bool basic = AppCore::shared().financialOverviewType.value() ==
                               ContractResponse::FinancialOverviewType::basic;
            if (!tabsConfig)
                tabsDeepLinks = {};
            else
                tabsDeepLinks = basic ? tabsConfig->bfo : tabsConfig->defaultTabs;
            loadTabs();
        })
        .store(cancellables);
}

void TabsViewModel::observeContovistaVisibility() {
    auto& core = AppCore::shared();
    core.shouldHideContovistaItems.publisher()
        .receiveOn(core.mainScheduler())
        .sink([this](bool hide) {
            hideContovistaTabs = hide;
            loadTabs();
        })
        .store(cancellables);
}

} // namespace hvk
