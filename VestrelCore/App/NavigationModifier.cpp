#include "VestrelCore/App/NavigationModifier.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "ui/Views.h"

namespace hvk {

namespace {

using LevelState = NavigationModel::State;
using PresentationStyle = NavigationModel::NavigationType; // how a level shows: sheet or full screen

/// Reads the level's state when it has `type`; writes go through the level's own write path.
Binding<std::optional<LevelState>> stateBinding(const std::shared_ptr<NavigationModel>& level,
                                                PresentationStyle type) {
    return Binding<std::optional<LevelState>>(
        [level, type]() -> std::optional<LevelState> {
            const auto& state = level->state.value();
            if (state && state->type == type)
                return state;
            return std::nullopt;
        },
        [level](std::optional<LevelState> value) { level->state = std::move(value); });
}

/// The screen of the level's current presentation. Resolving a route may act (open the settings,
/// send a request), so it runs once per presentation, not at every render of the presenting view.
struct PresentedScreen {
    std::string id;
    std::weak_ptr<NavigationModel> child; // a new presentation of the same route has a new level
    std::uint64_t number = 0;             // that level's number
    AnyView screen;
};

} // namespace

AnyView NavigationModifier::body(const AnyView& content, ViewContext& cx) const {
    auto& core = cx.environmentObject<AppCore>();
    cx.environmentObject<NavigationModel>();
    auto level = cx.environmentValues().object<NavigationModel>();
    auto corePointer = core.shared_from_this();
    auto presented = cx.state<std::shared_ptr<PresentedScreen>>(std::make_shared<PresentedScreen>()).get();

    auto present = [corePointer, presented](const LevelState& state) {
        const bool same =
            state.child && presented->id == state.id() && presented->child.lock() == state.child;
        if (!same) {
            // The same route closed and opened again in one turn takes the place of the one
            // before, whose close the window then never reports: it is reported here, after the
            // render, so that a completion waiting for it runs.
            if (state.child && presented->id == state.id() && presented->number &&
                presented->number != state.child->number())
                state.child->scheduler()->schedule(
                    [closed = presented->number] { NavigationModel::presentationDidDismiss(closed); });
            if (state.child)
                state.child->noteOnScreen();
            auto screen = NavigationStack(corePointer->view(state.url, state.data));
            auto withLevel = navigationModifier(screen, state.child);
            presented->screen =
                drillDownContext(modalContext(withLevel, ModalContext::modal), DrillDownContext::start)
                    .id(state.id());
            presented->id = state.id();
            presented->child = state.child;
            presented->number = state.child ? state.child->number() : 0;
        }
        return presented->screen;
    };
    // Names the level shown now: a closing presentation keeps the callback it had while shown.
    const auto& shown = level->state.value();
    auto onDismiss = [number = shown && shown->child ? shown->child->number() : 0] {
        NavigationModel::presentationDidDismiss(number);
    };
    return content.fullScreenCover(stateBinding(level, PresentationStyle::fullScreen), present, onDismiss)
        .sheet(stateBinding(level, PresentationStyle::sheet), present, onDismiss);
}

AnyView navigationModifier(const AnyView& content, std::shared_ptr<NavigationModel> level) {
    return content.modifier(NavigationModifier{}).environmentObject(std::move(level));
}

AnyView NavigationActionForRoute::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    auto current = route.get();
    if (current) {
        auto answer = appCore.response(*current);
        if (answer && answer->is<ModularResponse::view>()) {
            auto destination = answer->as<ModularResponse::view>()->content;
            auto bound = route;
            Binding<bool> isActive([bound] { return bound.get().has_value(); },
                                   [bound](bool) { bound.set(std::nullopt); });
            return NavigationLink(
                isActive, [destination] { return drillDownContext(destination, DrillDownContext::details); },
                EmptyView());
        }
        route.set(std::nullopt);
    }
    return EmptyView();
}

} // namespace hvk
