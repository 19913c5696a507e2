#pragma once
// The element tree: what a render of the views produces, for the test host to inspect and the
// HTML renderer to draw. Neutral: it knows no HTML and no browser.
#include "ui/CountedPtr.h"
#include "ui/GeometryTypes.h"
#include "ui/Drawing.h"
#include "ui/NavigationBarLook.h"
#include "ui/SharedOptional.h"
#include "ui/Style.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace hvk {

enum class ElementKind : std::uint8_t {
    window,
    layer,
    text,
    image,
    vstack,
    hstack,
    zstack,
    spacer,
    divider,
    color,
    button,
    textField,
    secureField,
    toggle,
    slider,
    picker,
    datePicker,
    list,
    section,
    listRow,
    scrollView,
    progressView,
    label,
    navigationStack,
    navigationScreen,
    navigationBar,
    navigationLink,
    tabView,
    tabItem,
    box,
    native,
    alert,
    alertButton,
    gestureArea,
    geometryReader,
    shape,
    grid,
    gridRow,
    lazyVGrid,
    pageView,
    page,
    pageIndicator,
    menu,
    disclosureGroup,
    sheetContent,
    editableRow,
    asyncImage
};
const char* name(ElementKind kind) noexcept;

/// One text edit as the keyboard makes it: replace UTF-16 units [start, end) by `replacement`.
struct TextEdit {
    std::size_t start = 0, end = 0;
    std::string replacement; // UTF-8
    bool pasted = false;
    /// The keyboard's autocorrection replaced text (not a key typed by the user).
    bool autocorrection = false;
};
/// The field's text and caret (UTF-16 units) after an edit; none when the edit was refused.
struct TextEditResult {
    std::string text;
    std::size_t caret = 0;
};

struct ImageSource {
    enum class Kind { asset, system, data } kind = Kind::asset;
    std::string name;     // asset or symbol name
    std::string mimeType; // for data
    std::string base64;   // for data
    friend bool operator==(const ImageSource&, const ImageSource&) = default;
};

struct PickerOption {
    std::string value; // what a `pick` event carries
    std::string label;
    std::string accessibilityLabel; // what a screen reader says of it; empty: the label
};

/// One handler of an element: a pointer's room while it is not set (most of an element's
/// handlers never are), otherwise as a `std::function`.
template <class Signature> class ElementHandler {
public:
    using Function = std::function<Signature>;
    ElementHandler() noexcept = default;
    ElementHandler(std::nullptr_t) noexcept {} // NOLINT: as std::function
    template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, ElementHandler> &&
                                                std::is_constructible_v<Function, F>>>
    ElementHandler(F&& f) { // NOLINT: as std::function
        set(Function(std::forward<F>(f)));
    }
    ElementHandler(const ElementHandler& other)
        : function_(other.function_ ? std::make_unique<Function>(*other.function_) : nullptr) {}
    ElementHandler(ElementHandler&&) noexcept = default;
    ElementHandler& operator=(const ElementHandler& other) {
        if (this != &other)
            function_ = other.function_ ? std::make_unique<Function>(*other.function_) : nullptr;
        return *this;
    }
    ElementHandler& operator=(ElementHandler&&) noexcept = default;
    ~ElementHandler() = default;

    explicit operator bool() const noexcept { return function_ != nullptr; }
    friend bool operator==(const ElementHandler& h, std::nullptr_t) noexcept { return !h; }
    template <class... Args> decltype(auto) operator()(Args&&... args) const {
        if (!function_)
            throw std::bad_function_call();
        return (*function_)(std::forward<Args>(args)...);
    }
    operator Function() const { return function_ ? *function_ : Function(); } // NOLINT: as std::function
    template <class T> const T* target() const noexcept {
        return function_ ? function_->template target<T>() : nullptr;
    }

private:
    void set(Function f) { function_ = f ? std::make_unique<Function>(std::move(f)) : nullptr; }
    std::unique_ptr<Function> function_;
};

/// What an element answers to. Only interactive elements carry handlers.
struct ElementHandlers {
    ElementHandler<void()> tap;
    ElementHandler<void(bool)> toggle;
    /// A slider's thumb moved to this value (the slider keeps it to its bounds and steps).
    ElementHandler<void(double)> slide;
    ElementHandler<void(const std::string&)> pick;
    ElementHandler<std::optional<TextEditResult>(const TextEdit&)> edit;
    ElementHandler<void()> submit;
    ElementHandler<void(bool)> focus;
    ElementHandler<void(double)> scroll;
    ElementHandler<void()> dismissed;
    ElementHandler<void()> refresh;
    ElementHandler<void()> back;
    /// The user closes the presentation (swipe down): writes its binding.
    ElementHandler<void()> dismiss;

    // Gestures and geometry (ui/Gestures.h, ui/Geometry.h)
    ElementHandler<void(Point location, int count)> tapAt;
    ElementHandler<void()> longPress;
    ElementHandler<void(bool)> pressing;
    ElementHandler<void(const DragReport&)> drag;
    ElementHandler<void(const GeometryReport&)> geometry;
    /// The n-th link of an attributed text is tapped.
    ElementHandler<void(std::size_t)> openLink;
    /// A paged view scrolled to page n.
    ElementHandler<void(std::size_t)> page;
    /// An editable row: delete it, or move it to the offset (before the row then there).
    ElementHandler<void()> deleteRow;
    ElementHandler<void(std::size_t)> move;
};

struct Element;

/// The elements inside an element. Copies share one list until one of them is changed (copy on
/// write), so that keeping a built subtree and putting it back costs no copy of it. A list that
/// is shared is never changed in place: the markup of one can be kept while it is.
class ElementList {
public:
    using value_type = Element;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = Element&;
    using const_reference = const Element&;
    using iterator = std::vector<Element>::iterator;
    using const_iterator = std::vector<Element>::const_iterator;

    ElementList() noexcept = default;
    ElementList(std::vector<Element> items); // NOLINT: a vector is a list
    ElementList(std::initializer_list<Element> items);
    ElementList& operator=(std::vector<Element> items);

    // Reading
    std::size_t size() const noexcept;
    bool empty() const noexcept { return size() == 0; }
    const_iterator begin() const noexcept;
    const_iterator end() const noexcept;
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    const Element& operator[](std::size_t i) const;
    const Element& at(std::size_t i) const;
    const Element& front() const;
    const Element& back() const;
    const std::vector<Element>& items() const noexcept;
    operator const std::vector<Element>&() const noexcept { return items(); } // NOLINT

    // Changing: the list becomes this element's own first.
    iterator begin();
    iterator end();
    Element& operator[](std::size_t i);
    Element& at(std::size_t i);
    Element& front();
    Element& back();
    std::vector<Element>& items();
    operator std::vector<Element>&() { return items(); } // NOLINT: builders append to children
    void push_back(const Element& e);
    void push_back(Element&& e);
    template <class... Args> Element& emplace_back(Args&&... args);
    iterator insert(const_iterator pos, Element e);
    template <class It> iterator insert(const_iterator pos, It first, It last);
    iterator erase(const_iterator pos);
    iterator erase(const_iterator first, const_iterator last);
    void pop_back();
    void clear() noexcept { items_.reset(); }
    void reserve(std::size_t n);
    void resize(std::size_t n);

    using Storage = detail::CountedPtr<std::vector<Element>>;
    /// The shared storage, for caches that keep what was made of an unchanged list (null when
    /// the list was never given elements).
    const Storage& storage() const noexcept { return items_; }

private:
    std::vector<Element>& own();
    std::size_t indexOf(const_iterator pos) const;
    Storage items_;
};

/// What few elements have: a field's value and placeholder, a picker's options, a segmented
/// picker's or a bar's own looks, a rounded or bordered or shadowed box, a hint. Kept apart so
/// that the elements without them (most of a list's rows) stay small.
struct ElementExtras {
    std::string value; // value of fields (masked for secure fields), pickers, date pickers
    std::string placeholder;
    std::vector<PickerOption> options;
    /// Segmented pickers only: the selected segment's title look, when it has one of its own.
    SharedOptional<Font> selectedFont;
    SharedOptional<Color> selectedForeground;
    /// Navigation bars only: their looks, from the screen or the appearance proxy.
    std::shared_ptr<const NavigationBarLooks> barLooks;
    double cornerRadius = 0;
    SharedOptional<Border> border;
    std::vector<ShadowStyle> shadows;
    std::string accessibilityHint;
    friend bool operator==(const ElementExtras& a, const ElementExtras& b);
};

/// An element's attributes by name, in the order of their names. Most elements have none and
/// the rest a few: one sorted vector instead of a tree node for each, and copies share it until
/// one of them is changed (copy on write), as the element lists do.
class ElementAttributes {
public:
    using value_type = std::pair<std::string, std::string>;
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = std::vector<value_type>::iterator;

    // Reading
    std::size_t size() const noexcept { return items_ ? items_->size() : 0; }
    bool empty() const noexcept { return size() == 0; }
    const_iterator begin() const noexcept { return items().begin(); }
    const_iterator end() const noexcept { return items().end(); }
    const_iterator find(std::string_view key) const noexcept;
    friend bool operator==(const ElementAttributes& a, const ElementAttributes& b) noexcept {
        return a.items_ == b.items_ || a.items() == b.items();
    }

    // Changing: the attributes become this element's own first. An iterator found here compares
    // with `end()`.
    iterator find(std::string_view key);
    /// The value of `key`, inserted empty when it is not there.
    std::string& operator[](std::string key);
    /// `entry`, unless its key is there already (as a map's insert).
    void insert(value_type entry);
    iterator erase(const_iterator pos);
    std::size_t erase(std::string_view key);

private:
    const std::vector<value_type>& items() const noexcept;
    std::vector<value_type>& own();
    static std::vector<value_type>& none() noexcept;
    detail::CountedPtr<std::vector<value_type>> items_;
};

struct Element {
    // The small fields first, side by side, so that together they take three words, not five.
    ElementKind kind = ElementKind::box;
    bool isOn = false;
    bool enabled = true;
    bool hidden = false;
    bool accessibilityHidden = false;
    std::optional<TextAlignment> textAlignment;
    Alignment alignment;
    /// How far the layout modifiers have gone on this element (padding, frame, decoration): a
    /// modifier of an earlier stage wraps the element instead of changing it.
    int layoutStage = 0;
    std::optional<int> lineLimit;
    std::string id; // stable across renders while the view keeps its identity

    // Content
    std::string text; // text content, title of controls and layers
    SharedOptional<ImageSource> image;
    std::optional<double> spacing;

    // Appearance (the large parts shared between copies until changed)
    SharedOptional<Font> font;
    SharedOptional<Color> foreground;
    SharedOptional<Color> background;
    SharedOptional<Color> tint;
    EdgeInsets padding;
    SharedOptional<FrameSpec> frame;
    double opacity = 1;

    // Accessibility
    std::string accessibilityLabel, accessibilityIdentifier;

    /// Everything else, by name (list style, toolbar placement, keyboard type, transition ...).
    ElementAttributes attributes;

    ElementList children;
    /// Views laid behind (`background`) or over (`overlay`) this element.
    ElementList backgrounds, overlays;
    std::shared_ptr<ElementHandlers> handlers;
    /// Shapes, effects, rich text and transitions (ui/Drawing.h); null for plain elements.
    detail::CountedPtr<const ElementDrawing> drawing;
    /// The rare parts; null while the element has none. Shared between copies: changed only
    /// through `changeExtras`.
    detail::CountedPtr<ElementExtras> extrasStorage;

    const std::string* attribute(std::string_view key) const;
    void setAttribute(std::string key, std::string value) { attributes[std::move(key)] = std::move(value); }
    ElementHandlers& on(); // creates the handlers on first use
    bool isInteractive() const { return handlers != nullptr; }
    /// All text of this element and its descendants, in order, joined by a space.
    std::string allText() const;
    /// The rare parts as they are (all empty when the element has none).
    const ElementExtras& extras() const noexcept;
    /// The rare parts to change: made this element's own first.
    ElementExtras& changeExtras();
};

// ElementList, now that Element is complete.
namespace detail {
const std::vector<Element>& noElements() noexcept;
const ElementExtras& noExtras() noexcept;
} // namespace detail
inline const ElementExtras& Element::extras() const noexcept {
    return extrasStorage ? *extrasStorage : detail::noExtras();
}
inline ElementList::ElementList(std::vector<Element> items)
    : items_(items.empty() ? nullptr : Storage::make(std::move(items))) {}
inline ElementList::ElementList(std::initializer_list<Element> items)
    : ElementList(std::vector<Element>(items)) {}
inline ElementList& ElementList::operator=(std::vector<Element> items) {
    items_ = items.empty() ? nullptr : Storage::make(std::move(items));
    return *this;
}
inline const std::vector<Element>& ElementList::items() const noexcept {
    return items_ ? *items_ : detail::noElements();
}
inline std::size_t ElementList::size() const noexcept {
    return items_ ? items_->size() : 0;
}
inline ElementList::const_iterator ElementList::begin() const noexcept {
    return items().begin();
}
inline ElementList::const_iterator ElementList::end() const noexcept {
    return items().end();
}
inline const Element& ElementList::operator[](std::size_t i) const {
    return (*items_)[i];
}
inline const Element& ElementList::at(std::size_t i) const {
    return items().at(i);
}
inline const Element& ElementList::front() const {
    return items_->front();
}
inline const Element& ElementList::back() const {
    return items_->back();
}
inline std::vector<Element>& ElementList::own() {
    if (!items_)
        items_ = Storage::make();
    else if (items_.use_count() > 1)
        items_ = Storage::make(*items_);
    return *items_;
}
inline std::size_t ElementList::indexOf(const_iterator pos) const {
    return static_cast<std::size_t>(pos - items().begin());
}
inline std::vector<Element>& ElementList::items() {
    return own();
}
inline ElementList::iterator ElementList::begin() {
    return own().begin();
}
inline ElementList::iterator ElementList::end() {
    return own().end();
}
inline Element& ElementList::operator[](std::size_t i) {
    return own()[i];
}
inline Element& ElementList::at(std::size_t i) {
    return own().at(i);
}
inline Element& ElementList::front() {
    return own().front();
}
inline Element& ElementList::back() {
    return own().back();
}
inline void ElementList::push_back(const Element& e) {
    own().push_back(e);
}
inline void ElementList::push_back(Element&& e) {
    own().push_back(std::move(e));
}
template <class... Args> Element& ElementList::emplace_back(Args&&... args) {
    return own().emplace_back(std::forward<Args>(args)...);
}
// Positions are taken before the list is made this element's own, where they still point.
inline ElementList::iterator ElementList::insert(const_iterator pos, Element e) {
    auto i = indexOf(pos);
    auto& v = own();
    return v.insert(v.begin() + static_cast<std::ptrdiff_t>(i), std::move(e));
}
template <class It> ElementList::iterator ElementList::insert(const_iterator pos, It first, It last) {
    auto i = indexOf(pos);
    std::vector<Element> added(first, last); // the range may be this very list
    auto& v = own();
    return v.insert(v.begin() + static_cast<std::ptrdiff_t>(i), std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
}
inline ElementList::iterator ElementList::erase(const_iterator pos) {
    auto i = indexOf(pos);
    auto& v = own();
    return v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
}
inline ElementList::iterator ElementList::erase(const_iterator first, const_iterator last) {
    auto i = indexOf(first), j = indexOf(last);
    auto& v = own();
    return v.erase(v.begin() + static_cast<std::ptrdiff_t>(i), v.begin() + static_cast<std::ptrdiff_t>(j));
}
inline void ElementList::pop_back() {
    own().pop_back();
}
inline void ElementList::reserve(std::size_t n) {
    if (n > size())
        own().reserve(n);
}
inline void ElementList::resize(std::size_t n) {
    if (n != size())
        own().resize(n);
}

/// The tree as indented text, for test failure messages and debugging. Secure fields show
/// only their masked value.
std::string dump(const Element& root);

/// Length of UTF-8 `text` in UTF-16 units; none when `text` is no valid UTF-8.
std::optional<std::size_t> utf16UnitCount(std::string_view text);
/// Byte offset in UTF-8 `text` of UTF-16 offset `units`; none when it falls inside a
/// character or beyond the end.
std::optional<std::size_t> utf8Offset(std::string_view text, std::size_t units);
/// The text with `edit` applied, and the caret after the replacement; none when the range is
/// out of bounds, splits a character, or the replacement is no valid UTF-8.
std::optional<TextEditResult> applyEdit(std::string_view text, const TextEdit& edit);

} // namespace hvk
