/*
 * Routes a request to share things to whichever presenter is installed, and builds the items such
 * a request carries. The factories tag an item with its kind and fill in just the fields that kind
 * uses. presentActivitySheet hands the whole request to the presenter and returns the function it
 * gives back; with none installed it completes the request itself.
 */
#include "shell/ActivitySheet.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace hvk {

namespace {

std::shared_ptr<ActivitySheetPresenter>& installedPresenter() {
    // Built on the first call and shared by the setter, the getter and presentActivitySheet.
    static std::shared_ptr<ActivitySheetPresenter> presenter;
    return presenter;
}

bool startsWith(const Data& bytes, std::string_view prefix) {
    // The size check comes first: std::equal reads as many bytes as the prefix has.
    return bytes.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

} // namespace

ActivityItem ActivityItem::data(Data bytes, std::optional<std::string> fileName,
                                std::optional<std::string> mimeType) {
    ActivityItem item;
    item.kind = Kind::data;
    item.bytes = std::move(bytes);
    item.fileName = std::move(fileName);
    item.mimeType = std::move(mimeType);
    return item;
}

ActivityItem ActivityItem::url(std::string address) {
    ActivityItem item;
    item.kind = Kind::url;
    item.value = std::move(address);
    return item;
}

ActivityItem ActivityItem::text(std::string text) {
    ActivityItem item;
    item.kind = Kind::text;
    item.value = std::move(text);
    return item;
}

std::pair<std::string, std::string> defaultFileNameAndType(const Data& bytes) {
    if (startsWith(bytes, "%PDF-"))
        return {"document.pdf", "application/pdf"};
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n"))
        return {"image.png", "image/png"};
    return {"shared-file", "application/octet-stream"};
}

void setActivitySheetPresenter(std::shared_ptr<ActivitySheetPresenter> presenter) {
    installedPresenter() = std::move(presenter);
}

std::shared_ptr<ActivitySheetPresenter> activitySheetPresenter() {
    return installedPresenter();
}

std::function<void()> presentActivitySheet(std::vector<ActivityItem> items,
                                           std::vector<std::string> applicationActivities,
                                           ActivityCompletion completion) {
    if (auto presenter = installedPresenter())
        return presenter->present(std::move(items), std::move(applicationActivities), std::move(completion));
    // The default result goes out before this call returns, so a completion must cope with running
    // inside it.
    if (completion)
        completion(ActivityResult{});
    return [] {};
}

} // namespace hvk
