#pragma once
// The test host: renders a view without a browser on a TestScheduler, finds elements, acts on
// them the way a user would and runs the main queue in virtual time. A failed lookup throws
// `UiTestFailure` with the tree dumped, which fails the test with a readable message.
//
//     TestHost host(LoginScreen{model});
//     host.find(byIdentifier("login_user")).type("anna");
//     host.find(byText("Log in")).tap();
//     EXPECT_EQ(host.presented().size(), 1u);
#include "dispatch/TestScheduler.h"
#include "ui/Geometry.h"
#include "ui/ViewHost.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace hvk {

class UiTestFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What to look for. Matches combine with `&&`.
struct ElementQuery {
    std::string description;
    std::function<bool(const Element&)> matches;
};
ElementQuery byText(std::string text); // the element's own text, or a control's title
ElementQuery byTextContaining(std::string part);
ElementQuery byIdentifier(std::string accessibilityIdentifier);
ElementQuery byLabel(std::string accessibilityLabel);
ElementQuery byKind(ElementKind kind);
ElementQuery operator&&(ElementQuery a, ElementQuery b);

/// The first element of the tree under `root`, itself included, that `matches`: depth first, an
/// element's children before its backgrounds and overlays, hidden ones too (unlike `TestHost::find`,
/// which looks at what the user can see).
const Element* firstElement(const Element& root, const std::function<bool(const Element&)>& matches);

class TestHost;

/// A found element, looked up again by its id whenever it is read or used.
class ElementRef {
public:
    ElementRef(TestHost& host, std::string id)
        : host_(&host)
        , id_(std::move(id)) {}

    const std::string& id() const noexcept { return id_; }
    const Element& element() const;

    std::string text() const;
    std::string value() const;
    bool isOn() const;
    bool isEnabled() const;
    bool isHidden() const;
    std::optional<Font> font() const;
    std::optional<Color> foregroundColor() const;
    std::string accessibilityLabel() const;
    /// The element or its nearest ancestor inside which it is found (for buttons around text).
    ElementRef interactiveAncestor() const;
    /// Whether the page shows the element's text in capitals, as it shows a section's header,
    /// unless the header itself or an element inside it on the way down keeps the text case
    /// (`textCase`). A text case kept around the section does not reach its header.
    bool isShownInCapitals() const;

    void tap() const;
    /// Types `text` one character at a time at the end of the field's text (or pasted at
    /// once), through the field's edit hook. Returns false when an edit was refused.
    bool type(const std::string& text, bool paste = false) const;
    bool paste(const std::string& text) const { return type(text, true); }
    /// One edit on UTF-16 range [start, end); none when refused.
    std::optional<TextEditResult> edit(std::size_t start, std::size_t end, const std::string& replacement,
                                       bool pasted = false) const;
    void clear() const;
    void toggle() const;
    /// Moves a slider's thumb to `value`, as a drag or the arrow keys would.
    void slide(double value) const;
    /// Chooses the option with this label.
    void pick(const std::string& label) const;
    void submit() const;
    void focus(bool focused = true) const;
    void scrollTo(double top) const;
    void refresh() const;
    /// A paged tab view (or an element on it): scrolls to page `index`, as a swipe would.
    void scrollToPage(std::size_t index) const;
    /// An editable row (or an element in it): its delete button, or a move before offset `to`.
    void deleteRow() const;
    void moveRow(std::size_t to) const;

    // Gestures and geometry: each acts on the element or the nearest ancestor with the gesture.
    /// A tap gesture at `location` in the element's own space, `count` taps in a row.
    void tap(Point location, int count = 1) const;
    /// Holds the pointer down until the long press fires, then lets go.
    void longPress() const;
    /// Pointer down or up on a button whose style shows the pressed look, or a long-press area.
    void press(bool down) const;
    /// A drag from `from` to `to` in `steps` moves, then the release there.
    void drag(Point from, Point to, int steps = 4, Point velocity = {}) const;
    /// The page measured this geometry reader (and how far the unsafe edges reach into it).
    void reportGeometry(double width, double height, Point origin = {}, EdgeInsets safeArea = {}) const;
    // Shapes, effects and rich text
    /// What the element draws beyond its box; an empty drawing when it has none.
    const ElementDrawing& drawing() const;
    /// Taps the n-th link of an attributed text.
    void openLink(std::size_t index) const;

private:
    ElementHandlers& handlers(const char* action) const;
    void refuseOnClosingLayer(const char* action) const;
    /// The handlers of the element or its nearest ancestor that `has` accepts.
    ElementHandlers& handlersWith(const char* action, bool (*has)(const ElementHandlers&)) const;
    TestHost* host_;
    std::string id_;
};

class TestHost {
public:
    explicit TestHost(AnyView root, EnvironmentValues environment = {});

    const Element& tree();
    std::string dump();

    ElementRef find(const ElementQuery& query);
    std::optional<ElementRef> findIfAny(const ElementQuery& query);
    std::vector<ElementRef> findAll(const ElementQuery& query);
    bool exists(const ElementQuery& query) { return findIfAny(query).has_value(); }

    std::vector<PresentedInfo> presented();
    /// Dismisses the top presentation as a swipe would (writes its binding), then completes its
    /// close transition unless `completeDismissalsAtOnce` is off. An alert goes by its cancel
    /// button; a full-screen cover or a sheet with `interactiveDismissDisabled` fails the test.
    void dismissTop();
    /// Completes the close transitions that are pending (when not completed at once).
    void completeDismissals();
    /// Goes back on the innermost visible navigation stack.
    void goBack();

    /// Runs what is due on the main queue now (after every action this runs by itself).
    void runUntilIdle();
    /// After a user action: runs the queue, so that exactly what the action scheduled renders
    /// (state, observed objects, bindings backed by either). Nothing else renders.
    void settle(std::size_t renderCountBefore);
    void advance(std::chrono::nanoseconds by);

    std::size_t renderCount() const { return host_.renderCount(); }
    template <class V> std::size_t bodyRuns() const { return host_.bodyRuns(typeid(V)); }
    template <class V> std::size_t compositeBuilds() const { return host_.compositeBuilds(typeid(V)); }
    ViewHost& viewHost() { return host_; }
    const std::shared_ptr<TestScheduler>& scheduler() const { return scheduler_; }

    bool completeDismissalsAtOnce = true;

    /// The scroll requests of scroll view readers, oldest first.
    const std::vector<ScrollRequest>& scrollRequests() const { return *scrollRequests_; }
    /// The element the last scroll request aims at (fails when there is none).
    ElementRef lastScrollTarget();

    /// The innermost element with the id (for ElementRef).
    const Element* elementWithId(const std::string& id);
    /// Raises a failure naming `what`, with the tree.
    [[noreturn]] void fail(const std::string& what);

private:
    std::shared_ptr<TestScheduler> scheduler_;
    std::shared_ptr<std::vector<ScrollRequest>> scrollRequests_ = std::make_shared<std::vector<ScrollRequest>>();
    ViewHost host_;
};

} // namespace hvk
