#pragma once
// The system share sheet as the app asks for it: a list of items (bytes, a link, a text) and one
// completion when the user has finished with the sheet, whether by sharing or by cancelling.
// The device installs the presenter; without one the sheet completes at once, not completed.
#include "foundation/Data.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct ActivityItem {
    enum class Kind { data, url, text };
    Kind kind = Kind::text;
    /// `data`: the bytes.
    Data bytes;
    /// `url`: the address; `text`: the text.
    std::string value;
    /// `data`: the file name and type offered; none: named and typed from the bytes.
    std::optional<std::string> fileName = std::nullopt;
    std::optional<std::string> mimeType = std::nullopt;

    static ActivityItem data(Data bytes, std::optional<std::string> fileName = std::nullopt,
                             std::optional<std::string> mimeType = std::nullopt);
    static ActivityItem url(std::string address);
    static ActivityItem text(std::string text);
};

struct ActivityResult {
    /// What the user chose: "save", "copy", or "app:<n>" for the n-th application activity;
    /// none when cancelled.
    std::optional<std::string> activityType;
    bool completed = false;
};

using ActivityCompletion = std::function<void(const ActivityResult&)>;

/// The file name and type bytes are offered under when the caller names none: a PDF is
/// "document.pdf", a PNG "image.png", anything else "shared-file" of type octet-stream.
std::pair<std::string, std::string> defaultFileNameAndType(const Data& bytes);

class ActivitySheetPresenter {
public:
    virtual ~ActivitySheetPresenter() = default;
    /// Shows the sheet with the system's activities for `items` and, after them, one per title of
    /// `applicationActivities`; `completion` runs once, on the main queue. Returns what withdraws
    /// it (then the completion runs no more).
    virtual std::function<void()> present(std::vector<ActivityItem> items,
                                          std::vector<std::string> applicationActivities,
                                          ActivityCompletion completion) = 0;
};

/// The process's presenter (main queue only); none removes it.
void setActivitySheetPresenter(std::shared_ptr<ActivitySheetPresenter> presenter);
std::shared_ptr<ActivitySheetPresenter> activitySheetPresenter();

/// Through the installed presenter; without one `completion` runs at once with nothing done.
std::function<void()> presentActivitySheet(std::vector<ActivityItem> items,
                                           std::vector<std::string> applicationActivities,
                                           ActivityCompletion completion);

} // namespace hvk
