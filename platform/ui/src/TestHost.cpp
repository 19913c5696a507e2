#include "ui/TestHost.h"
#include "ui/FirstResponder.h"
#include "ui/HiddenOnPage.h"

#include "ElementPath.h"

#include "ui/InteractiveDismiss.h"

#include <algorithm>
#include <functional>

namespace hvk {

ElementQuery byText(std::string text) {
    return {"text \"" + text + "\"", [text](const Element& e) { return !e.text.empty() && e.text == text; }};
}
ElementQuery byTextContaining(std::string part) {
    return {"text containing \"" + part + "\"",
            [part](const Element& e) { return e.text.find(part) != std::string::npos; }};
}
ElementQuery byIdentifier(std::string identifier) {
    return {"identifier " + identifier,
            [identifier](const Element& e) { return e.accessibilityIdentifier == identifier; }};
}
ElementQuery byLabel(std::string label) {
    return {"accessibility label \"" + label + "\"",
            [label](const Element& e) { return e.accessibilityLabel == label; }};
}
ElementQuery byKind(ElementKind kind) {
    return {std::string("kind ") + name(kind), [kind](const Element& e) { return e.kind == kind; }};
}
ElementQuery operator&&(ElementQuery a, ElementQuery b) {
    return {a.description + " and " + b.description,
            [a, b](const Element& e) { return a.matches(e) && b.matches(e); }};
}

const Element* firstElement(const Element& root, const std::function<bool(const Element&)>& matches) {
    if (matches(root))
        return &root;
    for (const auto* group : {&root.children, &root.backgrounds, &root.overlays})
        for (const auto& child : *group)
            if (const auto* found = firstElement(child, matches))
                return found;
    return nullptr;
}

namespace {
void collect(const Element& e, const ElementQuery& q, std::vector<const Element*>& out) {
    // Kept on the page for later, not shown: nothing inside it can be seen or used.
    if (isHiddenOnPage(e))
        return;
    if (q.matches(e))
        out.push_back(&e);
    for (const auto& c : e.backgrounds)
        collect(c, q, out);
    for (const auto& c : e.children)
        collect(c, q, out);
    for (const auto& c : e.overlays)
        collect(c, q, out);
}
} // namespace

TestHost::TestHost(AnyView root, EnvironmentValues environment)
    : scheduler_(std::make_shared<TestScheduler>())
    , host_(std::move(root), scheduler_,
            environment.with<ScrollRequestSinkKey>(
                [requests = std::weak_ptr<std::vector<ScrollRequest>>(scrollRequests_)](const ScrollRequest& r) {
                    if (auto list = requests.lock())
                        list->push_back(r);
                })) {
    host_.tree();
    runUntilIdle();
}

const Element& TestHost::tree() {
    runUntilIdle();
    return host_.tree();
}

std::string TestHost::dump() {
    return hvk::dump(tree());
}

std::vector<ElementRef> TestHost::findAll(const ElementQuery& query) {
    std::vector<const Element*> found;
    const auto& root = tree();
    // Only what the user can see: the topmost layers hide nothing, so search them all.
    collect(root, query, found);
    std::vector<ElementRef> refs;
    for (auto* e : found)
        refs.emplace_back(*this, e->id);
    return refs;
}

std::optional<ElementRef> TestHost::findIfAny(const ElementQuery& query) {
    auto all = findAll(query);
    if (all.empty())
        return std::nullopt;
    return all.front();
}

ElementRef TestHost::find(const ElementQuery& query) {
    auto all = findAll(query);
    if (all.empty())
        fail("no element with " + query.description);
    if (all.size() > 1)
        fail(std::to_string(all.size()) + " elements with " + query.description +
             "; use findAll or narrow it");
    return all.front();
}

const Element* TestHost::elementWithId(const std::string& id) {
    return detail::elementWithId(tree(), id);
}

void TestHost::fail(const std::string& what) {
    throw UiTestFailure(what + "\nin the tree:\n" + hvk::dump(host_.tree()));
}

ElementRef TestHost::lastScrollTarget() {
    tree();
    if (scrollRequests_->empty())
        fail("no scroll was asked for");
    const auto& request = scrollRequests_->back();
    auto id = request.elementId ? request.elementId() : std::nullopt;
    if (!id)
        fail("the last scroll aims at " + request.target + ", which no view inside the reader has as its id");
    return ElementRef(*this, *id);
}

std::vector<PresentedInfo> TestHost::presented() {
    tree();
    return host_.presented();
}

void TestHost::completeDismissals() {
    for (int round = 0; round < 16; ++round) {
        tree();
        bool any = false;
        for (const auto& p : host_.presented())
            if (p.closing) {
                host_.completeDismissal(p.layerId);
                any = true;
                break;
            }
        runUntilIdle();
        if (!any)
            return;
    }
}

void TestHost::dismissTop() {
    auto shown = presented();
    const PresentedInfo* top = nullptr;
    for (const auto& p : shown)
        if (!p.closing)
            top = &p;
    if (!top)
        fail("dismissTop: nothing is presented");
    const Element* layer = elementWithId(top->layerId);
    if (top->kind == PresentedInfo::Kind::alert || top->kind == PresentedInfo::Kind::confirmationDialog) {
        // An alert goes with its cancel button, or the last one.
        const Element* alert = layer && !layer->children.empty() ? &layer->children.front() : nullptr;
        if (!alert || alert->children.empty())
            fail("dismissTop: the alert has no buttons");
        const Element* choice = &alert->children.back();
        for (const auto& b : alert->children)
            if (auto* role = b.attribute("role"); role && *role == "cancel")
                choice = &b;
        ElementRef(*this, choice->id).tap();
        return;
    }
    // The swipe: the same as the content's dismiss action, through the presenter's binding.
    if (!layer || !allowsInteractiveDismiss(*layer))
        fail("dismissTop: the presentation cannot be swiped away");
    auto dismiss = layer->handlers->dismiss;
    auto frame = renderCount();
    dismiss();
    settle(frame);
    if (completeDismissalsAtOnce)
        completeDismissals();
}

void TestHost::goBack() {
    const auto& root = tree();
    // The innermost stack of the topmost layer that is not closing.
    const Element* layer = nullptr;
    for (const auto& l : root.children)
        if (!l.attribute("closing") &&
            !(l.attribute("presentation") && (*l.attribute("presentation") == "alert")))
            layer = &l;
    std::function<const Element*(const Element&)> deepest = [&](const Element& e) -> const Element* {
        const Element* found = e.kind == ElementKind::navigationStack ? &e : nullptr;
        const auto& kids = e.kind == ElementKind::navigationStack && !e.children.empty()
                               ? e.children.back().children
                               : e.children;
        for (const auto& c : kids)
            if (auto* d = deepest(c))
                found = d;
        return found;
    };
    const Element* stack = layer ? deepest(*layer) : nullptr;
    if (!stack || stack->children.size() < 2 || !stack->children.back().handlers)
        fail("goBack: no pushed screen to go back from");
    auto back = stack->children.back().handlers->back;
    auto frame = renderCount();
    back();
    settle(frame);
}

void TestHost::runUntilIdle() {
    for (int i = 0; i < 100 && scheduler_->pendingCount() > 0; ++i) {
        auto before = scheduler_->pendingCount();
        scheduler_->advance();
        if (scheduler_->pendingCount() >= before && before > 0) {
            // Only later work remains (timers); virtual time does not move by itself.
            break;
        }
    }
    if (completeDismissalsAtOnce)
        for (const auto& p : host_.presented())
            if (p.closing) {
                host_.completeDismissal(p.layerId);
                scheduler_->advance();
                return runUntilIdle();
            }
}

void TestHost::settle(std::size_t renderCountBefore) {
    // Only what the runtime scheduled renders: a screen whose model changed without telling
    // anyone must keep showing the old state here, as it would on the device.
    (void)renderCountBefore;
    runUntilIdle();
}

void TestHost::advance(std::chrono::nanoseconds by) {
    scheduler_->advance(by);
    runUntilIdle();
}

const Element& ElementRef::element() const {
    auto* e = host_->elementWithId(id_);
    if (!e)
        host_->fail("element " + id_ + " is gone");
    return *e;
}

std::string ElementRef::text() const {
    const auto& e = element();
    return e.text.empty() ? e.allText() : e.text;
}
std::string ElementRef::value() const {
    return element().extras().value;
}
bool ElementRef::isOn() const {
    return element().isOn;
}
bool ElementRef::isEnabled() const {
    return element().enabled;
}
bool ElementRef::isHidden() const {
    return element().hidden;
}
std::optional<Font> ElementRef::font() const {
    return element().font;
}
std::optional<Color> ElementRef::foregroundColor() const {
    return element().foreground;
}
std::string ElementRef::accessibilityLabel() const {
    return element().accessibilityLabel;
}

ElementRef ElementRef::interactiveAncestor() const {
    std::vector<const Element*> path;
    if (!detail::pathTo(host_->tree(), id_, path))
        host_->fail("element " + id_ + " is gone");
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        if ((*it)->handlers)
            return ElementRef(*host_, (*it)->id);
    host_->fail("element " + id_ + " has nothing to tap on it or around it");
}

bool ElementRef::isShownInCapitals() const {
    std::vector<const Element*> path;
    if (!detail::pathTo(host_->tree(), id_, path))
        host_->fail("element " + id_ + " is gone");
    // As the page's style sheet: a header is upper-cased, an element that keeps the text case
    // shows itself and what it holds as written.
    bool capitals = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0 && path[i - 1]->kind == ElementKind::section) {
            const auto& headers = path[i - 1]->backgrounds.items();
            if (std::any_of(headers.begin(), headers.end(), [&](const Element& h) { return &h == path[i]; }))
                capitals = true;
        }
        if (path[i]->attribute("textCase"))
            capitals = false;
    }
    return capitals;
}

// The page's input stops at a closing screen (the event dispatcher drops it), so a test's does too.
void ElementRef::refuseOnClosingLayer(const char* action) const {
    if (detail::isOnClosingLayer(host_->tree(), id_))
        host_->fail(std::string(action) + ": element " + id_ + " is on a screen that is closing");
}

ElementHandlers& ElementRef::handlers(const char* action) const {
    const auto& e = element();
    refuseOnClosingLayer(action);
    if (!e.handlers) {
        if (!e.enabled)
            host_->fail(std::string(action) + ": element " + id_ + " is disabled");
        // A text inside a button: act on the button.
        return interactiveAncestor().handlers(action);
    }
    if (!e.enabled)
        host_->fail(std::string(action) + ": element " + id_ + " is disabled");
    return *e.handlers;
}

void ElementRef::tap() const {
    if (!element().enabled)
        host_->fail("tap: element " + id_ + " is disabled");
    auto action = handlersWith("tap", [](const ElementHandlers& h) { return bool(h.tap); }).tap;
    auto frame = host_->renderCount();
    action();
    host_->settle(frame);
}

std::optional<TextEditResult> ElementRef::edit(std::size_t start, std::size_t end,
                                               const std::string& replacement, bool pasted) const {
    auto& h = handlers("edit");
    if (!h.edit)
        host_->fail("edit: element " + id_ + " is no text field");
    auto action = h.edit;
    auto frame = host_->renderCount();
    auto result = action(TextEdit{start, end, replacement, pasted});
    host_->settle(frame);
    return result;
}

bool ElementRef::type(const std::string& text, bool paste) const {
    if (paste) {
        auto length = utf16UnitCount(value()).value_or(0);
        return edit(length, length, text, true).has_value();
    }
    // Like the page: each keystroke goes where the previous answer left the caret.
    bool all = true;
    auto caret = utf16UnitCount(value()).value_or(0);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        if (auto result = edit(caret, caret, text.substr(i, n)))
            caret = result->caret;
        else
            all = false;
        i += n;
    }
    return all;
}

void ElementRef::clear() const {
    auto length = utf16UnitCount(value()).value_or(0);
    edit(0, length, "");
}

void ElementRef::toggle() const {
    auto& h = handlers("toggle");
    if (!h.toggle)
        host_->fail("toggle: element " + id_ + " is no toggle");
    auto action = h.toggle;
    auto frame = host_->renderCount();
    action(!element().isOn);
    host_->settle(frame);
}

void ElementRef::slide(double value) const {
    auto& h = handlers("slide");
    if (!h.slide)
        host_->fail("slide: element " + id_ + " is no slider");
    auto action = h.slide;
    auto frame = host_->renderCount();
    action(value);
    host_->settle(frame);
}

void ElementRef::pick(const std::string& label) const {
    const auto& e = element();
    auto& h = handlers("pick");
    if (!h.pick)
        host_->fail("pick: element " + id_ + " is no picker");
    std::string value = label; // date pickers take the value itself
    for (const auto& o : e.extras().options)
        if (o.label == label)
            value = o.value;
    if (!e.extras().options.empty() && value == label) {
        bool known = false;
        for (const auto& o : e.extras().options)
            known = known || o.value == value;
        if (!known)
            host_->fail("pick: no option \"" + label + "\" in " + id_);
    }
    auto action = h.pick;
    auto frame = host_->renderCount();
    action(value);
    host_->settle(frame);
}

void ElementRef::submit() const {
    auto& h = handlers("submit");
    if (h.submit) {
        auto action = h.submit;
        action();
    }
    host_->runUntilIdle();
}

void ElementRef::focus(bool focused) const {
    auto& h = handlers("focus");
    if (h.focus) {
        auto action = h.focus;
        noteFocusChange(id_, action, focused);
        action(focused);
    }
    host_->runUntilIdle();
}

void ElementRef::scrollTo(double top) const {
    auto& h = handlers("scroll");
    if (!h.scroll)
        host_->fail("scrollTo: element " + id_ + " does not scroll");
    auto action = h.scroll;
    action(top);
    host_->runUntilIdle();
}

void ElementRef::refresh() const {
    auto& h = handlers("refresh");
    if (!h.refresh)
        host_->fail("refresh: element " + id_ + " is not refreshable");
    auto action = h.refresh;
    action();
    host_->runUntilIdle();
}

ElementHandlers& ElementRef::handlersWith(const char* action, bool (*has)(const ElementHandlers&)) const {
    if (!detail::elementWithId(host_->tree(), id_))
        host_->fail(std::string(action) + ": element " + id_ + " is gone");
    refuseOnClosingLayer(action);
    const auto* answering = detail::nearestAnswering(host_->tree(), id_, has);
    if (!answering)
        host_->fail(std::string(action) + ": neither element " + id_ + " nor any around it answers that");
    if (!answering->enabled)
        host_->fail(std::string(action) + ": element " + answering->id + " is disabled");
    return *answering->handlers;
}

void ElementRef::tap(Point location, int count) const {
    auto action = handlersWith("tap gesture", [](const ElementHandlers& h) { return bool(h.tapAt); }).tapAt;
    auto frame = host_->renderCount();
    action(location, count);
    host_->settle(frame);
}

void ElementRef::longPress() const {
    auto& h = handlersWith("long press", [](const ElementHandlers& h) { return bool(h.longPress); });
    auto pressing = h.pressing;
    auto action = h.longPress;
    if (pressing)
        pressing(true);
    host_->runUntilIdle();
    action();
    if (pressing)
        pressing(false);
    host_->runUntilIdle();
}

void ElementRef::press(bool down) const {
    auto action = handlersWith("press", [](const ElementHandlers& h) { return bool(h.pressing); }).pressing;
    action(down);
    host_->runUntilIdle();
}

void ElementRef::drag(Point from, Point to, int steps, Point velocity) const {
    // Each step goes to the handler of the latest render, as the page's events do.
    auto send = [&](const DragReport& report) {
        auto action = handlersWith("drag", [](const ElementHandlers& h) { return bool(h.drag); }).drag;
        action(report);
        host_->runUntilIdle();
    };
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        double f = double(i) / steps;
        send(DragReport{false, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, from, {}});
    }
    send(DragReport{true, to, from, velocity});
}

void ElementRef::reportGeometry(double width, double height, Point origin, EdgeInsets safeArea) const {
    auto action =
        handlersWith("geometry", [](const ElementHandlers& h) { return bool(h.geometry); }).geometry;
    action(GeometryReport{{width, height}, origin, safeArea});
    host_->runUntilIdle();
}

} // namespace hvk
