#include "ui/EventDispatcher.h"

#include "ui/HtmlRenderer.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

namespace hvk {

namespace {
const std::string* stringField(const JSONValue& message, std::string_view key) {
    auto* v = message[key];
    return v ? v->stringValue() : nullptr;
}
std::optional<double> numberField(const JSONValue& message, std::string_view key) {
    auto* v = message[key];
    auto* text = v ? v->numberText() : nullptr;
    if (!text)
        return std::nullopt;
    double d = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), d);
    if (ec != std::errc() || end != text->data() + text->size() || !std::isfinite(d))
        return std::nullopt;
    return d;
}
std::optional<std::size_t> unitsField(const JSONValue& message, std::string_view key) {
    auto d = numberField(message, key);
    if (!d || *d < 0 || *d != std::floor(*d) || *d > 1e9)
        return std::nullopt;
    return static_cast<std::size_t>(*d);
}
std::optional<bool> boolField(const JSONValue& message, std::string_view key) {
    auto* v = message[key];
    return v ? v->boolValue() : std::nullopt;
}

std::string editResult(const std::string& id, std::uint64_t seq,
                       const std::optional<TextEditResult>& result) {
    std::string out = "{\"t\":\"edit-result\",\"id\":";
    appendJsonString(out, id);
    out += ",\"seq\":" + std::to_string(seq);
    if (result) {
        out += ",\"text\":";
        appendJsonString(out, result->text);
        out += ",\"caret\":" + std::to_string(result->caret);
    } else {
        out += ",\"refused\":true";
    }
    out += '}';
    return out;
}
} // namespace

std::string EventDispatcher::renderMessage() {
    std::string html = renderHtml(host_.tree());
    std::string out = "{\"t\":\"render\",\"rev\":" + std::to_string(++revision_) + ",\"html\":";
    appendJsonString(out, html);
    out += '}';
    return out;
}

std::vector<std::string> EventDispatcher::handle(std::string_view text) {
    JSONValue message;
    try {
        message = JSONDecoder().decode<JSONValue>(text);
    } catch (const std::exception& error) {
        uiDebug(std::string("dropped a message that is no JSON: ") + error.what());
        return {};
    }
    if (!message.objectValue()) {
        uiDebug("dropped a message that is no object");
        return {};
    }
    auto* type = stringField(message, "t");
    if (!type) {
        uiDebug("dropped a message without a type");
        return {};
    }
    if (*type == "hello")
        return {renderMessage()};

    static const std::string_view elementEvents[] = {"tap",    "edit",  "toggle",    "pick", "scroll",
                                                     "focus",  "submit", "dismissed", "page", "delete",
                                                     "move"};
    bool isElementEvent = false;
    for (auto e : elementEvents)
        isElementEvent = isElementEvent || *type == e;
    if (!isElementEvent)
        return {}; // other layers' messages (lifecycle, network ...) are not ours

    auto* id = stringField(message, "id");
    if (!id) {
        uiDebug("dropped " + *type + " without an element id");
        return {};
    }
    host_.tree();
    auto handlers = host_.handlers(*id);
    auto drop = [&](const std::string& why) {
        uiDebug("dropped " + *type + " for " + *id + ": " + why);
        return std::vector<std::string>{};
    };
    if (!handlers)
        return drop("no such element now");

    try {
        if (*type == "tap") {
            if (!handlers->tap)
                return drop("it does not answer taps");
            handlers->tap();
        } else if (*type == "toggle") {
            auto value = boolField(message, "value");
            if (!handlers->toggle || !value)
                return drop("no toggle or no value");
            handlers->toggle(*value);
        } else if (*type == "pick") {
            auto* value = stringField(message, "value");
            if (!handlers->pick || !value)
                return drop("no picker or no value");
            handlers->pick(*value);
        } else if (*type == "scroll") {
            auto top = numberField(message, "top");
            if (!handlers->scroll || !top)
                return drop("does not scroll or no offset");
            handlers->scroll(*top);
        } else if (*type == "focus") {
            auto focused = boolField(message, "focused");
            if (!focused)
                return drop("no focus value");
            if (handlers->focus)
                handlers->focus(*focused);
        } else if (*type == "submit") {
            if (handlers->submit)
                handlers->submit();
        } else if (*type == "dismissed") {
            if (!handlers->dismissed)
                return drop("nothing is closing there");
            handlers->dismissed();
        } else if (*type == "page") {
            auto index = unitsField(message, "index");
            if (!handlers->page || !index)
                return drop("no paged view or no page index");
            handlers->page(*index);
        } else if (*type == "delete") {
            if (!handlers->deleteRow)
                return drop("no row to delete");
            handlers->deleteRow();
        } else if (*type == "move") {
            auto to = unitsField(message, "to");
            if (!handlers->move || !to)
                return drop("no movable row or no destination");
            handlers->move(*to);
        } else if (*type == "edit") {
            auto seq = unitsField(message, "seq");
            auto start = unitsField(message, "start");
            auto end = unitsField(message, "end");
            auto* replacement = stringField(message, "replacement");
            auto pasted = boolField(message, "pasted").value_or(false);
            if (!seq)
                return drop("edit without a sequence number");
            if (!handlers->edit || !start || !end || !replacement) {
                uiDebug("refused edit " + std::to_string(*seq) + " for " + *id +
                        ": no text field or no range");
                return {editResult(*id, *seq, std::nullopt)};
            }
            return {editResult(*id, *seq, handlers->edit(TextEdit{*start, *end, *replacement, pasted}))};
        }
    } catch (const std::exception& error) {
        // A failing action must not take the device down with it.
        uiDebug("the " + *type + " handler of " + *id + " failed: " + error.what());
    }
    return {};
}

} // namespace hvk
