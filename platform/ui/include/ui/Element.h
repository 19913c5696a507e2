#pragma once
// The element tree: what a render of the views produces, for the test host to inspect and the
// HTML renderer to draw. Neutral: it knows no HTML and no browser.
#include "ui/GeometryTypes.h"
#include "ui/Drawing.h"
#include "ui/NavigationBarLook.h"
#include "ui/Style.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

enum class ElementKind {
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
};

/// What an element answers to. Only interactive elements carry handlers.
struct ElementHandlers {
    std::function<void()> tap;
    std::function<void(bool)> toggle;
    std::function<void(const std::string&)> pick;
    std::function<std::optional<TextEditResult>(const TextEdit&)> edit;
    std::function<void()> submit;
    std::function<void(bool)> focus;
    std::function<void(double)> scroll;
    std::function<void()> dismissed;
    std::function<void()> refresh;
    std::function<void()> back;
    /// The user closes the presentation (swipe down): writes its binding.
    std::function<void()> dismiss;

    // Gestures and geometry (ui/Gestures.h, ui/Geometry.h)
    std::function<void(Point location, int count)> tapAt;
    std::function<void()> longPress;
    std::function<void(bool)> pressing;
    std::function<void(const DragReport&)> drag;
    std::function<void(const GeometryReport&)> geometry;
    /// The n-th link of an attributed text is tapped.
    std::function<void(std::size_t)> openLink;
    /// A paged view scrolled to page n.
    std::function<void(std::size_t)> page;
    /// An editable row: delete it, or move it to the offset (before the row then there).
    std::function<void()> deleteRow;
    std::function<void(std::size_t)> move;
};

struct Element {
    ElementKind kind = ElementKind::box;
    std::string id; // stable across renders while the view keeps its identity

    // Content
    std::string text;  // text content, title of controls and layers
    std::string value; // value of fields (masked for secure fields), pickers, date pickers
    std::string placeholder;
    bool isOn = false;
    std::vector<PickerOption> options;
    std::optional<ImageSource> image;
    std::optional<double> spacing;
    Alignment alignment;

    // Appearance
    std::optional<Font> font;
    std::optional<Color> foreground;
    std::optional<Color> background;
    std::optional<Color> tint;
    /// Segmented pickers only: the selected segment's title look, when it has one of its own.
    std::optional<Font> selectedFont;
    std::optional<Color> selectedForeground;
    /// Navigation bars only: their looks, from the screen or the appearance proxy.
    std::shared_ptr<const NavigationBarLooks> barLooks;
    EdgeInsets padding;
    std::optional<FrameSpec> frame;
    double opacity = 1;
    double cornerRadius = 0;
    std::optional<Border> border;
    std::vector<ShadowStyle> shadows;
    std::optional<int> lineLimit;
    std::optional<TextAlignment> textAlignment;
    bool enabled = true;
    bool hidden = false;
    /// How far the layout modifiers have gone on this element (padding, frame, decoration): a
    /// modifier of an earlier stage wraps the element instead of changing it.
    int layoutStage = 0;

    // Accessibility
    std::string accessibilityLabel, accessibilityIdentifier, accessibilityHint;
    bool accessibilityHidden = false;

    /// Everything else, by name (list style, toolbar placement, keyboard type, transition ...).
    std::map<std::string, std::string, std::less<>> attributes;

    std::vector<Element> children;
    /// Views laid behind (`background`) or over (`overlay`) this element.
    std::vector<Element> backgrounds, overlays;
    std::shared_ptr<ElementHandlers> handlers;
    /// Shapes, effects, rich text and transitions (ui/Drawing.h); null for plain elements.
    std::shared_ptr<const ElementDrawing> drawing;

    const std::string* attribute(std::string_view key) const;
    void setAttribute(std::string key, std::string value) { attributes[std::move(key)] = std::move(value); }
    ElementHandlers& on(); // creates the handlers on first use
    bool isInteractive() const { return handlers != nullptr; }
    /// All text of this element and its descendants, in order, joined by a space.
    std::string allText() const;
};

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
