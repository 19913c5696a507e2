#include "ui/EventDispatcher.h"

#include "ElementPath.h"
#include "ui/FirstResponder.h"

#include "ui/HtmlRenderer.h"
#include "ui/InteractiveDismiss.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <utility>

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

// UTF-8 as UTF-16 units, the page's way of counting; a broken byte stands for one unit.
std::u16string utf16Units(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : lead >> 5 == 0x6  ? 2
                                   : lead >> 4 == 0xe  ? 3
                                   : lead >> 3 == 0x1e ? 4
                                                       : 1;
        if (length == 1 || i + length > text.size()) {
            out += static_cast<char16_t>(lead < 0x80 ? lead : 0xfffd);
            ++i;
            continue;
        }
        char32_t scalar = lead & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k)
            scalar = scalar << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        if (scalar >= 0x10000) {
            scalar -= 0x10000;
            out += static_cast<char16_t>(0xd800 + (scalar >> 10));
            out += static_cast<char16_t>(0xdc00 + (scalar & 0x3ff));
        } else {
            out += static_cast<char16_t>(scalar);
        }
        i += length;
    }
    return out;
}

// An edit the page made on `base` while the field held `current` (the app changed the text, say
// re-formatted it, and the page had not got that yet): its range moved onto `current`. What lies
// before or after the app's change keeps its place; an end inside it takes in the whole change,
// so a select-all-and-delete still deletes all.
std::pair<std::size_t, std::size_t> rebasedRange(const std::string& base, const std::string& current,
                                                 std::size_t start, std::size_t end) {
    const auto from = utf16Units(base), to = utf16Units(current);
    if (from == to || end > from.size())
        return {start, end};
    auto isHigh = [](char16_t c) { return c >= 0xd800 && c <= 0xdbff; };
    auto isLow = [](char16_t c) { return c >= 0xdc00 && c <= 0xdfff; };
    const std::size_t most = std::min(from.size(), to.size());
    std::size_t prefix = 0;
    while (prefix < most && from[prefix] == to[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < most - prefix && from[from.size() - 1 - suffix] == to[to.size() - 1 - suffix])
        ++suffix;
    if (prefix > 0 && isHigh(from[prefix - 1]))
        --prefix;
    if (suffix > 0 && isLow(from[from.size() - suffix]))
        --suffix;
    const std::size_t changedEnd = from.size() - suffix;
    auto moved = [&](std::size_t at, bool isEnd) {
        if (at == from.size()) // the end of the text stays its end
            return to.size();
        if (at <= prefix)
            return at;
        if (at >= changedEnd)
            return at - from.size() + to.size();
        return isEnd ? to.size() - suffix : prefix;
    };
    return {moved(start, false), moved(end, true)};
}

std::string controlValueMessage(const std::string& id, const std::string& value) {
    std::string out = "{\"t\":\"control-value\",\"id\":";
    appendJsonString(out, id);
    out += ",\"value\":";
    appendJsonString(out, value);
    out += '}';
    return out;
}

std::string refreshedMessage(const std::string& id) {
    std::string out = "{\"t\":\"refreshed\",\"id\":";
    appendJsonString(out, id);
    out += '}';
    return out;
}

// What the page waits for when `message` goes unhandled: without it a field's later edits, or
// the pull indicator, would wait for ever.
std::optional<std::string> refusalOf(const JSONValue& message) {
    auto* type = stringField(message, "t");
    auto* id = stringField(message, "id");
    if (!type || !id)
        return std::nullopt;
    if (*type == "edit") {
        auto seq = unitsField(message, "seq");
        return seq ? std::optional(editResult(*id, *seq, std::nullopt)) : std::nullopt;
    }
    if (*type == "refresh")
        return refreshedMessage(*id);
    return std::nullopt;
}

// One operation of a "patch" message (web/PROTOCOL.md).
void appendPatch(std::string& out, const HtmlPatch& patch) {
    using Kind = HtmlPatch::Kind;
    static constexpr const char* names[] = {"replace", "attrs", "remove", "insert", "move"};
    out += '{';
    if (patch.kind != Kind::replace) {
        out += "\"op\":\"";
        out += names[static_cast<int>(patch.kind)];
        out += "\",";
    }
    out += "\"k\":";
    appendJsonString(out, patch.id);
    if (patch.kind == Kind::insert || patch.kind == Kind::move) {
        out += ",\"in\":";
        appendJsonString(out, patch.parent);
        out += ",\"path\":[";
        for (std::size_t i = 0; i < patch.path.size(); ++i) {
            if (i)
                out += ',';
            out += std::to_string(patch.path[i]);
        }
        out += "],\"before\":";
        if (patch.before.empty())
            out += "null";
        else
            appendJsonString(out, patch.before);
    }
    if (patch.kind == Kind::attributes) {
        out += ",\"tag\":";
        appendJsonString(out, patch.html);
    } else if (patch.kind == Kind::replace || patch.kind == Kind::insert) {
        out += ",\"html\":";
        appendJsonString(out, patch.html);
    }
    out += '}';
}

/// The rules of `frame`'s sheet from `from` on: `"styles":{"sheet":G,"from":N,"rules":[...]}`.
void appendStyles(std::string& out, const HtmlFrame& frame, std::size_t from) {
    out += "\"styles\":{\"sheet\":";
    out += std::to_string(frame.styles ? frame.styles->generation : 0);
    out += ",\"from\":";
    out += std::to_string(from);
    out += ",\"rules\":[";
    for (std::size_t i = from; frame.styles && i < frame.styleCount; ++i) {
        if (i > from)
            out += ',';
        appendJsonString(out, frame.styles->rules[i]);
    }
    out += "]},";
}

const Element* layerWithId(const Element& root, const std::string& id) {
    for (const auto& layer : root.children)
        if (layer.kind == ElementKind::layer && layer.id == id)
            return &layer;
    return nullptr;
}

/// Reports the page sends of what it shows, as against what the user does.
bool isReport(std::string_view type) {
    return type == "dismissed" || type == "geometry" || type == "scroll" || type == "focus";
}
} // namespace

struct EventDispatcher::Frames {
    std::optional<HtmlFrame> current, previous;
    // The buffers of the last frame let go, for the next one to draw into.
    HtmlFrame spare;
    std::size_t renderCount = 0;
    std::uint64_t revision = 0;
    // The number of the last focus report the page sent that was handled, and that number as it
    // was when the current frame was drawn: the page holds a focus the user gave against every
    // frame drawn before the app heard of it.
    std::uint64_t focusHeard = 0, currentFocusHeard = 0;
    std::optional<std::optional<std::string>> patch;
    // Controls picked since the last corrections, with the value the page showed.
    std::vector<std::pair<std::string, std::string>> picks;
};

EventDispatcher::EventDispatcher(ViewHost& host)
    : host_(host)
    , frames_(std::make_unique<Frames>()) {}

EventDispatcher::~EventDispatcher() = default;

std::uint64_t EventDispatcher::revision() {
    auto& f = *frames_;
    const auto& tree = host_.tree();
    if (f.current && host_.renderCount() == f.renderCount)
        return f.revision;
    f.renderCount = host_.renderCount();
    auto next = f.current ? renderNextFrame(tree, *f.current, &f.spare) : renderFrame(tree);
    // A render that changed nothing the page shows is no new frame. The new one stands in for the
    // one shown all the same: it holds the kept entries that it took from it.
    if (f.current && !f.current->nodes.empty() && !next.nodes.empty() &&
        f.current->nodes.front().subtree == next.nodes.front().subtree && f.current->html == next.html) {
        keepBuffers(*f.current, f.spare);
        f.current = std::move(next);
        return f.revision;
    }
    // The frame before the previous one is no longer needed. Freeing it (the elements it kept)
    // takes milliseconds on a long list: that goes after this turn of the main queue, once the
    // patch of the new frame is out. Its buffers make the next frame.
    if (f.previous) {
        keepBuffers(*f.previous, f.spare);
        if (host_.scheduler())
            host_.scheduler()->schedule([old = std::make_shared<HtmlFrame>(std::move(*f.previous))] {});
    }
    f.previous = std::move(f.current);
    f.current = std::move(next);
    // A tree that waits to render again shows the app as it was before what it heard since.
    if (!host_.renderPending())
        f.currentFocusHeard = f.focusHeard;
    ++f.revision;
    f.patch.reset();
    return f.revision;
}

std::optional<std::string> EventDispatcher::refusal(std::string_view text) {
    // Cheap first: a flood of other events is not decoded.
    if (text.find("edit") == std::string_view::npos && text.find("refresh") == std::string_view::npos)
        return std::nullopt;
    try {
        auto message = JSONDecoder().decode<JSONValue>(text);
        return message.objectValue() ? refusalOf(message) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void EventDispatcher::startSheetAfresh() {
    auto& f = *frames_;
    revision();
    // Rules that looks no longer on the screen left behind would go with the whole screen.
    if (!f.current || namesAllItsRules(*f.current))
        return;
    f.current = renderFrame(host_.tree());
    if (!host_.renderPending())
        f.currentFocusHeard = f.focusHeard;
    f.previous.reset();
    ++f.revision;
    f.patch.reset();
}

// Made anew for each page that needs the whole screen (a page that opens, or one too far behind
// for a patch), and not kept: it is the frame's markup once more, and a long list's is megabytes.
std::string EventDispatcher::renderMessage() {
    auto& f = *frames_;
    auto rev = revision();
    std::string out = "{\"t\":\"render\",\"rev\":" + std::to_string(rev) +
                      ",\"focusHeard\":" + std::to_string(f.currentFocusHeard) + ',';
    appendStyles(out, *f.current, 0);
    out += "\"html\":";
    appendJsonString(out, f.current->html);
    out += '}';
    return out;
}

std::optional<std::string> EventDispatcher::patchMessage() {
    auto& f = *frames_;
    auto rev = revision();
    if (!f.patch) {
        auto patches = f.previous ? diffFrames(*f.previous, *f.current) : std::nullopt;
        if (!patches) {
            f.patch.emplace(std::nullopt);
        } else {
            std::string out = "{\"t\":\"patch\",\"rev\":" + std::to_string(rev) +
                              ",\"base\":" + std::to_string(rev - 1) +
                              ",\"focusHeard\":" + std::to_string(f.currentFocusHeard) + ',';
            appendStyles(out, *f.current, f.previous->styleCount);
            out += "\"ops\":[";
            for (std::size_t i = 0; i < patches->size(); ++i) {
                if (i)
                    out += ',';
                appendPatch(out, (*patches)[i]);
            }
            out += "]}";
            f.patch.emplace(std::move(out));
        }
        // The frame before has made the one patch it is kept for: its buffers make the next frame,
        // and the rest of it goes after this turn, so that a long list's screen is not held twice
        // until the next frame.
        if (f.previous) {
            keepBuffers(*f.previous, f.spare);
            if (host_.scheduler())
                host_.scheduler()->schedule([old = std::make_shared<HtmlFrame>(std::move(*f.previous))] {});
            f.previous.reset();
        }
    }
    return *f.patch;
}

std::vector<std::string> EventDispatcher::controlCorrections() {
    auto picks = std::exchange(frames_->picks, {});
    std::vector<std::string> out;
    if (picks.empty())
        return out;
    host_.tree(); // rendered once at least: the controls are looked up in what it shows
    for (std::size_t i = 0; i < picks.size(); ++i) {
        const std::string& id = picks[i].first;
        const std::string& picked = picks[i].second;
        // Only the last pick of a control counts: the page shows that one.
        const bool later = std::any_of(picks.begin() + static_cast<std::ptrdiff_t>(i) + 1, picks.end(),
                                       [&id](const auto& pick) { return pick.first == id; });
        if (later)
            continue;
        if (auto* control = host_.elementWithHandlers(id); control && control->extras().value != picked)
            out.push_back(controlValueMessage(id, control->extras().value));
    }
    return out;
}

bool EventDispatcher::isElementEvent(std::string_view type) {
    static constexpr std::string_view types[] = {
        "tap",       "edit",    "toggle",  "pick",        "scroll",     "focus",    "submit",
        "dismissed", "refresh", "dismiss", "gesture-tap", "long-press", "pressing", "drag",
        "geometry",  "link",    "page",    "delete",      "move",       "slide"};
    for (auto t : types)
        if (t == type)
            return true;
    return false;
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
    if (*type == "hello" || *type == "resync") {
        startSheetAfresh();
        return {renderMessage()};
    }

    if (!isElementEvent(*type))
        return {}; // other layers' messages (lifecycle, network ...) are not ours

    // Heard also when it changes nothing here (its field is gone): the page stops holding it.
    if (*type == "focus")
        if (auto heard = unitsField(message, "n"))
            frames_->focusHeard = std::max<std::uint64_t>(frames_->focusHeard, *heard);

    auto* id = stringField(message, "id");
    if (!id) {
        uiDebug("dropped " + *type + " without an element id");
        return {};
    }
    // The event goes to the screen as the app's state has it now: events handled before it may
    // have changed that state with its render still to come (a field focused again brings back
    // the clear button a tap is on its way to).
    if (host_.renderPending())
        host_.update();
    host_.tree();
    // Looked up once: the checks below and the event's handlers are the same element's.
    const Element* target = host_.elementWithHandlers(*id);
    auto handlers = target ? target->handlers : nullptr;
    auto drop = [&](const std::string& why) {
        uiDebug("dropped " + *type + " for " + *id + ": " + why);
        auto answer = refusalOf(message);
        return answer ? std::vector<std::string>{std::move(*answer)} : std::vector<std::string>{};
    };
    if (!handlers)
        return drop("no such element now");
    if (!isReport(*type) && detail::isOnClosingLayer(host_.tree(), *id))
        return drop("its screen is closing");
    // The page names what it showed under the id: an element that has taken the id since (one
    // inserted before it while the tap was on its way) is not what the user tapped.
    if (auto* shown = stringField(message, "testid"))
        if (target->accessibilityIdentifier != *shown)
            return drop("it is no longer " + shown->substr(0, 80));

    try {
        if (*type == "tap") {
            auto tap = handlers->tap;
            if (!tap) {
                // A label that answers something else: the tap is the control's around it (the walk
                // only then, as a row tap on a long list is the common case).
                const auto* around = detail::nearestAnswering(
                    host_.tree(), *id, [](const ElementHandlers& h) { return bool(h.tap); });
                if (!around)
                    return drop("it does not answer taps");
                // The page sees only the element it names as disabled, not a control around it.
                if (!around->enabled)
                    return drop("the control around it is disabled");
                tap = around->handlers->tap;
            }
            tap();
        } else if (*type == "toggle") {
            auto value = boolField(message, "value");
            if (!handlers->toggle || !value)
                return drop("no toggle or no value");
            handlers->toggle(*value);
        } else if (*type == "slide") {
            auto value = numberField(message, "value");
            if (!handlers->slide || !value)
                return drop("no slider or no value");
            handlers->slide(*value);
        } else if (*type == "pick") {
            auto* value = stringField(message, "value");
            if (!handlers->pick || !value)
                return drop("no picker or no value");
            frames_->picks.emplace_back(*id, *value);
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
            if (handlers->focus) {
                noteFocusChange(*id, handlers->focus, *focused);
                handlers->focus(*focused);
            }
        } else if (*type == "submit") {
            if (handlers->submit)
                handlers->submit();
        } else if (*type == "dismissed") {
            if (!handlers->dismissed)
                return drop("nothing is closing there");
            handlers->dismissed();
        } else if (*type == "refresh") {
            if (!handlers->refresh)
                return drop("it is not refreshable");
            handlers->refresh();
            return {refreshedMessage(*id)};
        } else if (*type == "dismiss") {
            auto* layer = layerWithId(host_.tree(), *id);
            if (!handlers->dismiss || !layer || !allowsInteractiveDismiss(*layer))
                return drop("it cannot be swiped away");
            handlers->dismiss();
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
            // The safe-area insets are optional (zero when absent); a bad one drops the report.
            EdgeInsets insets;
            for (auto [key, edge] :
                 {std::pair{"safeTop", &insets.top}, std::pair{"safeBottom", &insets.bottom},
                  std::pair{"safeLeading", &insets.leading}, std::pair{"safeTrailing", &insets.trailing}}) {
                if (!message[key])
                    continue;
                auto inset = coordinateField(message, key);
                if (!inset || *inset < 0)
                    return drop("a safe-area inset that is no length");
                *edge = *inset;
            }
            handlers->geometry(GeometryReport{Size{*width, *height}, *origin, insets});
        } else if (*type == "link") {
            auto index = unitsField(message, "index");
            if (!handlers->openLink || !index)
                return drop("no links there or no link index");
            handlers->openLink(*index);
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
            auto autocorrection = boolField(message, "autocorrection").value_or(false);
            if (!seq)
                return drop("edit without a sequence number");
            if (!handlers->edit || !start || !end || !replacement) {
                uiDebug("refused edit " + std::to_string(*seq) + " for " + *id +
                        ": no text field or no range");
                return {editResult(*id, *seq, std::nullopt)};
            }
            // The text the page made the edit on: where the app has changed it since, the range
            // is moved onto the text the field holds now.
            auto range = std::pair(*start, *end);
            if (auto* base = stringField(message, "base"))
                range = rebasedRange(*base, target->extras().value, *start, *end);
            return {editResult(
                *id, *seq,
                handlers->edit(TextEdit{range.first, range.second, *replacement, pasted, autocorrection}))};
        }
    } catch (const std::exception& error) {
        // A failing action must not take the device down with it.
        uiDebug("the " + *type + " handler of " + *id + " failed: " + error.what());
        auto answer = refusalOf(message);
        return answer ? std::vector<std::string>{std::move(*answer)} : std::vector<std::string>{};
    }
    return {};
}

} // namespace hvk
