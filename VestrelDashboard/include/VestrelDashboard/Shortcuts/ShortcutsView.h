#pragma once
// `ShortcutsView`: the home screen's strip of shortcut tiles, pages of three in a swipeable page
// view with page dots. It takes no height until its model has applied results. Needs the
// `AppCore` and `NavigationModel` environment objects; puts its model into the environment for
// the tiles.
#include "VestrelDashboard/Shortcuts/ShortcutsViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

class AppCore;

struct ShortcutsView {
    std::shared_ptr<AppCore> appCore;
    /// Called once, when the strip first appears: the strip's model.
    std::function<std::shared_ptr<ShortcutsViewModel>()> viewModel;

    // Base lengths, scaled with the text size.
    double topPadding = -15;
    double shortcutHeight = 80;
    double shortcutGroupHeight = 140;
    double shortcutBottomPadding = 40;
    double shortcutsHorizontalPadding = -20;

    ShortcutsView(std::shared_ptr<AppCore> appCore, std::function<std::shared_ptr<ShortcutsViewModel>()> viewModel)
        : appCore(std::move(appCore))
        , viewModel(std::move(viewModel)) {}

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
