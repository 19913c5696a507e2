#pragma once
// The root tab view: the tabs that the modules offer for the tab context, in the configured
// order. Re-selecting the current tab rebuilds its content.
#include "VestrelCore/App/SearchModel.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// Reads the shared `AppCore`: its tab routes, its merged search and the contract's switches.
class TabsViewModel : public ObservableObject {
public:
    TabsViewModel();
    virtual ~TabsViewModel() = default;

    Published<std::vector<SearchModel::Result>> tabs{this, {}};
    Published<bool> hideContovistaTabs{this, false};
    /// The routes that become tabs, in tab order.
    std::vector<std::string> tabsDeepLinks;
    std::optional<TabsConfigModel> tabsConfig;

    virtual void observeTradingModuleEnabled();
    virtual void observeFinancialOverviewType();
    virtual void observeContovistaVisibility();
    /// Asks the modules for their tab entries and shows those the routes name, once all answered.
    virtual void loadTabs();

private:
    void applyTabs(const std::vector<std::vector<SearchModel::Result>>& lists);
    CancellableSet cancellables;
};

/// Needs an `AppCore` and a `NavigationModel` environment object; the first tab is "//home".
struct TabsView {
    std::shared_ptr<TabsViewModel> viewModel;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
