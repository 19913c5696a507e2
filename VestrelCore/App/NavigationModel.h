#pragma once
// One presentation level. The root level belongs to AppCore; every presented screen gets a level
// of its own. Requests go to the innermost level, chosen at the call; the change itself is made
// later on the level's scheduler (the main queue in the app), then shown by NavigationModifier.
#include "dispatch/Scheduler.h"
#include "foundation/URL.h"
#include "foundation/UUID.h"
#include "reactive/Published.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class NavigationModel : public ObservableObject, public std::enable_shared_from_this<NavigationModel> {
public:
    enum class NavigationType { sheet, fullScreen };
    static std::string_view rawValue(NavigationType type) noexcept;
    /// None for any text other than "sheet" and "fullScreen".
    static std::optional<NavigationType> navigationType(std::string_view rawValue) noexcept;

    struct State {
        NavigationType type = NavigationType::sheet;
        URL url;
        std::any data;
        std::shared_ptr<NavigationModel> child;
        /// The type's raw value followed by the URL's absolute text ("sheet//accounts/detail").
        std::string id() const;
    };

    /// A root level whose changes run on `scheduler` (the main queue unless given).
    explicit NavigationModel(SchedulerPtr scheduler = nullptr);
    /// A level presented by `parent` (held weakly), on the parent's scheduler.
    explicit NavigationModel(const std::shared_ptr<NavigationModel>& parent);

    std::shared_ptr<NavigationModel> parent() const { return parent_.lock(); }
    void setParent(const std::shared_ptr<NavigationModel>& parent) { parent_ = parent; }
    /// The level of the presentation this level shows; none when nothing is presented.
    std::shared_ptr<NavigationModel> child() const;

    /// True exactly while `state` is set; follows every write of `state`.
    Published<bool> isPresenting{this, false};
    /// Identity of the root content; a new value rebuilds it.
    Published<UUID> rootViewID{this, UUID::random()};
    Published<std::optional<State>> state{this, std::nullopt};

    void present(const URL& url, std::any data, NavigationType type,
                 std::function<void()> completion = nullptr);
    /// Closes the innermost presentation; `completion` runs once it is gone. With nothing
    /// presented nothing happens and the completion never runs.
    void dismiss(std::function<void()> completion = nullptr);
    /// Closes every stacked presentation, one after the other, however deep the stack;
    /// `completion` runs (on the scheduler) once nothing is presented any more, also when
    /// nothing was. A presentation asked for after the call (the next session's first screen,
    /// while the last ones still close) is left open, and ends the closing.
    void dismissAll(std::function<void()> completion = nullptr);
    /// Closes the innermost presentation, then presents the route where it was.
    void replace(const URL& url, std::any data, NavigationType type,
                 std::function<void()> completion = nullptr);

    bool isPresented() const { return parent() != nullptr; }
    /// Whether the presentation that shows this level is still its presenter's current one.
    bool isShown() const;
    bool isNested() const;
    void resetRootView();

    const SchedulerPtr& scheduler() const noexcept { return scheduler_; }

    /// This level's own number, unique in the process.
    std::uint64_t number() const noexcept { return number_; }
    /// Told by the modifier that builds this level's screen: from now on the window reports when
    /// the presentation has gone, and a dismissal waits for that report.
    void noteOnScreen() noexcept { onScreen_ = true; }

    /// The dismissal callback of the sheet and the cover that showed the level numbered `level`:
    /// runs the completion of the dismissal that closed it, if one did.
    static void presentationDidDismiss(std::uint64_t level);
    static std::size_t pendingDismissCompletionCount();
    /// Drops completions whose presentation no window shows any more (a root level that was
    /// replaced without a view ever dismissing it): a later swipe must not run them.
    static void discardPendingDismissCompletions();

private:
    NavigationModel& innermost();
    /// Whether a presentation asked for after the `count`th `present` call is shown on this
    /// level or above it.
    bool showsPresentationAfter(std::uint64_t count) const;
    SchedulerPtr scheduler_;
    std::weak_ptr<NavigationModel> parent_;
    /// The number of the `present` call that made this level (0 for the root and for levels
    /// made otherwise).
    std::uint64_t presentedAs_ = 0;
    std::uint64_t number_ = 0;
    bool onScreen_ = false;
};

} // namespace hvk
