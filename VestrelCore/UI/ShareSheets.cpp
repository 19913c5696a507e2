/*
 * Opens the device's share sheet from a clear view placed in the app's own sheet. ShareSheetView
 * and ActivityView both go through bridge(), which keeps one controller per view, presents when
 * the view appears and withdraws when it disappears. A flag shared by the controller and the
 * result callback records whether the sheet is open, so whichever of result and withdrawal comes
 * second does nothing. On a result, a chosen app activity runs first, then the callback that
 * closes the caller's sheet.
 */
#include "VestrelCore/UI/ShareSheets.h"

#include "pdf/PDFDocument.h"
#include "shell/ActivitySheet.h"
#include "shell/DebugLog.h"
#include "ui/SheetDetents.h"
#include "ui/Views.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

namespace hvk {

namespace {

// A shared file larger than a document the app would show is not read for sharing either.
constexpr std::uintmax_t largestSharedFile = PDFLimits{}.maxBytes;

std::optional<Data> sharedFileContents(const URL& url) {
    std::error_code error;
    const auto size = std::filesystem::file_size(url.path(), error);
    // The size is checked before the buffer is allocated, and a file that can't be measured ends
    // here instead of throwing.
    if (error || size > largestSharedFile)
        return std::nullopt;
    std::ifstream file(url.path(), std::ios::binary);
    Data bytes(static_cast<std::size_t>(size));
    // Fails when the file did not open or has become shorter than the measured size; an empty file
    // that opens gives empty data.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

ActivityItem deviceItem(const ActivityItemValue& value) {
    if (auto* bytes = std::get_if<Data>(&value))
        return ActivityItem::data(*bytes);
    if (auto* url = std::get_if<URL>(&value)) {
        // A file URL shares the file itself, under its own name.
        if (url->isFileURL()) {
            if (auto contents = sharedFileContents(*url)) {
                auto name = std::filesystem::path(url->path()).filename().string();
                return ActivityItem::data(std::move(*contents),
                                          name.empty() ? std::nullopt : std::optional(name));
            }
            debugLog("share: the shared file cannot be read; its address is offered instead");
        }
        return ActivityItem::url(url->absoluteString());
    }
    // std::get throws for any alternative but the string, so a new kind of item needs its own
    // branch above.
    return ActivityItem::text(std::get<std::string>(value));
}

/// The share sheet of one bridge view: shown once, when the view first appears, with the items
/// it had then; taken away when the view goes.
class ActivityController : public ObservableObject {
public:
    // Covers a controller that goes without onDisappear having run; a second withdrawal finds the
    // flag off and does nothing.
    ~ActivityController() { withdraw(); }

    void present(const std::vector<ActivityItemValue>& items,
                 const std::optional<std::vector<UIActivity>>& activities, std::function<void()> finished) {
        // withdraw() does not reset this, so a view that appears again opens no second sheet.
        if (presented_)
            return;
        presented_ = true;
        std::vector<ActivityItem> deviceItems;
        for (const auto& item : items)
            deviceItems.push_back(deviceItem(item));
        // Titles keep the order of the activities, as the result names an activity by its index.
        std::vector<std::string> titles;
        auto own = activities.value_or(std::vector<UIActivity>{});
        for (const auto& activity : own)
            titles.push_back(activity.activityTitle);
        // The callback owns the flag and the controller holds it weakly. The callback does not
        // refer to the controller, so it can still run after the controller is gone.
        auto open = std::make_shared<bool>(true);
        open_ = open;
        withdraw_ = presentActivitySheet(
            std::move(deviceItems), std::move(titles),
            [open, items, own, finished = std::move(finished)](const ActivityResult& result) {
                // After a withdrawal a late result runs neither an activity nor the finished
                // callback.
                if (!*open)
                    return;
                *open = false;
                if (result.activityType && result.activityType->rfind("app:", 0) == 0) {
                    const auto& type = *result.activityType;
                    std::size_t index = 0;
                    // Parsing starts after the four characters of the prefix and must use up the
                    // rest: "app:1" runs own[1], while "app:", "app:1x" or an index past the list
                    // runs none and still reaches the finished callback.
                    const auto [end, failed] =
                        std::from_chars(type.data() + 4, type.data() + type.size(), index);
                    if (failed == std::errc() && end == type.data() + type.size() && index < own.size() &&
                        own[index].perform)
                        own[index].perform(items);
                }
                if (finished)
                    finished();
            });
        // The result may arrive before presentActivitySheet returns; the function just stored then
        // belongs to a finished sheet and is dropped.
        if (!*open)
            withdraw_ = nullptr;
    }

    void withdraw() {
        if (auto open = open_.lock(); open && *open) {
            *open = false;
            if (withdraw_)
                withdraw_();
        }
        withdraw_ = nullptr;
    }

private:
    bool presented_ = false;
    std::weak_ptr<bool> open_;
    std::function<void()> withdraw_;
};

AnyView bridge(ViewContext& cx, const std::vector<ActivityItemValue>& items,
               const std::optional<std::vector<UIActivity>>& activities, std::function<void()> finished) {
    // Kept as view state, so that rebuilding the view finds the same controller; a new one each
    // time would forget that the sheet was already shown.
    auto controller = cx.stateObject([] { return std::make_shared<ActivityController>(); });
    // The device draws the share sheet above the app; the sheet that holds this view stays quiet.
    return AnyView(Color::clear)
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
        .onAppear(
            [controller, items, activities, finished] { controller->present(items, activities, finished); })
        .onDisappear([controller] { controller->withdraw(); })
        .accessibilityIdentifier("share_sheet");
}

} // namespace

AnyView ActivityView::body(ViewContext& cx) const {
    // The caller's sheet for an item closes when the share sheet has finished.
    auto dismiss = cx.dismiss();
    return bridge(cx, activityItems, applicationActivities, [dismiss] { dismiss(); });
}

AnyView ShareSheetView::body(ViewContext& cx) const {
    // Finished, cancelled or failed alike: the caller's flag goes off.
    return bridge(cx, activityItems, applicationActivities,
                  [presented = presented] { presented.set(false); });
}

AnyView documentShareIcon() {
    return Image::system("square.and.arrow.up").resizable().aspectRatio(ContentMode::fit).frame(25, 25);
}

AnyView ShareSheetModifier::body(const AnyView& content, ViewContext& cx) const {
    auto& isPresented = cx.state<bool>(false);
    auto items = activityItems;
    // One flag links the parts: the button sets it, the sheet follows it, and ShareSheetView
    // clears it when sharing ends.
    auto flag = isPresented.binding();
    auto button = Button([flag] { flag.set(true); }, Image::system("square.and.arrow.up"))
                      .accessibilityIdentifier("share_button");
    return content.toolbar({ToolbarItemAt(ToolbarPlacement::automatic, button)}).sheet(flag, [flag, items] {
        // The empty list acts like no list, since present() replaces a missing one with an empty
        // one.
        return AnyView(ShareSheetView{flag, items, std::vector<UIActivity>{}});
    });
}

// Adds no button: the caller's binding opens the sheet, and the end of sharing sets that same
// binding to false.
AnyView MediumDetentsShareSheetModifier::body(const AnyView& content) const {
    auto flag = isPresented;
    auto items = activityItems;
    return content.sheet(flag, [flag, items] {
        return AnyView(ShareSheetView{flag, items, std::vector<UIActivity>{}})
            .presentationDetents({PresentationDetent::medium()});
    });
}

AnyView shareSheet(const AnyView& view, ActivityItemValue item) {
    return view.modifier(ShareSheetModifier{{std::move(item)}});
}

AnyView mediumDetentsShareSheet(const AnyView& view, Binding<bool> isPresented,
                                std::vector<ActivityItemValue> activityItems) {
    return view.modifier(MediumDetentsShareSheetModifier{std::move(isPresented), std::move(activityItems)});
}

} // namespace hvk
