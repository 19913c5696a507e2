#pragma once
// The share sheets the device shows: each waits for the page's answer, offers its files as
// downloads from the served resources, and outlives a page that goes away (a page that connects
// later is shown it again). Main queue only.
#include "dispatch/Scheduler.h"
#include "shell/ActivitySheet.h"
#include "shell/ServedResources.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace hvk {
class JSONValue;
}

namespace hvk::shell {

class ShareSheetDesk {
public:
    /// Files stay downloadable this long after their sheet has closed: the download the last
    /// tap started may still be running.
    static constexpr std::chrono::seconds downloadGrace{60};

    /// `send` broadcasts a message to the open pages.
    ShareSheetDesk(ServedResources& resources, SchedulerPtr mainQueue, std::function<void(std::string)> send);
    ~ShareSheetDesk();

    /// The sheet's id.
    std::string present(std::vector<ActivityItem> items, ActivityCompletion completion,
                        std::vector<std::string> applicationActivities = {});
    /// Closes the sheet on the pages; its completion does not run.
    void withdraw(const std::string& sid);
    /// {"t":"share-answer","sid","completed","activity"}.
    void answered(const JSONValue& message);
    /// The messages of the sheets still waiting, for a page that has just connected.
    std::vector<std::string> waitingMessages() const;
    std::size_t waitingCount() const { return waiting_.size(); }

private:
    struct Waiting {
        std::string sid;
        std::string message;
        std::vector<ServedResources::Registration> files;
        std::size_t applicationActivities = 0;
        ActivityCompletion completion;
    };
    void retire(std::vector<ServedResources::Registration> files);

    ServedResources& resources_;
    SchedulerPtr mainQueue_;
    std::function<void(std::string)> send_;
    std::vector<Waiting> waiting_;
    std::uint64_t counter_ = 0;
};

} // namespace hvk::shell
