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

/// Page coordinates and sizes: finite and within a screen many times over.
constexpr double maxCoordinate = 100000;
std::optional<double> coordinateField(const JSONValue& message, std::string_view key) {
    auto d = numberField(message, key);
    if (!d || std::fabs(*d) > maxCoordinate)
        return std::nullopt;
    return d;
}
std::optional<Point> pointField(const JSONValue& message, std::string_view x, std::string_view y) {
    auto px = coordinateField(message, x);
    auto py = coordinateField(message, y);
    if (!px || !py)
        return std::nullopt;
    return Point{*px, *py};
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

    static const std::string_view elementEvents[] = {
        "tap",         "edit",       "toggle",   "pick", "scroll",  "focus", "submit", "dismissed",
        "gesture-tap", "long-press", "pressing", "drag", "geometry"};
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
        } else if (*type == "gesture-tap") {
            auto at = pointField(message, "x", "y");
            auto count = unitsField(message, "count");
            if (!handlers->tapAt || !at || !count || *count < 1 || *count > 9)
                return drop("no tap gesture, or no location or count");
            handlers->tapAt(*at, static_cast<int>(*count));
        } else if (*type == "long-press") {
            if (!handlers->longPress)
                return drop("no long-press gesture");
            handlers->longPress();
        } else if (*type == "pressing") {
            auto value = boolField(message, "value");
            if (!handlers->pressing || !value)
                return drop("nothing shows pressing there, or no value");
            handlers->pressing(*value);
        } else if (*type == "drag") {
            auto* phase = stringField(message, "phase");
            auto at = pointField(message, "x", "y");
            auto start = pointField(message, "startX", "startY");
            bool hasVelocity = message["vx"] || message["vy"];
            auto velocity = hasVelocity ? pointField(message, "vx", "vy") : std::optional<Point>(Point{});
            if (!handlers->drag || !phase || (*phase != "changed" && *phase != "ended") || !at || !start ||
                !velocity)
                return drop("no drag gesture, or no phase, location, start or velocity");
            handlers->drag(DragReport{*phase == "ended", *at, *start, *velocity});
        } else if (*type == "geometry") {
            auto width = coordinateField(message, "width");
            auto height = coordinateField(message, "height");
            auto origin = pointField(message, "x", "y");
            if (!handlers->geometry || !width || !height || *width < 0 || *height < 0 || !origin)
                return drop("no geometry reader, or no size or position");
            handlers->geometry(GeometryReport{Size{*width, *height}, *origin});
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
