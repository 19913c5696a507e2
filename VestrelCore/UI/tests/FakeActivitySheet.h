#pragma once
// A share-sheet presenter that records what the app asks for and lets the test finish or cancel
// each sheet; installed for the test's lifetime and removed after it.
#include "shell/ActivitySheet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk::fixtures {

class FakeActivitySheet final : public ActivitySheetPresenter {
public:
    struct Shown {
        std::vector<ActivityItem> items;
        std::vector<std::string> activities;
        ActivityCompletion completion;
        bool withdrawn = false;
        bool finished = false;
    };

    std::function<void()> present(std::vector<ActivityItem> items, std::vector<std::string> activities,
                                  ActivityCompletion completion) override {
        auto shown =
            std::make_shared<Shown>(Shown{std::move(items), std::move(activities), std::move(completion)});
        sheets.push_back(shown);
        return [shown] { shown->withdrawn = true; };
    }

    /// Ends the newest sheet still open as the user would: with an activity, or cancelled.
    void finish(std::optional<std::string> activity = "save") {
        for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) {
            auto& shown = **it;
            if (shown.finished || shown.withdrawn)
                continue;
            shown.finished = true;
            if (shown.completion)
                shown.completion(ActivityResult{activity, activity.has_value()});
            return;
        }
    }
    void cancel() { finish(std::nullopt); }

    std::size_t openCount() const {
        std::size_t open = 0;
        for (const auto& shown : sheets)
            open += !shown->finished && !shown->withdrawn;
        return open;
    }

    std::vector<std::shared_ptr<Shown>> sheets;
};

/// Installs a fake presenter for one test.
struct ActivitySheetScope {
    std::shared_ptr<FakeActivitySheet> sheet = std::make_shared<FakeActivitySheet>();
    ActivitySheetScope() { setActivitySheetPresenter(sheet); }
    ~ActivitySheetScope() { setActivitySheetPresenter(nullptr); }
    ActivitySheetScope(const ActivitySheetScope&) = delete;
    ActivitySheetScope& operator=(const ActivitySheetScope&) = delete;
};

} // namespace hvk::fixtures
