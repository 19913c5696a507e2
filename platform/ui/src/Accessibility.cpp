/*
 * Turns an element tree into the flat, ordered list of stops that a screen reader walks through,
 * each with a label, a value and traits. The view modifiers at the end store their settings as
 * text attributes on elements, and the free functions parse that text back when the tree is read.
 * Reader does the walk: it decides which elements are stops, which swallow their contents and in
 * what order children come. Apart from the walk, names are worked out for buttons that show an
 * icon and no text.
 */
#include "Internal.h"
#include "ui/Accessibility.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>
#include <utility>

namespace hvk {

namespace {

// Both traitsText and parseTraits go through this table, so a trait without a row here is lost
// once it is stored. The order of the rows is the order of the names in the attribute.
constexpr std::pair<AccessibilityTraits, const char*> traitNames[] = {
    {AccessibilityTraits::isHeader, "isHeader"},
    {AccessibilityTraits::isButton, "isButton"},
    {AccessibilityTraits::isSelected, "isSelected"},
    {AccessibilityTraits::isImage, "isImage"},
};

// The attribute holds the names of the traits, in a fixed order, one space between them.
std::string traitsText(AccessibilityTraits traits) {
    std::string out;
    for (const auto& [trait, name] : traitNames)
        if (traits.contains(trait)) {
            if (!out.empty())
                out += ' ';
            out += name;
        }
    return out;
}

// Reads back what traitsText wrote. Words that match no name are skipped, and so is the empty word
// that two spaces in a row produce.
AccessibilityTraits parseTraits(std::string_view text) {
    AccessibilityTraits traits;
    while (!text.empty()) {
        auto space = text.find(' ');
        auto word = text.substr(0, space);
        for (const auto& [trait, name] : traitNames)
            if (word == name)
                traits = traits | trait;
        // Without a further space the word just read was the last one, so the rest becomes empty
        // and ends the loop.
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    return traits;
}

/// The traits an element has of itself, without a modifier.
AccessibilityTraits ownTraits(const Element& e) {
    switch (e.kind) {
    case ElementKind::button:
    case ElementKind::navigationLink:
        return AccessibilityTraits::isButton;
    case ElementKind::image:
        return AccessibilityTraits::isImage;
    default:
        return {};
    }
}

// An empty set erases the attribute instead of storing an empty text; storedTraits reads a missing
// attribute as the empty set.
void storeTraits(Element& e, const char* attribute, AccessibilityTraits traits) {
    if (traits.empty())
        e.attributes.erase(attribute);
    else
        e.setAttribute(attribute, traitsText(traits));
}

AccessibilityTraits storedTraits(const Element& e, const char* attribute) {
    auto* text = e.attribute(attribute);
    return text ? parseTraits(*text) : AccessibilityTraits{};
}

// Added traits are kept in one attribute; an element's own traits that were removed in another,
// so that adding one back restores it.
AnyView changeTraits(const AnyView& view, AccessibilityTraits traits, bool add) {
    return view.transformElements([traits, add](Element& e) {
        // Each change moves a trait out of one set as it enters the other, so no trait ends up in
        // both. On a button, removing isButton puts it in the removed set; adding it again clears
        // it there.
        auto added = storedTraits(e, "accessibilityTraits");
        auto removed = storedTraits(e, "accessibilityRemovedTraits");
        if (add) {
            added = added | traits;
            removed = {removed.bits & ~traits.bits};
        } else {
            added = {added.bits & ~traits.bits};
            // Just the element's own traits need remembering here. Taking isHeader off a plain
            // text only drops it from the added set, because nothing else would bring it back.
            removed = removed | AccessibilityTraits{traits.bits & ownTraits(e).bits};
        }
        storeTraits(e, "accessibilityTraits", added);
        storeTraits(e, "accessibilityRemovedTraits", removed);
    });
}

// The names the reader gives the system symbols that icon buttons show most.
const std::map<std::string_view, std::string_view>& symbolNames() {
    // Built on the first call and then shared. Keys and values are views of string literals, which
    // last as long as the program, so nothing is copied. The values are English words that
    // imageName passes on with the current locale.
    static const std::map<std::string_view, std::string_view> names{
        {"xmark", "Close"},
        {"xmark.circle.fill", "Clear"},
        {"chevron.left", "Back"},
        {"chevron.right", "Forward"},
        {"square.and.arrow.up", "Share"},
        {"magnifyingglass", "Search"},
        {"info.circle", "Information"},
        {"info.circle.fill", "Information"},
        {"gear", "Settings"},
        {"plus", "Add"},
        {"plus.circle.fill", "Add"},
        {"minus", "Remove"},
        {"minus.circle.fill", "Remove"},
        {"trash", "Delete"},
        {"ellipsis", "More"},
        {"line.horizontal.3", "Menu"},
        {"bell", "Notifications"},
        {"person", "Profile"},
        {"person.circle", "Profile"},
        {"qrcode.viewfinder", "Scan"},
        {"eye", "Show"},
        {"eye.slash", "Hide"},
        {"arrow.triangle.2.circlepath", "Reload"},
        {"slider.horizontal.3", "Filter"},
        {"house", "Home"},
        {"envelope", "Mail"},
        {"phone", "Call"},
        {"calendar", "Calendar"},
        {"camera", "Camera"},
        {"checkmark", "Done"},
        {"paperclip", "Attachment"},
        {"doc.on.doc", "Copy"},
        {"pencil", "Edit"},
        {"questionmark.circle", "Help"},
    };
    return names;
}

/// "arrow.up.right.square" -> "Arrow up right square"; "CreditCard" -> "Credit card".
std::string readable(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '.' || c == '-' || c == '_' || c == ' ') {
            // A run of separators gives one space, and separators at the start give none.
            if (!out.empty() && out.back() != ' ')
                out += ' ';
            continue;
        }
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        // Text in out means that i is at least 1, so name[i - 1] exists. A space goes in just
        // where a capital follows a lower-case letter: "QRCode" becomes "Qrcode", since neither R
        // nor C follows one.
        if (upper && !out.empty() && out.back() != ' ' && std::islower(static_cast<unsigned char>(name[i - 1])))
            out += ' ';
        out += upper && !out.empty() ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    if (!out.empty())
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// A part of an asset path that tells the icon's look or size, not what it shows.
bool isLookPart(std::string_view part) {
    // Matching the start is enough, so "Filled24" counts as a look, and so does a longer name that
    // begins with one of these words.
    for (std::string_view look : {"Outlined", "Filled", "Regular", "Solid", "Line"})
        if (part.rfind(look, 0) == 0)
            return true;
    return part.empty() || part == "Icons" ||
           std::all_of(part.begin(), part.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Names a system symbol from the table or, failing that, from its own identifier, and an asset
// from its path. Other kinds of source give an empty name, which callers take as "keep looking".
std::string imageName(const ImageSource& image) {
    if (image.kind == ImageSource::Kind::system) {
        auto& names = symbolNames();
        if (auto it = names.find(image.name); it != names.end())
            return std::string(detail::systemWord(it->second, Locale::current()));
        std::string_view name = image.name;
        // Each suffix is tried once, in this order: "star.circle.fill" loses ".fill", then
        // ".circle", and reads as "Star". The size test keeps a name that consists of nothing but
        // the suffix.
        for (std::string_view suffix : {".fill", ".circle", ".square"})
            if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
                name.remove_suffix(suffix.size());
        return readable(name);
    }
    if (image.kind != ImageSource::Kind::asset)
        return {};
    std::string_view path = image.name;
    // The last part that says what the icon shows wins: "Icons/Outlined/24/CreditCard" skips three
    // parts and gives "Credit card". If all parts describe the look, the name stays empty.
    std::string_view chosen;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        if (!isLookPart(part))
            chosen = part;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return readable(chosen);
}

// Hidden elements end the search for their whole subtree, so text that the reader can't reach
// doesn't count as shown.
bool showsText(const Element& e) {
    if (e.hidden || e.accessibilityHidden)
        return false;
    if (e.kind == ElementKind::text && !e.text.empty())
        return true;
    return std::any_of(e.children.begin(), e.children.end(), showsText);
}

/// The first name an icon inside gives: an icon-only label's title, a labelled image, an image.
std::string iconName(const Element& e) {
    if (e.hidden || e.accessibilityHidden)
        return {};
    // The order of these tests is the order of preference: a label set on the element beats a
    // label's title, which beats a name derived from the image. Children are searched last, depth
    // first.
    if (!e.accessibilityLabel.empty())
        return e.accessibilityLabel;
    if (e.kind == ElementKind::label && !e.text.empty())
        return e.text;
    // Returns even when the derived name is empty; the caller then goes on to the next sibling.
    if (e.kind == ElementKind::image && e.image)
        return imageName(*e.image);
    for (const auto& c : e.children)
        if (auto name = iconName(c); !name.empty())
            return name;
    return {};
}

// Missing, malformed, out-of-range and non-finite text all give 0, the priority of an element
// without the modifier. Letting NaN through would break the comparison that the sort in Reader
// relies on.
double parsePriority(const std::string* text) {
    if (!text)
        return 0;
    double value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc() && std::isfinite(value) ? value : 0;
}

// Reading order.

struct Reader {
    // Stops in reading order. They are only ever appended, so the order of the calls to stop is
    // the order the user hears.
    std::vector<AccessibilityNode> out;

    // These kinds are one stop as a whole: visit takes their name and does not go into their
    // children.
    static bool isControl(const Element& e) {
        switch (e.kind) {
        case ElementKind::button:
        case ElementKind::navigationLink:
        case ElementKind::textField:
        case ElementKind::secureField:
        case ElementKind::toggle:
        case ElementKind::slider:
        case ElementKind::picker:
        case ElementKind::datePicker:
        case ElementKind::menu:
            return true;
        default:
            return false;
        }
    }

    void stop(const Element& e, std::string label) {
        out.push_back({e.id, std::move(label), accessibilityValue(e), accessibilityTraits(e)});
    }

    // Stacks order their children for the reader, as the page does (ui/HtmlRenderer).
    void children(const Element& parent) {
        // The tree is const, so pointers are sorted instead of the elements.
        std::vector<const Element*> order;
        order.reserve(parent.children.size());
        for (const auto& c : parent.children)
            order.push_back(&c);
        const auto kind = parent.kind;
        // Higher priorities come first, and the stable sort keeps source order among equals: A, B,
        // C with priorities 0, 1, 0 are read B, A, C. In other kinds of parent the priority has no
        // effect.
        if (kind == ElementKind::vstack || kind == ElementKind::hstack || kind == ElementKind::zstack ||
            kind == ElementKind::box)
            std::stable_sort(order.begin(), order.end(), [](const Element* a, const Element* b) {
                return accessibilitySortPriority(*a) > accessibilitySortPriority(*b);
            });
        for (const auto* c : order)
            visit(*c);
    }

    // Used after a combined stop, whose label already covers the text inside. Only controls become
    // further stops, so that they can still be operated; they come in source order, without the
    // priority sort.
    void controlsInside(const Element& e) {
        for (const auto& c : e.children) {
            if (c.hidden || c.accessibilityHidden)
                continue;
            if (isControl(c))
                visit(c);
            else
                controlsInside(c);
        }
    }

    void visit(const Element& e) {
        if (e.hidden || e.accessibilityHidden)
            return;
        // Comes before the test for controls, so a merged element is a single stop whatever its
        // kind. With "combine" the controls inside follow as stops of their own; with another
        // value the contents are not visited.
        if (auto* merged = e.attribute("accessibilityElement")) {
            stop(e, e.accessibilityLabel.empty() ? e.allText() : e.accessibilityLabel);
            if (*merged == "combine")
                controlsInside(e);
            return;
        }
        if (isControl(e)) {
            std::string label = accessibilityName(e);
            // Without a label or icon name, a text field is named by its placeholder and other
            // controls by the text they contain.
            if (label.empty())
                label = e.kind == ElementKind::textField || e.kind == ElementKind::secureField
                            ? e.extras().placeholder
                            : e.allText();
            return stop(e, std::move(label));
        }
        if (e.kind == ElementKind::text && !e.text.empty())
            return stop(e, e.accessibilityLabel.empty() ? e.text : e.accessibilityLabel);
        // An image without a label is passed over in silence, and its children are not visited in
        // either case.
        if (e.kind == ElementKind::image) {
            if (!e.accessibilityLabel.empty())
                stop(e, e.accessibilityLabel);
            return;
        }
        // A container the reader names is a stop of its own before what it holds.
        if (e.attribute("accessibilityContainer") && !e.accessibilityLabel.empty())
            stop(e, e.accessibilityLabel);
        else if (!storedTraits(e, "accessibilityTraits").empty() || !accessibilityValue(e).empty())
            stop(e, e.accessibilityLabel.empty() ? e.allText() : e.accessibilityLabel);
        // Runs whether or not the container was a stop. A stack that has just a value is therefore
        // read first with all its text, then child by child.
        children(e);
    }
};

} // namespace

namespace detail {

// Gives an empty name when the button shows text anywhere, as that text names it already. The
// search starts at the children, so a label set on the button itself plays no part.
std::string iconButtonName(const Element& button) {
    if (showsText(button))
        return {};
    for (const auto& c : button.children)
        if (auto name = iconName(c); !name.empty())
            return name;
    return {};
}

// Writes the shortest text that reads back as the same double, whatever the locale, so
// parsePriority recovers the exact value.
std::string pointsText(double points) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, points);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace detail

// Removal is applied last and so beats the element's own traits: an image with isButton added and
// isImage removed reports isButton alone.
AccessibilityTraits accessibilityTraits(const Element& element) {
    const auto traits = ownTraits(element) | storedTraits(element, "accessibilityTraits");
    return {traits.bits & ~storedTraits(element, "accessibilityRemovedTraits").bits};
}

// A value set by the modifier wins; a slider without one reports its percentage.
std::string accessibilityValue(const Element& element) {
    auto* value = element.attribute("accessibilityValue");
    if (!value && element.kind == ElementKind::slider)
        value = element.attribute("sliderPercent");
    return value ? *value : std::string();
}

// An empty result means that neither source has a name, and the caller picks its own fallback, as
// Reader::visit does.
std::string accessibilityName(const Element& element) {
    if (!element.accessibilityLabel.empty())
        return element.accessibilityLabel;
    auto* icon = element.attribute("iconName");
    return icon ? *icon : std::string();
}

double accessibilitySortPriority(const Element& element) {
    return parsePriority(element.attribute("accessibilitySortPriority"));
}

namespace {
// A static inside a function exists from the first call on, so the name can be set during start-up
// whatever the order in which globals are built. No lock guards it: setting it must not overlap
// with reading it on another thread.
std::function<std::string()>& progressName() {
    static std::function<std::string()> name;
    return name;
}
} // namespace

void setUnlabelledProgressName(std::function<std::string()> name) {
    progressName() = std::move(name);
}

std::string unlabelledProgressName() {
    const auto& name = progressName();
    // The function runs on every request and its result is not kept, so a name that depends on
    // changing state stays current.
    return name ? name() : std::string();
}

std::vector<AccessibilityNode> accessibilityElements(const Element& root) {
    Reader reader;
    reader.visit(root);
    // A member of a local is not moved on return by itself; without std::move the list would be
    // copied.
    return std::move(reader.out);
}

AnyView AnyView::accessibilityAddTraits(AccessibilityTraits traits) const {
    return changeTraits(*this, traits, true);
}
AnyView AnyView::accessibilityRemoveTraits(AccessibilityTraits traits) const {
    return changeTraits(*this, traits, false);
}
AnyView AnyView::accessibilityValue(std::string value) const {
    return transformElements([value = std::move(value)](Element& e) { e.setAttribute("accessibilityValue", value); });
}
AnyView AnyView::accessibilitySortPriority(double priority) const {
    // Infinity and NaN are stored as "0", so the attribute always holds a number that can be
    // ordered.
    const std::string text = std::isfinite(priority) ? detail::pointsText(priority) : "0";
    return transformElements([text](Element& e) { e.setAttribute("accessibilitySortPriority", text); });
}
AnyView AnyView::listRowSpacing(std::optional<double> spacing) const {
    return environment<ListRowSpacingKey>(spacing);
}

} // namespace hvk
