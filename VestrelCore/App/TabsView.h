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

class TabsViewModel : public ObservableObject {
public:
    TabsViewModel();

    Published<std::vector<SearchModel::Result>> tabs{this, {}};
    Published<bool> hideContovistaTabs{this, false};
    std::vector<std::string> tabsDeepLinks;
    std::optional<TabsConfigModel> tabsConfig;
    CancellableSet cancellables;

    void loadTabs();
};

/// Needs an `AppCore` and a `NavigationModel` environment object; the first tab is "//home".
struct TabsView {
    std::shared_ptr<TabsViewModel> viewModel;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
