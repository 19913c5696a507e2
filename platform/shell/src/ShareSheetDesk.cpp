/*
 * Shows share sheets on the open pages and brings each page's answer back to the caller that
 * asked. present registers the files for download, broadcasts the sheet as JSON and keeps it in
 * `waiting_`, where waitingMessages finds it for pages that connect later. A sheet leaves that
 * list through answered, which runs its completion, or through withdraw, which does not. Either
 * way the pages are told to close it and retire keeps its files available for a while.
 */
#include "ShareSheetDesk.h"

#include "shell/DebugLog.h"
#include "ui/HtmlRenderer.h"
#include "json/JSONValue.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace hvk::shell {

namespace {

// Begins with a comma, so the object being built must already have a first member. The value is
// written as a JSON string.
void appendField(std::string& out, std::string_view key, std::string_view value) {
    out += ',';
    appendJsonString(out, key);
    out += ':';
    appendJsonString(out, value);
}

const char* kindName(ActivityItem::Kind kind) {
    switch (kind) {
    case ActivityItem::Kind::data:
        return "file";
    case ActivityItem::Kind::url:
        return "url";
    case ActivityItem::Kind::text:
        break;
    }
    return "text";
}

// "app:<n>" for one of the sheet's `count` application activities.
bool isApplicationActivity(const std::string& name, std::size_t count) {
    constexpr std::string_view prefix = "app:";
    // At least one and at most four digits, so `index` stays at 9999 or below and cannot overflow.
    // With three activities "app:2" is accepted and "app:3" is not.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 4 ||
        name.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::size_t index = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9')
            return false;
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    return index < count;
}

} // namespace

ShareSheetDesk::ShareSheetDesk(ServedResources& resources, SchedulerPtr mainQueue,
                               std::function<void(std::string)> send)
    : resources_(resources)
    , mainQueue_(std::move(mainQueue))
    , send_(std::move(send)) {}

ShareSheetDesk::~ShareSheetDesk() = default;

std::string ShareSheetDesk::present(std::vector<ActivityItem> items, ActivityCompletion completion,
                                    std::vector<std::string> applicationActivities) {
    Waiting sheet;
    // Only the number is kept; answered needs it to check the index in an "app:" name.
    sheet.applicationActivities = applicationActivities.size();
    sheet.sid = "s" + std::to_string(++counter_);
    sheet.completion = std::move(completion);
    std::string list = "[";
    for (auto& item : items) {
        std::string entry = "{\"kind\":";
        appendJsonString(entry, kindName(item.kind));
        if (item.kind == ActivityItem::Kind::data) {
            auto [defaultName, defaultType] = defaultFileNameAndType(item.bytes);
            const auto name = item.fileName && !item.fileName->empty() ? *item.fileName : defaultName;
            const auto type = item.mimeType && !item.mimeType->empty() ? *item.mimeType : defaultType;
            // Read before the bytes are moved into the resource on the next line.
            const auto size = item.bytes.size();
            auto registration = resources_.add(ServedResource{std::move(item.bytes), type, name});
            // Skips this item alone: its half-built entry is dropped and the sheet is still shown
            // with the others.
            if (!registration) {
                debugLog("share: a file too large for the served resources was left out");
                continue;
            }
            appendField(entry, "name", name);
            appendField(entry, "mime", type);
            appendField(entry, "href", registration.path());
            // Appended by hand because appendField would put the number in quotes.
            entry += ",\"size\":" + std::to_string(size);
            sheet.files.push_back(std::move(registration));
        } else {
            appendField(entry, "text", item.value);
        }
        entry += '}';
        // Asks whether the list holds more than its opening bracket, not whether this is the first
        // item, since earlier items may have been left out.
        if (list.size() > 1)
            list += ',';
        list += entry;
    }
    list += ']';
    sheet.message = "{\"t\":\"share-sheet\"";
    appendField(sheet.message, "sid", sheet.sid);
    sheet.message += ",\"items\":" + list + ",\"activities\":[";
    for (std::size_t i = 0; i < applicationActivities.size(); ++i) {
        if (i)
            sheet.message += ',';
        appendJsonString(sheet.message, applicationActivities[i]);
    }
    sheet.message += "]}";
    // Sent as a copy, because the sheet keeps the message for later pages.
    send_(sheet.message);
    auto sid = sheet.sid;
    waiting_.push_back(std::move(sheet));
    return sid;
}

// An unknown id, such as that of a sheet already answered, does nothing and sends nothing. Erasing
// the entry destroys its completion without running it.
void ShareSheetDesk::withdraw(const std::string& sid) {
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.sid == sid; });
    if (it == waiting_.end())
        return;
    std::string message = "{\"t\":\"share-close\"";
    appendField(message, "sid", sid);
    message += '}';
    send_(std::move(message));
    auto files = std::move(it->files);
    waiting_.erase(it);
    retire(std::move(files));
}

// The first answer removes the sheet, so a second one from another page finds nothing and the
// completion runs at most once.
void ShareSheetDesk::answered(const JSONValue& message) {
    auto* sidValue = message["sid"];
    auto* sid = sidValue ? sidValue->stringValue() : nullptr;
    auto it =
        sid ? std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.sid == *sid; })
            : waiting_.end();
    if (it == waiting_.end())
        return debugLog("dropped an answer to no waiting share sheet");
    ActivityResult result;
    auto* completed = message["completed"];
    result.completed = completed && completed->boolValue().value_or(false);
    auto* activity = message["activity"];
    auto* name = activity ? activity->stringValue() : nullptr;
    // Completion counts only together with an activity that the sheet offered. With "completed"
    // true but a missing or unknown name, the caller gets a result that is not completed and has
    // no activity type.
    if (result.completed && name &&
        (*name == "save" || *name == "copy" || isApplicationActivity(*name, it->applicationActivities)))
        result.activityType = *name;
    else
        result.completed = false;
    // Moved out before the erase, which destroys the entry and makes `it` invalid.
    auto completion = std::move(it->completion);
    auto files = std::move(it->files);
    waiting_.erase(it);
    retire(std::move(files));
    // Other pages showing the same sheet close it too.
    std::string close = "{\"t\":\"share-close\"";
    appendField(close, "sid", *sid);
    close += '}';
    send_(std::move(close));
    // Runs last, when the sheet is off the list and no iterator is in use, so the completion may
    // itself present or withdraw a sheet.
    if (completion)
        completion(result);
}

std::vector<std::string> ShareSheetDesk::waitingMessages() const {
    std::vector<std::string> messages;
    for (const auto& sheet : waiting_)
        messages.push_back(sheet.message);
    return messages;
}

// Takes over the registrations, whose destruction ends the downloads. Without a main queue they
// are destroyed as this returns, so the files go at once.
void ShareSheetDesk::retire(std::vector<ServedResources::Registration> files) {
    if (files.empty() || !mainQueue_)
        return;
    // The shared pointer makes the lambda copyable whatever the vector holds, and clearing the
    // vector frees the files when the timer fires, even if a copy of the lambda lives on.
    auto held = std::make_shared<std::vector<ServedResources::Registration>>(std::move(files));
    mainQueue_->schedule(std::chrono::duration_cast<Scheduler::Duration>(downloadGrace),
                         [held] { held->clear(); });
}

} // namespace hvk::shell
