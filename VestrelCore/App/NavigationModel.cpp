#include "VestrelCore/App/NavigationModel.h"
#include "ui/ViewHost.h"

#include "dispatch/MainQueue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace hvk {

namespace {

/// How many times `present` has been called: a presentation's place in that order.
std::atomic<std::uint64_t> presentCalls{0};

/// Gives every level a number of its own: what a dismissal callback names.
std::atomic<std::uint64_t> levelsMade{0};

/// A dismissal in flight: the level its presentation showed, and what runs once it has gone.
struct PendingDismissal {
    std::uint64_t level = 0;
    std::function<void()> completion;
};

/// Dismissals in flight, newest last; each is taken by the dismissal callback of the
/// presentation its own dismiss closed, never by another's. Main queue only.
std::vector<PendingDismissal>& pendingDismissCompletions() {
    static std::vector<PendingDismissal> pending;
    return pending;
}

} // namespace

std::string_view NavigationModel::rawValue(NavigationType type) noexcept {
    return type == NavigationType::sheet ? "sheet" : "fullScreen";
}

std::optional<NavigationModel::NavigationType>
NavigationModel::navigationType(std::string_view rawValue) noexcept {
    if (rawValue == "sheet")
        return NavigationType::sheet;
    if (rawValue == "fullScreen")
        return NavigationType::fullScreen;
    return std::nullopt;
}

std::string NavigationModel::State::id() const {
    return std::string(rawValue(type)) + url.absoluteString();
}

NavigationModel::NavigationModel(SchedulerPtr scheduler)
    : scheduler_(scheduler ? std::move(scheduler) : MainQueue::scheduler())
    , number_(++levelsMade) {
    state.setDidSet([this](const std::optional<State>&) { isPresenting = state.value().has_value(); });
}

NavigationModel::NavigationModel(const std::shared_ptr<NavigationModel>& parent)
    : NavigationModel(parent->scheduler()) {
    parent_ = parent;
}

std::shared_ptr<NavigationModel> NavigationModel::child() const {
    const auto& current = state.value();
    return current ? current->child : nullptr;
}

NavigationModel& NavigationModel::innermost() {
    NavigationModel* level = this;
    while (auto next = level->child())
        level = next.get();
    return *level;
}

void NavigationModel::present(const URL& url, std::any data, NavigationType type,
                              std::function<void()> completion) {
    auto target = innermost().shared_from_this();
    const auto number = ++presentCalls;
    target->scheduler_->schedule(
        [target = std::move(target), url, data = std::move(data), type, number, completion = std::move(completion)]() mutable {
            // A level whose screen closed since the call shows nothing of what it presents: the
            // screen goes to the nearest level still shown (a request that came while the screen
            // it was asked from was closing was lost).
            while (!target->isShown() && target->parent())
                target = target->parent();
            uiDebug("navigation: present " + url.absoluteString() +
                    (target->state.value() ? " in place of another" : "") + ", dismissals pending " +
                    std::to_string(pendingDismissCompletions().size()));
            auto level = std::make_shared<NavigationModel>(target);
            level->presentedAs_ = number;
            target->state = State{type, url, data, level};
            if (completion)
                completion();
        });
}

void NavigationModel::dismiss(std::function<void()> completion) {
    auto target = innermost().shared_from_this();
    target->scheduler_->schedule([target, completion = std::move(completion)] {
        auto presenter = target->parent();
        // Nothing presented: no dismissal callback follows, so nothing may wait for one. A level
        // whose presentation has gone already closes nothing: what its presenter shows now was
        // opened after it.
        if (!presenter || !presenter->state.value() || presenter->state.value()->child != target) {
            uiDebug("navigation: a dismissal found its presentation gone");
            return;
        }
        // A presentation no window has built yet (closed in the turn that opened it) has gone
        // already: no dismissal callback will come for it, so its completion runs now.
        const bool onScreen = target->onScreen_;
        uiDebug("navigation: dismiss " + presenter->state.value()->url.absoluteString() +
                (onScreen ? "" : ", never shown") + ", dismissals pending " +
                std::to_string(pendingDismissCompletions().size()));
        if (onScreen)
            pendingDismissCompletions().push_back({target->number_, completion});
        presenter->state = std::nullopt;
        if (!onScreen && completion)
            completion();
    });
}

void NavigationModel::dismissAll(std::function<void()> completion) {
    // Level by level until nothing is presented on this level and the level itself is closed: a
    // logout must not leave a screen behind, however deep the stack. The later pass catches
    // presentations that were still opening.
    std::weak_ptr<NavigationModel> weakSelf = weak_from_this();
    const auto askedBefore = presentCalls.load();
    auto finished = std::make_shared<std::function<void()>>(std::move(completion));
    auto closeAll = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weakCloseAll = closeAll;
    // The pending later pass holds the chain, never the level: a level that went away is not
    // kept alive by its scheduler.
    *closeAll = [weakSelf, weakCloseAll, finished, askedBefore] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // A level still shown closes itself too, once what it presents is gone. A screen asked
        // for after the call is the next one's (a close that took long, a quick login): it and
        // what lies under it stay.
        if ((!self->isPresenting.value() && !self->isShown()) || self->showsPresentationAfter(askedBefore)) {
            if (auto done = std::exchange(*finished, nullptr))
                self->scheduler_->schedule(std::move(done));
            return;
        }
        if (auto again = weakCloseAll.lock())
            self->dismiss([again] { (*again)(); });
    };
    (*closeAll)();
    scheduler_->schedule(std::chrono::seconds(1), [closeAll] { (*closeAll)(); });
}

void NavigationModel::replace(const URL& url, std::any data, NavigationType type,
                              std::function<void()> completion) {
    auto self = shared_from_this();
    auto presenter = parent();
    std::shared_ptr<NavigationModel> target = presenter;
    if (presenter && presenter->state.value() && presenter->state.value()->url == url)
        target = presenter->parent();
    dismiss([self, target, url, data = std::move(data), type, completion = std::move(completion)] {
        if (target)
            target->present(url, data, type, completion);
    });
}

bool NavigationModel::showsPresentationAfter(std::uint64_t count) const {
    for (auto level = child(); level; level = level->child())
        if (level->presentedAs_ > count)
            return true;
    return false;
}

bool NavigationModel::isShown() const {
    auto presenter = parent();
    return presenter && presenter->state.value() && presenter->state.value()->child.get() == this;
}

bool NavigationModel::isNested() const {
    auto presenter = parent();
    return presenter && presenter->parent();
}

void NavigationModel::resetRootView() {
    rootViewID = UUID::random();
}

void NavigationModel::presentationDidDismiss(std::uint64_t level) {
    auto& pending = pendingDismissCompletions();
    uiDebug("navigation: dismissed, dismissals pending " + std::to_string(pending.size()));
    auto entry =
        std::find_if(pending.rbegin(), pending.rend(), [level](const auto& p) { return p.level == level; });
    if (entry == pending.rend())
        return; // swiped away, or closed in place of another: nothing waits for it
    auto completion = std::move(entry->completion);
    pending.erase(std::next(entry).base());
    if (completion)
        completion();
}

std::size_t NavigationModel::pendingDismissCompletionCount() {
    return pendingDismissCompletions().size();
}

void NavigationModel::discardPendingDismissCompletions() {
    pendingDismissCompletions().clear();
}

} // namespace hvk
