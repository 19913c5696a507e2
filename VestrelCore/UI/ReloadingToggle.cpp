/*
 * Builds one settings row from a state: the switch picks the label and the control beside it, and
 * the row background follows the same state. body() works the state out from its flags at each
 * call and passes it with the retry action to a short-lived style, so the row keeps nothing
 * between renders.
 */
#include "VestrelCore/UI/ReloadingToggle.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

AnyView ReloadingToggleStyle::makeBody(const Configuration& configuration) const {
    using enum State;
    const bool failed = state == retry || state == simpleRetry;
    // A lambda, so the button is built in the two retry states alone. The button takes its own
    // copy of the action because the style is a local in body() and is gone when the tap comes.
    auto retryButton = [this] {
        return Button([action = retryAction] {
            if (action)
                action();
        }, assetImage(Asset::Icons::Indicators::Refresh::inverted30).foregroundColor(ColorAssets::graphicsIconStandard()));
    };
    std::vector<AnyView> content;
    switch (state) {
    case active:
        content.push_back(Toggle(configuration.isOn, configuration.label)
                              .toggleStyle(ToggleStyle::switch_)
                              .tint(ColorAssets::standardMain500()));
        break;
    case loading:
        // The binding is used only in the active state, so the value can't be flipped from this
        // row while it loads.
        content.push_back(configuration.label);
        content.push_back(Spacer());
        content.push_back(ProgressView().padding(Edges::trailing, trailingPadding));
        break;
    case retry:
        content.push_back(assetImage(Asset::Icons::Indicators::Warning::inverted20));
        content.push_back(configuration.label);
        content.push_back(Spacer());
        content.push_back(retryButton());
        break;
    case simpleRetry:
        content.push_back(configuration.label);
        content.push_back(Spacer());
        content.push_back(retryButton());
        break;
    }
    return HStack({.alignment = VAlign::center}, std::move(content))
        .listRowBackground(failed ? ColorAssets::semanticWarning100() : ColorAssets::backgroundSurface());
}

ReloadingToggleStyle::State ReloadingToggle::state() const {
    // Tested first: with isLoading and hasError both true, as in a retry that keeps the old error,
    // the spinner shows.
    if (isLoading)
        return ReloadingToggleStyle::State::loading;
    if (hasError)
        return ReloadingToggleStyle::State::retry;
    return ReloadingToggleStyle::State::active;
}

AnyView ReloadingToggle::body() const {
    const ReloadingToggleStyle style{state(), retryAction, 10};
    // `disabled(false)` leaves a surrounding disabled state as it is.
    return style.makeBody({isOn, Text(title).font(titleFont)}).disabled(disabled);
}

} // namespace hvk
