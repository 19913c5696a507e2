#pragma once
// `ViewHost`: renders a root view into an element tree and keeps it current. Changes of state
// and observed objects mark their views dirty and schedule one re-render on the scheduler
// (the main queue in the app), however many changes the turn made. Use from the main queue.
#include "dispatch/Scheduler.h"
#include "ui/View.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace hvk {

namespace detail {
class Runtime;
}

struct PresentedInfo {
    enum class Kind { sheet, fullScreenCover, alert, confirmationDialog } kind = Kind::sheet;
    std::string layerId; // the element id of its layer
    bool closing = false;
};

class ViewHost {
public:
    ViewHost(AnyView root, SchedulerPtr scheduler, EnvironmentValues environment = {});
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    /// The current tree (rendered first when nothing has been rendered yet).
    const Element& tree();
    /// Renders everything now, whether or not anything changed (views read plain variables
    /// again).
    void render();
    /// Renders now what changed since the last render (what a scheduled render does).
    void update();
    struct RenderStatistics {
        std::size_t reusedComposites = 0, builtComposites = 0;
        /// Records the runtime went through besides those built or reused in place: inside
        /// reused builds, and when it looked for those that left the tree.
        std::size_t visitedRecords = 0;
        /// Effects (onAppear, task, ...) the runtime went through besides those built in place:
        /// inside reused builds, and when it looked for those gone or covered.
        std::size_t visitedEffects = 0;
    };
    /// How much the last render reused.
    RenderStatistics lastRenderStatistics() const;
    bool renderPending() const;
    std::size_t renderCount() const;
    /// How often the body of a composite view of `type` ran since the host began (a build that
    /// reused the last body does not count): what a change really made a screen do.
    std::size_t bodyRuns(const std::type_info& type) const;
    /// How often a composite view of `type` was built since the host began, its last output
    /// reused or not: the rows a change made a render go through.
    std::size_t compositeBuilds(const std::type_info& type) const;

    /// Replaces the environment handed to the root (appearance, size, locale ...), re-renders.
    void setEnvironment(EnvironmentValues environment);
    /// Called after every render with the new tree.
    void onRender(std::function<void(const Element&)> listener);

    /// The handlers of the element `id` in the current tree; null when there is none.
    std::shared_ptr<ElementHandlers> handlers(std::string_view id) const;
    /// The element those handlers are on; null when there is none.
    const Element* elementWithHandlers(std::string_view id) const;
    /// The presentations and alerts shown now, lowest first.
    std::vector<PresentedInfo> presented() const;
    /// A closing presentation's transition ended: it goes, then its onDismiss runs.
    void completeDismissal(std::string_view layerId);

    const SchedulerPtr& scheduler() const;

private:
    std::shared_ptr<detail::Runtime> runtime_;
};

/// Where debug messages of the UI layer go (dropped events ...). Default: standard error
/// when HVK_DEBUG is set.
void setUiDebugSink(std::function<void(const std::string&)> sink);
/// What the default sink writes with HVK_DEBUG set: "[ui] <message>" as one line of the error output.
void writeUiDebugLine(const std::string& message);
void uiDebug(const std::string& message);

} // namespace hvk
