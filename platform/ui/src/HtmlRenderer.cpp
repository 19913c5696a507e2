#include "ui/HtmlRenderer.h"

#include "ui/HiddenOnPage.h"
#include "ui/InteractiveDismiss.h"
#include "ui/Drawing.h"
#include "ui/AsyncImage.h"
#include "ui/Accessibility.h"
#include "ui/DynamicType.h"
#include "foundation/Bundle.h"

#include <atomic>
#include <tuple>
#include <charconv>
#include <algorithm>
#include <cassert>
#include <bitset>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <cstdio>
#include <functional>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace hvk {

// Length of the well-formed UTF-8 sequence at `i`, 0 when the bytes there are none.
std::size_t utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;       // no overlong forms
        if (lead == 0xED) high = 0x9F;      // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;      // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    return length;
}

void appendEscaped(std::string& out, std::string_view text) {
    // Runs of plain characters go in at once; most text has nothing to escape. Bytes that are no
    // UTF-8 become U+FFFD: the page's connection carries text frames only and would drop them.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* entity;
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            if (std::size_t length = utf8SequenceAt(text, i)) {
                i += length - 1;
                continue;
            }
            entity = "\xEF\xBF\xBD";
            out.append(text.data() + plain, i - plain);
            out += entity;
            plain = i + 1;
            continue;
        }
        switch (text[i]) {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '"':
            entity = "&quot;";
            break;
        case '\'':
            entity = "&#39;";
            break;
        default:
            continue;
        }
        out.append(text.data() + plain, i - plain);
        out += entity;
        plain = i + 1;
    }
    out.append(text.data() + plain, text.size() - plain);
}

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            const std::size_t length = utf8SequenceAt(text, i);
            if (length == 0) {
                out += "\ufffd";
            } else {
                out.append(text.data() + i, length);
                i += length - 1;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

namespace {

void appendNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += '0';
        return;
    }
    char buf[32];
    double rounded = std::round(v * 100) / 100;
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded);
    if (ec == std::errc())
        out.append(buf, end);
}

/// Only token characters reach a CSS variable name.
void appendToken(std::string& out, std::string_view token) {
    for (char c : token)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_')
            out += c;
}

void appendColor(std::string& out, const Color& color) {
    if (color.isNamed()) {
        if (color.opacityFactor() < 1) {
            out += "color-mix(in srgb, var(--color-";
            appendToken(out, color.token());
            out += ") ";
            appendNumber(out, color.opacityFactor() * 100);
            out += "%, transparent)";
        } else {
            out += "var(--color-";
            appendToken(out, color.token());
            out += ')';
        }
        return;
    }
    const auto& c = color.components();
    out += "rgba(";
    appendNumber(out, std::round(c.red * 255));
    out += ',';
    appendNumber(out, std::round(c.green * 255));
    out += ',';
    appendNumber(out, std::round(c.blue * 255));
    out += ',';
    appendNumber(out, c.alpha * color.opacityFactor());
    out += ')';
}

const char* weightValue(Font::Weight w) {
    static const char* values[] = {"100", "200", "300", "400", "500", "600", "700", "800", "900"};
    return values[static_cast<int>(w)];
}

// A named font's variable holds its style's standard size: one at another size (scaled for the
// text size, or made smaller, as a floating label is) says so after it.
void appendSizeBeyondStyle(std::string& out, const Font& font) {
    if (font.size != defaultSize(font.style)) {
        out += "font-size:";
        appendNumber(out, font.size);
        out += "px;";
    }
}

void appendFont(std::string& out, const Font& font) {
    if (!font.token.empty()) {
        out += "font:var(--font-";
        appendToken(out, font.token);
        out += ");";
        appendSizeBeyondStyle(out, font);
        return;
    }
    if (font.relative && font.family.empty() && font.design == Font::Design::default_) {
        out += "font:var(--font-";
        out += name(font.style);
        out += ");";
        if (font.weight != Font::system(font.style).weight && !(font.style == TextStyle::headline)) {
            out += "font-weight:";
            out += weightValue(font.weight);
            out += ';';
        }
        appendSizeBeyondStyle(out, font);
        return;
    }
    out += "font-size:";
    appendNumber(out, font.size);
    out += "px;font-weight:";
    out += weightValue(font.weight);
    out += ';';
    if (!font.family.empty()) {
        out += "font-family:&#39;";
        for (char c : font.family)
            if (c == '&')
                out += "&amp;";
            else if (c != '\'' && c != '"' && c != ';' && c != '<' && c != '>' && c != '\\')
                out += c;
        out += "&#39;;";
    } else if (font.design == Font::Design::monospaced) {
        out += "font-family:ui-monospace,monospace;";
    } else if (font.design == Font::Design::rounded) {
        out += "font-family:ui-rounded,var(--hvk-font-family);";
    } else if (font.design == Font::Design::serif) {
        out += "font-family:ui-serif,serif;";
    }
}

const char* flexAlign(HAlign a) {
    return a == HAlign::leading ? "flex-start" : a == HAlign::trailing ? "flex-end" : "center";
}
const char* flexAlign(VAlign a) {
    switch (a) {
    case VAlign::top:
        return "flex-start";
    case VAlign::bottom:
        return "flex-end";
    case VAlign::firstTextBaseline:
        return "baseline";
    case VAlign::lastTextBaseline:
        return "last baseline";
    default:
        return "center";
    }
}

void appendLength(std::string& out, const char* property, double v) {
    out += property;
    out += ':';
    if (std::isinf(v))
        out += "100%";
    else {
        appendNumber(out, v);
        out += "px";
    }
    out += ';';
}

/// An asset path for a URL: anything that could leave the attribute, the style or the folder
/// is encoded, and so is every pair of dots.
void appendAssetPath(std::string& out, const std::string& name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '.' && i + 1 < name.size() && name[i + 1] == '.') {
            out += "%2E%2E";
            ++i;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                   c == '-' || c == '_' || c == '.') {
            out += c;
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            out += '%';
            out += hex[static_cast<unsigned char>(c) >> 4];
            out += hex[static_cast<unsigned char>(c) & 15];
        }
    }
}

/// An image of the app's assets drawn as a template (its shape only) with a foreground colour of
/// its own: drawn in that colour. Other assets keep their own colours.
bool isTintedAsset(const Element& e) {
    const auto* mode = e.attribute("renderingMode");
    return e.kind == ElementKind::image && e.foreground && e.image && e.image->kind == ImageSource::Kind::asset &&
           mode && *mode == "template" && !e.attribute("asyncURL");
}

/// A colour or a shape takes all the room it is offered along an axis it has no fixed size on.
bool takesAllRoom(const Element& e, bool horizontally) {
    if (e.kind != ElementKind::color && e.kind != ElementKind::shape)
        return false;
    if (!e.frame)
        return true;
    return horizontally ? !e.frame->width : !e.frame->height;
}

/// An overlay stack is as large as its largest layer: one such layer makes it take all the room
/// too, so that a colour under centred content covers the screen and centres it.
bool stackTakesAllRoom(const Element& stack, bool horizontally) {
    for (const auto& layer : stack.children)
        if (takesAllRoom(layer, horizontally))
            return true;
    return false;
}

/// Whether `a` and `b` draw the same markup: equal fields, the very same lists (a shared list
/// cannot change in place) and drawings, handlers or none (only their presence shows).
/// A wrapper made anew around one element is alike when that element is (`wrapped`).
bool drawsAlike(const Element& a, const Element& b, bool wrapped = false) {
    // A field added to Element must be compared here too, or an element that changed only in it
    // would be shown as it was.
    static_assert(sizeof(void*) != 8 || sizeof(Element) == 320,
                  "compare the new field of Element in drawsAlike");
    return a.kind == b.kind && a.id == b.id && a.text == b.text && a.isOn == b.isOn && a.image == b.image &&
           a.spacing == b.spacing && a.alignment == b.alignment && a.font == b.font &&
           a.foreground == b.foreground && a.background == b.background && a.tint == b.tint &&
           a.padding == b.padding && a.frame == b.frame && a.opacity == b.opacity &&
           a.lineLimit == b.lineLimit && a.textAlignment == b.textAlignment && a.enabled == b.enabled &&
           a.hidden == b.hidden && a.layoutStage == b.layoutStage &&
           a.accessibilityLabel == b.accessibilityLabel &&
           a.accessibilityIdentifier == b.accessibilityIdentifier &&
           a.accessibilityHidden == b.accessibilityHidden && a.attributes == b.attributes &&
           (a.extrasStorage == b.extrasStorage || a.extras() == b.extras()) &&
           (wrapped
                ? a.children.size() == 1 && b.children.size() == 1 && drawsAlike(a.children[0], b.children[0])
                : a.children.storage() == b.children.storage()) &&
           a.backgrounds.storage() == b.backgrounds.storage() &&
           a.overlays.storage() == b.overlays.storage() &&
           (a.handlers == nullptr) == (b.handlers == nullptr) && a.drawing == b.drawing;
}

/// Conditions on an element's declarations that the page's style sheets select on (they used
/// to read the style attribute): each a class in the element's markup.
struct StyleMarker {
    const char* className;
    std::string_view contains;
    bool orStarts = false; // also when the declarations start with `contains` minus its ';'
};
constexpr StyleMarker styleMarkers[] = {
    {"st-align", "align-items"},
    {"st-max-w", "max-width:"},
    {"st-fill-w", "width:100%"},
    {"st-fill-h", "height:100%"},
    {"st-row-spacing", "--list-row-spacing"},
    {"st-clamp", "-webkit-line-clamp"},
    {"st-clamp-1", "-webkit-line-clamp:1;"},
    {"st-wraps", "white-space:normal;flex-shrink:1;"},
    {"st-fixed-w", "flex:none"},
    {"st-ideal-w", "min-width:max-content"},
    {"st-bg", "background"},
    {"st-w", "width:"},
    {"st-tint", "--tint:"},
    {"st-bar-main-fill", "--bar-edge-background:var(--color-componentsMainNavigationFill)"},
    {"st-set-w", ";width:", true},
    {"st-set-h", ";height:", true},
    {"st-alert-sized", "--alert-title-size"},
    {"st-priority", "--hvk-priority"},
};

/// Declarations as written into an attribute, as CSS: the renderer escapes only these there.
std::string unescapedDeclarations(std::string_view text) {
    std::string css;
    css.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            static constexpr std::pair<std::string_view, char> entities[] = {
                {"&#39;", '\''}, {"&amp;", '&'}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}};
            bool replaced = false;
            for (const auto& [entity, c] : entities)
                if (text.substr(i).starts_with(entity)) {
                    css += c;
                    i += entity.size() - 1;
                    replaced = true;
                    break;
                }
            if (replaced)
                continue;
        }
        css += text[i];
    }
    return css;
}

/// The classes of the rule with `declarations`, added to the sheet when it is new.
const std::string& internStyle(HtmlStyleSheet& sheet, std::string_view declarations) {
    if (auto it = sheet.index.find(declarations); it != sheet.index.end())
        return sheet.classes[it->second];
    const auto n = static_cast<std::uint32_t>(sheet.rules.size());
    std::string classes = "_";
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n, 36);
    classes.append(digits, end);
    for (const auto& marker : styleMarkers) {
        bool applies = declarations.find(marker.contains) != std::string_view::npos;
        if (!applies && marker.orStarts)
            applies = declarations.starts_with(marker.contains.substr(1));
        if (applies) {
            classes += ' ';
            classes += marker.className;
        }
    }
    sheet.rules.push_back(unescapedDeclarations(declarations));
    sheet.classes.push_back(std::move(classes));
    sheet.index.emplace(std::string(declarations), n);
    return sheet.classes.back();
}

thread_local std::size_t layerNameLooks = 0;

struct Renderer {
    std::string& out;

    /// When set, where each element's markup lies, for patches by element identity.
    std::vector<HtmlFrame::Node>* nodes = nullptr;
    std::unordered_set<std::string_view>* keys = nullptr;
    int current = -1; // the node of the element being written
    /// Inside an element made one for accessibility (`mergeRoot`), outside any control in it.
    bool hidingMerged = false;
    /// A menu's item is being written: its first control takes the item's role.
    bool menuItemPending = false;
    const Element* mergeRoot = nullptr;
    /// The children drawn next are named for their container's reading order (`aria-owns`);
    /// `readerIdFor` is the one being drawn. Their markup depends on the container: never kept.
    bool namesChildren = false;
    /// Inside a label that shows its title: the reader reads the label by it, and its icon
    /// would only say the title again.
    bool iconBesideTitle = false;
    // While a picture that the reader passes by is drawn (its name follows it as text).
    bool imageAsText = false;
    /// Which part of an image with views behind or over it is written: its wrapper takes the
    /// image's place and looks, the picture inside keeps what the reader reads.
    enum class ImagePart { whole, wrapper, picture } imagePart = ImagePart::whole;
    const Element* readerIdFor = nullptr;
    /// The frame before, whose kept lists are copied, and this frame's own.
    const HtmlFrame* previous = nullptr;
    /// Set when the frame before gives its kept entries up: they are moved over instead of
    /// shared. A moved entry stays in its map, without its list or element: not found again.
    HtmlFrame* giving = nullptr;
    HtmlKeptMap<HtmlFrame::KeptList>* kept = nullptr;
    HtmlFrame* frame = nullptr; // the frame being made, for its kept elements
    std::size_t refusedKeys = 0; // ids not keyed because an element before had them
    /// Unless strict, copied ranges were unique in the frame before and go unchecked: only
    /// drawn keys are collected, and the frame is checked for clashes once it is made.
    bool strictKeys = true;
    std::bitset<4096> drawnKeyHashes{};                         // a filter of the drawn keys
    std::vector<std::pair<std::size_t, std::size_t>> copiedRanges{}; // nodes copied from the frame before
    bool hiddenScreen = false;   // the navigation screen drawn next lies under another
    /// When set, looks go into this sheet and the markup names them by class; otherwise each
    /// element carries them in its style attribute.
    HtmlStyleSheet* sheet = nullptr;

    static constexpr std::string_view styleOpening = " style=\"";
    /// Starts the declarations of the tag being written; `endStyle` makes them its style.
    std::size_t beginStyle() {
        out += styleOpening;
        return out.size();
    }
    void endStyle(std::size_t start) {
        if (out.size() == start) {
            out.resize(start - styleOpening.size()); // nothing to say: no attribute
            return;
        }
        if (!sheet) {
            out += '"';
            return;
        }
        const auto tagStart = out.rfind('<', start);
        const auto opening = start - styleOpening.size();
        const auto classAt = std::string_view(out).substr(tagStart, opening - tagStart).find(" class=\"");
        std::size_t close = std::string::npos;
        if (classAt != std::string_view::npos) {
            const auto valueAt = tagStart + classAt + 8;
            close = out.find('"', valueAt);
            const std::string_view value = std::string_view(out).substr(valueAt, close - valueAt);
            // A second style attribute of one tag was ignored by the page's parser: so is this.
            if (value.starts_with('_') || value.find(" _") != std::string_view::npos) {
                out.resize(opening);
                return;
            }
        }
        const std::string& classes = internStyle(*sheet, std::string_view(out).substr(start));
        out.resize(opening);
        if (close == std::string::npos) {
            out += " class=\"";
            out += classes;
            out += '"';
            return;
        }
        out.insert(close, 1, ' ');
        out.insert(close + 1, classes);
    }

    /// Gives the tag that began at `tagStart` the element's key when it is the element's first
    /// markup, so the page can find it to replace it (ids repeated in one frame get none).
    void key(const Element& e, std::size_t tagStart) {
        if (!nodes || current < 0)
            return;
        auto& node = (*nodes)[static_cast<std::size_t>(current)];
        if (node.keyed || tagStart != node.start || e.id.empty())
            return;
        if (!keys->insert(e.id).second) {
            ++refusedKeys;
            return;
        }
        node.keyed = true;
        node.keyHash = std::hash<std::string_view>{}(e.id);
        drawnKeyHashes.set(node.keyHash % drawnKeyHashes.size());
        out += " data-k=\"";
        appendEscaped(out, e.id);
        out += '"';
    }
    /// The rows of a section, in a container keyed `<section id>#rows` (no id has a '#'): the
    /// header beside them is plain markup, so without a key of their own a row added, removed
    /// or given another identity would be sent as the whole section.
    void sectionRows(const Element& section) {
        if (!nodes || section.id.empty() || current < 0) {
            out += "<div class=\"list-section\">";
            elements(section.children);
            out += "</div>";
            return;
        }
        // In the frame's id store, which outlives the keys set that views it.
        const auto id = ids->add(section.id + "#rows");
        const int parent = current;
        const int self = static_cast<int>(nodes->size());
        nodes->push_back(HtmlFrame::Node{.id = id, .start = out.size(), .parent = parent});
        current = self;
        out += "<div class=\"list-section\"";
        if (keys->insert(id).second) {
            auto& node = (*nodes)[static_cast<std::size_t>(self)];
            node.keyed = true;
            node.keyHash = std::hash<std::string_view>{}(id);
            drawnKeyHashes.set(node.keyHash % drawnKeyHashes.size());
            out += " data-k=\"";
            appendEscaped(out, id);
            out += '"';
        } else {
            ++refusedKeys;
        }
        out += '>';
        elements(section.children);
        out += "</div>";
        (*nodes)[static_cast<std::size_t>(self)].end = out.size();
        current = parent;
    }
    HtmlIdStore* ids = nullptr; // the frame's, when it has nodes
    bool newIds = false;        // another store than the frame before's: copied ids go into it

    /// A wrapper tag that opens an element's markup: `<tag class="classes">` with its key.
    /// `withTextLook`: the control's texts are plain spans inside, so they take its font (at the
    /// text size), colour and opacity from here.
    void openWrapper(const char* tag, const char* classes, const Element& e, bool withTextLook = false) {
        const auto tagStart = out.size();
        out += '<';
        out += tag;
        out += " class=\"";
        out += classes;
        out += '"';
        key(e, tagStart);
        if (withTextLook) {
            const auto start = beginStyle();
            if (e.font)
                appendFont(out, *e.font);
            if (e.foreground) {
                out += "color:";
                appendColor(out, *e.foreground);
                out += ';';
            }
            // The control fades as a whole, its shown value with it, as any view does.
            if (e.opacity < 1) {
                out += "opacity:";
                appendNumber(out, e.opacity);
                out += ';';
            }
            endStyle(start);
        }
        out += '>';
    }

    // What style() writes is made of tokens, numbers and filtered names, already safe inside
    // the attribute, so it goes straight into the output.
    // The bar's looks as custom properties; the page's style sheet applies the scroll edge's
    // while the content is at its top and the standard one once it scrolls.
    void barLook(const char* prefix, const NavigationBarLook& look) {
        auto property = [&](const char* name) {
            out += "--bar-";
            out += prefix;
            out += name;
            out += ':';
        };
        if (look.background != NavigationBarLook::Background::standard) {
            property("background");
            if (look.background == NavigationBarLook::Background::transparent || !look.backgroundColor)
                out += "transparent";
            else
                appendColor(out, *look.backgroundColor);
            out += ';';
        }
        const std::pair<const char*, const std::optional<Color>*> colors[] = {
            {"title-color", &look.titleColor}, {"large-title-color", &look.largeTitleColor}};
        for (const auto& [name, color] : colors)
            if (*color) {
                property(name);
                appendColor(out, **color);
                out += ';';
            }
        const std::pair<const char*, const std::optional<Font>*> fonts[] = {
            {"title-font", &look.titleFont}, {"large-title-font", &look.largeTitleFont}};
        for (const auto& [name, font] : fonts)
            if (*font) {
                property(name);
                appendFontShorthand(**font);
                out += ';';
            }
    }
    void barLooks(const NavigationBarLooks& looks) {
        barLook("", looks.standard);
        barLook("edge-", looks.scrollEdge);
    }
    void appendFontShorthand(const Font& font) {
        if (!font.token.empty()) {
            out += "var(--font-";
            appendToken(out, font.token);
            out += ')';
            return;
        }
        out += weightValue(font.weight);
        out += ' ';
        appendNumber(out, font.size);
        out += "px var(--hvk-font-family)";
    }

    /// The shadows as a CSS filter list: "drop-shadow(x y r colour) ...".
    void appendShadows(const std::vector<ShadowStyle>& shadows) {
        for (std::size_t i = 0; i < shadows.size(); ++i) {
            const auto& sh = shadows[i];
            out += i ? " drop-shadow(" : "drop-shadow(";
            appendNumber(out, sh.x);
            out += "px ";
            appendNumber(out, sh.y);
            out += "px ";
            appendNumber(out, sh.radius);
            out += "px ";
            appendColor(out, sh.color);
            out += ')';
        }
    }

    void style(const Element& e) {
        const std::size_t start = beginStyle();
        switch (e.kind) {
        case ElementKind::vstack:
            if (e.alignment.horizontal != HAlign::center) {
                out += "align-items:";
                out += flexAlign(e.alignment.horizontal);
                out += ';';
            }
            break;
        case ElementKind::hstack:
            if (e.alignment.vertical != VAlign::center) {
                out += "align-items:";
                out += flexAlign(e.alignment.vertical);
                out += ';';
            }
            break;
        case ElementKind::navigationBar:
            if (e.extras().barLooks)
                barLooks(*e.extras().barLooks);
            break;
        case ElementKind::list:
            if (auto* spacing = e.attribute("rowSpacing")) {
                out += "--list-row-spacing:";
                for (char c : *spacing)
                    if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == '+' || c == '-')
                        out += c;
                out += "px;";
            }
            break;
        case ElementKind::progressView:
            // A determinate bar: the page fills this share of its width.
            if (!e.extras().value.empty()) {
                out += "--hvk-progress:";
                for (char c : e.extras().value)
                    if ((c >= '0' && c <= '9') || c == '.')
                        out += c;
                out += ';';
            }
            break;
        case ElementKind::pageIndicator:
            // Its own property: an inherited tint must not colour the dots.
            if (e.tint) {
                out += "--page-dot-color:";
                appendColor(out, *e.tint);
                out += ';';
            }
            break;
        case ElementKind::alert:
            // Its title, message and buttons at the platform's sizes for the text size.
            if (auto* size = e.attribute("dynamicTypeSize"))
                if (auto typeSize = dynamicTypeSizeNamed(*size)) {
                    appendLength(out, "--alert-title-size", preferredPointSize(TextStyle::headline, *typeSize));
                    appendLength(out, "--alert-message-size", preferredPointSize(TextStyle::footnote, *typeSize));
                    appendLength(out, "--alert-button-size", preferredPointSize(TextStyle::body, *typeSize));
                    out += "--alert-scale:";
                    appendNumber(out, preferredPointSize(TextStyle::headline, *typeSize) /
                                          preferredPointSize(TextStyle::headline, DynamicTypeSize::large));
                    out += ';';
                }
            break;
        case ElementKind::zstack:
            if (!(e.alignment == Alignment::center)) {
                out += "place-items:";
                out += flexAlign(e.alignment.vertical);
                out += ' ';
                out += flexAlign(e.alignment.horizontal);
                out += ';';
            }
            // What an unbounded frame gives, unless the stack's own frame sizes that axis.
            if (stackTakesAllRoom(e, true) && !(e.frame && (e.frame->width || e.frame->maxWidth)))
                out += "align-self:stretch;width:100%;";
            if (stackTakesAllRoom(e, false) && !(e.frame && (e.frame->height || e.frame->maxHeight)))
                out += "flex:1 1 auto;height:100%;";
            break;
        default:
            break;
        }
        if (e.spacing)
            appendLength(out, "gap", *e.spacing);
        if (e.kind == ElementKind::spacer) {
            if (e.frame && e.frame->minHeight) {
                out += "--hvk-spacer-min:";
                appendNumber(out, *e.frame->minHeight);
                out += "px;";
            }
        } else if (e.frame) {
            const auto& f = *e.frame;
            if (f.width)
                appendLength(out, "width", *f.width), out += "flex:none;";
            if (f.height) {
                appendLength(out, "height", *f.height);
                if (!f.minHeight && e.kind == ElementKind::button)
                    out += "min-height:0;"; // a fixed height, below the least height of buttons
            }
            if (f.minWidth)
                appendLength(out, "min-width", *f.minWidth);
            if (f.minHeight)
                appendLength(out, "min-height", *f.minHeight);
            if (f.maxWidth) {
                if (std::isinf(*f.maxWidth))
                    out += "align-self:stretch;width:100%;";
                else
                    appendLength(out, "max-width", *f.maxWidth);
            }
            if (f.maxHeight) {
                if (std::isinf(*f.maxHeight))
                    out += "flex:1 1 auto;height:100%;";
                else
                    appendLength(out, "max-height", *f.maxHeight);
            }
            if (!(f.alignment == Alignment::center) || f.maxWidth || f.maxHeight) {
                // A stack keeps its own layout: the frame places its content along its main
                // axis. Anything else becomes a column that places what it holds.
                if (e.kind == ElementKind::hstack) {
                    out += "justify-content:";
                    out += flexAlign(f.alignment.horizontal);
                    out += ';';
                } else if (e.kind == ElementKind::vstack) {
                    out += "justify-content:";
                    out += flexAlign(f.alignment.vertical);
                    out += ';';
                } else if (e.kind != ElementKind::zstack) {
                    out += "display:flex;flex-direction:column;align-items:";
                    out += flexAlign(f.alignment.horizontal);
                    out += ";justify-content:";
                    out += flexAlign(f.alignment.vertical);
                    out += ';';
                }
            }
        }
        if (!e.padding.isZero()) {
            // A negative padding moves the view over its neighbours: CSS has that as a margin.
            const double edges[] = {e.padding.top, e.padding.trailing, e.padding.bottom, e.padding.leading};
            out += "padding:";
            for (double v : edges) {
                appendNumber(out, v < 0 ? 0 : v);
                out += "px ";
            }
            out.back() = ';';
            if (std::any_of(std::begin(edges), std::end(edges), [](double v) { return v < 0; })) {
                out += "margin:";
                for (double v : edges) {
                    appendNumber(out, v < 0 ? v : 0);
                    out += "px ";
                }
                out.back() = ';';
            }
        }
        if (e.font)
            appendFont(out, *e.font);
        if (e.foreground) {
            out += "color:";
            appendColor(out, *e.foreground);
            out += ';';
        }
        if (isTintedAsset(e)) {
            // The picture's shape in the foreground colour, as a template image is drawn.
            out += "--hvk-tint-mask:url(assets/";
            appendAssetPath(out, e.image->name);
            out += ");";
        }
        if (e.background) {
            out += "background:";
            appendColor(out, *e.background);
            out += ';';
        }
        if (e.tint) {
            out += "--tint:";
            appendColor(out, *e.tint);
            out += ';';
        }
        // A date picker's wrapper carries it (openWrapper): here it would fade its input twice.
        if (e.opacity < 1 && e.kind != ElementKind::datePicker) {
            out += "opacity:";
            appendNumber(out, e.opacity);
            out += ';';
        }
        if (e.extras().cornerRadius > 0) {
            appendLength(out, "border-radius", e.extras().cornerRadius);
            out += "overflow:hidden;";
        }
        if (e.extras().border) {
            out += "box-shadow:inset 0 0 0 ";
            appendNumber(out, e.extras().border->width);
            out += "px ";
            appendColor(out, e.extras().border->color);
            out += ';';
        }
        if (!e.extras().shadows.empty()) {
            out += "filter:";
            appendShadows(e.extras().shadows);
            out += ';';
        }
        if (e.lineLimit) {
            out += "display:-webkit-box;-webkit-box-orient:vertical;overflow:hidden;-webkit-line-clamp:";
            char buf[16];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *e.lineLimit);
            if (ec == std::errc())
                out.append(buf, end);
            out += ';';
        }
        if (e.textAlignment) {
            out += *e.textAlignment == TextAlignment::center ? "text-align:center;" : "text-align:end;";
            // A value at a row's end that takes two lines shares them evenly ("4761 ****" over
            // "**** 0098"), rather than leaving one group alone on the second. A field's text
            // stays as typed.
            if (*e.textAlignment == TextAlignment::trailing && e.kind == ElementKind::text)
                out += "text-wrap:balance;";
        }
        if (e.hidden)
            out += isHiddenOnPage(e) ? "display:none;" : "visibility:hidden;";
        if (auto* z = e.attribute("zIndex")) {
            out += "z-index:";
            appendToken(out, *z);
            out += ';';
        }
        if (e.attribute("hitTesting"))
            out += "pointer-events:none;";
        // At its ideal width: it neither wraps nor shrinks where its container is narrower.
        if (auto* fixed = e.attribute("fixedSize");
            fixed && fixed->find('h') != std::string::npos && e.kind != ElementKind::image)
            out += "flex-shrink:0;min-width:max-content;";
        // Only its height is fixed: the text wraps at its container's width instead of running out of it.
        // A width of its own (a label column) it wraps within, and never shrinks below.
        else if (fixed && fixed->find('v') != std::string::npos && e.kind == ElementKind::text)
            out += e.frame && e.frame->width ? "white-space:normal;" : "white-space:normal;flex-shrink:1;min-width:0;";
        // A row gives the rest of its width to the others first (base.css).
        if (auto* priority = e.attribute("layoutPriority")) {
            double value = 0;
            std::from_chars(priority->data(), priority->data() + priority->size(), value);
            if (value > 0)
                out += "--hvk-priority:1;";
        }
        if (auto* blend = e.attribute("blendMode")) { // ui/Compositing.h
            out += "mix-blend-mode:";
            appendToken(out, *blend);
            out += ';';
        }
        if (auto* material = e.attribute("material")) {
            out += "background:var(--material-";
            appendToken(out, *material);
            out += ");-webkit-backdrop-filter:blur(12px);backdrop-filter:blur(12px);";
        }
        if (!e.backgrounds.empty() || !e.overlays.empty())
            out += "position:relative;";
        drawingStyle(e);
        endStyle(start);
        drawingAttributes(e);
    }

    /// The id the page sends events for.
    void eventIdAttribute(const Element& e) {
        out += " data-hvk-id=\"";
        appendEscaped(out, e.id);
        out += '"';
    }

    void testIdAttribute(const Element& e) {
        if (e.accessibilityIdentifier.empty())
            return;
        out += " data-testid=\"";
        appendEscaped(out, e.accessibilityIdentifier);
        out += '"';
    }

    void appearanceAttribute(const Element& e) {
        if (auto* scheme = e.attribute("colorScheme"))
            out += *scheme == "dark" ? " data-appearance=\"dark\"" : " data-appearance=\"light\"";
    }

    /// Whether the app lets the view reach under the bottom safe area (a background that fills
    /// the screen): the edges come as their bits.
    static bool ignoresBottomSafeArea(const Element& e) {
        const auto* edges = e.attribute("ignoresSafeArea");
        unsigned bits = 0;
        if (edges)
            std::from_chars(edges->data(), edges->data() + edges->size(), bits);
        return (bits & Edges::bottom.bits) != 0;
    }

    void common(const Element& e, bool interactive) {
        if ((interactive || e.handlers) && imagePart != ImagePart::picture)
            eventIdAttribute(e);
        // An empty text takes no room on the screen, and the reader passes it by as the phone's does.
        if (decorativeIcon(e) || (e.kind == ElementKind::text && e.text.empty()) || imageAsText) {
        } else if (!e.accessibilityLabel.empty()) {
            out += " aria-label=\"";
            appendEscaped(out, e.accessibilityLabel);
            out += '"';
        } else if (auto* icon = e.attribute("iconName")) {
            out += " aria-label=\"";
            appendEscaped(out, *icon);
            out += '"';
        }
        if (imagePart != ImagePart::picture)
            testIdAttribute(e);
        // The reader tells the value after the name, then the hint.
        // A slider tells its value as its own (aria-valuetext).
        const auto* value = e.kind == ElementKind::slider ? nullptr : e.attribute("accessibilityValue");
        if ((value && !value->empty()) || !e.extras().accessibilityHint.empty()) {
            out += " aria-description=\"";
            if (value)
                appendEscaped(out, *value);
            if (value && !value->empty() && !e.extras().accessibilityHint.empty())
                out += ", ";
            appendEscaped(out, e.extras().accessibilityHint);
            out += '"';
        }
        accessibilityRole(e);
        if (readerIdFor == &e) {
            out += " id=\"";
            appendReaderId(e.id);
            out += '"';
        }
        if (imagePart != ImagePart::picture)
            appearanceAttribute(e);
        if (e.accessibilityHidden || imageAsText ||
            (hidingMerged && &e != mergeRoot && !interactive && !e.handlers && !holdsControl(e)))
            out += " aria-hidden=\"true\"";
        // A control the reader skips is no stop of the keyboard either, where the reader would land.
        if (e.accessibilityHidden && e.kind == ElementKind::button)
            out += " tabindex=\"-1\"";
        if (auto* focus = e.attribute("accessibilityFocus"); focus && *focus == "true")
            out += " data-hvk-a11y-focus";
        // A control beside a field (its clear button) that must not take the field's focus.
        if (e.attribute("keepsFocus"))
            out += " data-hvk-keeps-focus";
        // Text shown as written, also where the container changes its case (section headers).
        if (e.attribute("textCase"))
            out += " data-text-case=\"none\"";
        // At the screen's foot such a view reaches under the home indicator (base.css).
        if (ignoresBottomSafeArea(e) && imagePart != ImagePart::picture)
            out += " data-hvk-ignores-safe-bottom";
        if (imagePart != ImagePart::picture)
            style(e);
        else if (e.attribute("redacted"))
            out += " data-redacted";
    }

    /// What the reader calls a switch or a slider without a label: its texts, else, inside an
    /// element made one, that element's name, which the control acts for.
    std::string controlName(const Element& e) const {
        auto label = e.allText();
        if (label.empty() && mergeRoot)
            label = mergeRoot->accessibilityLabel;
        return label;
    }

    /// Whether a control (or a region the keyboard scrolls) lies inside: a part of an element made
    /// one that holds one stays open to the reader, as hiding it would hide the control too.
    static bool holdsControl(const Element& e) {
        for (const auto& c : e.children) {
            switch (c.kind) {
            case ElementKind::button:
            case ElementKind::navigationLink:
            case ElementKind::textField:
            case ElementKind::secureField:
            case ElementKind::toggle:
            case ElementKind::slider:
            case ElementKind::picker:
            case ElementKind::datePicker:
            case ElementKind::menu:
            case ElementKind::list:
            case ElementKind::scrollView:
            case ElementKind::pageView:
                if (!c.accessibilityHidden)
                    return true;
                break;
            default:
                break;
            }
            if (c.handlers || holdsControl(c))
                return true;
        }
        return false;
    }

    /// The id by which a container names a child for the reader's order (`aria-owns`).
    void appendReaderId(const std::string& id) {
        out += "a11y-";
        appendEscaped(out, id);
    }

    /// What the reader calls the element: a heading, a button, a group that is one element or
    /// one that holds others; whether it is selected.
    void accessibilityRole(const Element& e) {
        const auto* traitsText = e.attribute("accessibilityTraits");
        const auto traits = traitsText ? accessibilityTraits(e) : AccessibilityTraits{};
        const auto* merged = &e == mergeRoot ? e.attribute("accessibilityElement") : nullptr;
        const bool control = e.kind == ElementKind::button || e.kind == ElementKind::navigationLink;
        if (control && std::exchange(menuItemPending, false))
            out += " role=\"menuitem\"";
        else if (traits.contains(AccessibilityTraits::isHeader) && !control)
            out += " role=\"heading\" aria-level=\"2\"";
        else if (traits.contains(AccessibilityTraits::isButton) && !control)
            out += " role=\"button\"";
        else if (merged || e.attribute("accessibilityContainer") || namedStack(e))
            out += " role=\"group\"";
        else if (e.kind == ElementKind::asyncImage && !e.accessibilityLabel.empty())
            out += " role=\"img\""; // a picture loaded later, read by its name
        if (merged) {
            // One element for the reader: it reads its label, over children it skips.
            out += " data-hvk-a11y-element=\"";
            out += *merged == "combine" ? "combine" : "ignore";
            out += '"';
        } else if (e.attribute("accessibilityContainer")) {
            out += " data-hvk-a11y-element=\"contain\"";
        }
        if (traits.contains(AccessibilityTraits::isSelected))
            out += " aria-current=\"true\"";
        if (sortsChildren(e)) {
            // The reader's order, by descending priority; the screen keeps the order it shows.
            std::vector<const Element*> order;
            for (const auto& c : e.children)
                order.push_back(&c);
            std::stable_sort(order.begin(), order.end(), [](const Element* a, const Element* b) {
                return accessibilitySortPriority(*a) > accessibilitySortPriority(*b);
            });
            out += " aria-owns=\"";
            for (std::size_t i = 0; i < order.size(); ++i) {
                if (i > 0)
                    out += ' ';
                appendReaderId(order[i]->id);
            }
            out += '"';
        }
    }

    /// A stack with an accessibility label of its own: a plain block may carry no name, a group may.
    static bool namedStack(const Element& e) {
        if (e.accessibilityLabel.empty())
            return false;
        switch (e.kind) {
        case ElementKind::vstack:
        case ElementKind::hstack:
        case ElementKind::zstack:
        case ElementKind::box:
        case ElementKind::page:
        case ElementKind::gestureArea:
        case ElementKind::geometryReader:
        case ElementKind::scrollView:
        case ElementKind::list:
            return true;
        default:
            return false;
        }
    }

    /// A stack whose children the reader visits in an order of their own.
    static bool sortsChildren(const Element& e) {
        if (e.kind != ElementKind::vstack && e.kind != ElementKind::hstack && e.kind != ElementKind::zstack &&
            e.kind != ElementKind::box)
            return false;
        for (const auto& c : e.children)
            if (c.attribute("accessibilitySortPriority") && accessibilitySortPriority(c) != 0)
                return true;
        return false;
    }

    void open(const char* tag, std::string_view classes, const Element& e, bool interactive = false) {
        openWith(tag, classes, {}, e, interactive);
    }
    /// `more`: further classes that come from the element's data (escaped).
    void openWith(const char* tag, std::string_view classes, std::string_view more, const Element& e,
                  bool interactive = false) {
        const auto tagStart = out.size();
        out += '<';
        out += tag;
        out += " class=\"";
        out += classes;
        appendEscaped(out, more);
        out += '"';
        key(e, tagStart);
        common(e, interactive);
    }

    void attr(const char* name, std::string_view value) {
        out += ' ';
        out += name;
        out += "=\"";
        appendEscaped(out, value);
        out += '"';
    }

    /// Each view behind or over an element in a wrapper keyed `<its id>#decoration` (no id has a
    /// '#'): as plain markup among the element's children, one that comes or goes (a loading
    /// cover over a long list) would be sent as the element with everything inside it.
    void decorations(const std::vector<Element>& list, const char* cls, bool placed = false) {
        for (const auto& d : list) {
            const bool node = nodes && current >= 0 && !d.id.empty();
            const int parent = current;
            const int self = node ? static_cast<int>(nodes->size()) : -1;
            if (node) {
                nodes->push_back(
                    HtmlFrame::Node{.id = ids->add(d.id + "#decoration"), .start = out.size(), .parent = parent});
                current = self;
            }
            out += "<div class=\"";
            out += cls;
            if (placed)
                overlayPlace(d.alignment);
            out += '"';
            if (node && keys->insert((*nodes)[static_cast<std::size_t>(self)].id).second) {
                auto& wrapper = (*nodes)[static_cast<std::size_t>(self)];
                wrapper.keyed = true;
                wrapper.keyHash = std::hash<std::string_view>{}(wrapper.id);
                drawnKeyHashes.set(wrapper.keyHash % drawnKeyHashes.size());
                out += " data-k=\"";
                appendEscaped(out, wrapper.id);
                out += '"';
            } else if (node) {
                ++refusedKeys;
            }
            out += " aria-hidden=\"true\">";
            element(d);
            out += "</div>";
            if (node) {
                (*nodes)[static_cast<std::size_t>(self)].end = out.size();
                current = parent;
            }
        }
    }

    void children(const Element& e) {
        decorations(e.backgrounds, "decoration background");
        elements(e.children);
        overlays(e);
    }

    void overlays(const Element& e) { decorations(e.overlays, "decoration overlay", true); }

    /// Where an overlay stands in its element: the page centres it unless told otherwise.
    void overlayPlace(Alignment a) {
        if (a.vertical == VAlign::top)
            out += " at-top";
        else if (a.vertical == VAlign::bottom)
            out += " at-bottom";
        if (a.horizontal == HAlign::leading)
            out += " at-leading";
        else if (a.horizontal == HAlign::trailing)
            out += " at-trailing";
    }

    /// The elements of `list` one after another; a list the frame before drew as well is copied
    /// from it. A list whose ids clash with ones before it is drawn, so that the keys come out
    /// as drawing gives them.
    void elements(const ElementList& list) {
        const auto& storage = list.storage();
        // Markup made inside an accessibility element depends on it: drawn, never kept.
        if (!nodes || !kept || !storage || hidingMerged || namesChildren) {
            for (const auto& c : list)
                element(c);
            return;
        }
        if (previous)
            if (const auto* found = previous->kept.find(storage.get());
                found && found->list && copyKept(*found))
                return;
        const auto firstNode = nodes->size(), start = out.size(), refusedBefore = refusedKeys;
        const auto place = reservePlace(firstNode);
        for (const auto& c : list)
            element(c);
        // Only a list that something else holds too can come again; one that refused a key
        // depends on what came before it.
        if (storage.use_count() > 1 && refusedKeys == refusedBefore) {
            kept->insert_or_assign(storage.get(), HtmlFrame::KeptList{storage, firstNode, nodes->size() - firstNode,
                                                                     start, out.size()});
            fillPlace(place, 0, storage.get());
        }
    }

    /// The places are noted in node order, so that the frame needs no sort of them: an entry's
    /// place is taken where its first node comes, before the places of what lies inside it, and
    /// named once the entry is made (a place left unnamed is dropped).
    static constexpr std::size_t noPlace = static_cast<std::size_t>(-1);
    std::size_t reservePlace(std::size_t firstNode) {
        if (!frame)
            return noPlace;
        frame->keptPlaces.push_back(HtmlFrame::KeptPlace{firstNode, 0, nullptr});
        return frame->keptPlaces.size() - 1;
    }
    void fillPlace(std::size_t place, int map, const void* key) {
        if (place == noPlace)
            return;
        auto& at = frame->keptPlaces[place];
        at.map = map;
        at.key = key;
    }
    void notePlace(int map, const void* key, std::size_t firstNode) {
        if (frame)
            frame->keptPlaces.push_back(HtmlFrame::KeptPlace{firstNode, map, key});
    }
    static int mapIndex(HtmlKeptMap<HtmlFrame::KeptElement> HtmlFrame::*map) {
        return map == &HtmlFrame::keptElements ? 1 : 2;
    }

    static const void* held(const HtmlFrame::KeptList& e) { return e.list.get(); }
    static const void* held(const HtmlFrame::KeptElement& e) { return e.element.get(); }
    /// An entry of the frame before for this frame: moved out of it when it gives them up (the
    /// entry lies in `giving`, which is not const), and noted, so that a frame drawn again with
    /// strict keys can give the entries back first.
    struct Taken {
        int map = 0;
        const void* key = nullptr;
        const void* held = nullptr;
    };
    std::vector<Taken> taken{};
    template <class Entry> Entry take(const Entry& entry, int map, const void* key) {
        // Not `?:`, whose result would be a copy of the const entry either way.
        if (!giving)
            return entry;
        taken.push_back(Taken{map, key, held(entry)});
        return std::move(const_cast<Entry&>(entry));
    }
    template <class Held> void giveBack(const Held& slot, Held back) const {
        if (giving)
            const_cast<Held&>(slot) = std::move(back);
    }

    /// The kept entries of the frame before inside the range of its nodes [first, first + count),
    /// copied to where the range now lies: `moved` nodes and `shift` bytes on.
    void carryKept(std::size_t first, std::size_t count, std::ptrdiff_t moved, std::ptrdiff_t shift) {
        if (!frame)
            return;
        const auto& places = previous->keptPlaces;
        auto at = std::lower_bound(places.begin(), places.end(), first,
                                   [](const HtmlFrame::KeptPlace& p, std::size_t n) { return p.firstNode < n; });
        // The entries of a long list lie all over both frames' maps: each is asked for a few
        // places ahead, so that the lookups wait for memory together instead of one by one.
        // Small maps stay in the cache, where asking ahead only costs.
        const auto entries =
            previous->kept.size() + previous->keptElements.size() + previous->keptWrappers.size();
        const std::ptrdiff_t ahead = entries >= 4096 ? 8 : 0;
        auto prefetch = [&](const HtmlFrame::KeptPlace& p) {
            if (p.map == 0) {
                previous->kept.prefetch(p.key);
                frame->kept.prefetch(p.key);
            } else {
                const auto member = p.map == 1 ? &HtmlFrame::keptElements : &HtmlFrame::keptWrappers;
                (previous->*member).prefetch(p.key);
                (frame->*member).prefetch(p.key);
            }
        };
        for (auto p = at; p != places.end() && p - at < ahead && p->firstNode < first + count; ++p)
            prefetch(*p);
        for (; at != places.end() && at->firstNode < first + count; ++at) {
            if (ahead > 0 && places.end() - at > ahead && at[ahead].firstNode < first + count)
                prefetch(at[ahead]);
            auto carry = [&](auto& mine, const auto& theirs) {
                const auto* found = theirs.find(at->key);
                // An entry given again later in that frame lies elsewhere: that place is not it.
                if (!found || found->firstNode != at->firstNode ||
                    found->firstNode + found->nodeCount > first + count || !held(*found))
                    return;
                auto entry = take(*found, at->map, at->key);
                entry.firstNode = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(entry.firstNode) + moved);
                entry.start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(entry.start) + shift);
                entry.end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(entry.end) + shift);
                notePlace(at->map, at->key, entry.firstNode);
                mine.insert_or_assign(at->key, std::move(entry));
            };
            if (at->map == 0)
                carry(frame->kept, previous->kept);
            else if (at->map == 1)
                carry(frame->keptElements, previous->keptElements);
            else
                carry(frame->keptWrappers, previous->keptWrappers);
        }
    }

    bool keysClash() const;
    /// Copies the markup and nodes of a range of the frame before. With strict keys, unless a
    /// key in it was given already in this frame: then nothing is copied and the caller draws
    /// instead; else its keys are checked once the frame is made (`keysClash`).
    bool copyRange(std::size_t first, std::size_t count, std::size_t from, std::size_t to) {
        const auto& before = previous->nodes;
        const auto last = first + count;
        for (auto i = first; strictKeys && i < last; ++i)
            if (before[i].keyed && !keys->insert(before[i].id).second) {
                for (auto j = first; j < i; ++j) // taken back: the range is drawn instead
                    if (before[j].keyed)
                        keys->erase(before[j].id);
                return false;
            }
        copiedRanges.emplace_back(first, count);
        const auto firstNode = nodes->size(), start = out.size();
        out.append(previous->html, from, to - from);
        const auto shift = static_cast<std::ptrdiff_t>(start) - static_cast<std::ptrdiff_t>(from);
        const auto moved = static_cast<int>(firstNode) - static_cast<int>(first);
        nodes->reserve(firstNode + count);
        for (auto i = first; i < last; ++i) {
            auto& n = nodes->emplace_back(before[i]);
            if (newIds)
                n.id = ids->add(n.id);
            n.start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(n.start) + shift);
            n.end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(n.end) + shift);
            n.parent = n.parent < static_cast<int>(first) ? current : n.parent + moved;
            n.firstChild = n.nextSibling = -1;
            n.hashed = true;
        }
        carryKept(first, count, moved, shift);
        return true;
    }

    // The entry is taken before its range is copied: that range holds the entry's own place, so
    // the copy would carry it along too.
    bool copyKept(const HtmlFrame::KeptList& from) {
        const auto firstNode = nodes->size(), start = out.size();
        const auto place = reservePlace(firstNode);
        const auto* key = from.list.get();
        auto list = take(from, 0, key).list;
        if (!copyRange(from.firstNode, from.nodeCount, from.start, from.end)) {
            giveBack(from.list, std::move(list));
            return false;
        }
        kept->insert_or_assign(
            key, HtmlFrame::KeptList{std::move(list), firstNode, from.nodeCount, start, out.size()});
        fillPlace(place, 0, key);
        return true;
    }

    /// What the markup of an element is kept by: for an element around one other whose
    /// children are shared (a list's row made anew around a reused view's output), that one's
    /// children list; else its own children list when that is shared. Whether the element's own
    /// list is shared as well must not matter: it may be held by a copy of the tree.
    struct KeptKey {
        HtmlKeptMap<HtmlFrame::KeptElement> HtmlFrame::*map = nullptr;
        const void* list = nullptr;
    };
    static KeptKey keptKeyOf(const Element& e) {
        if (e.children.size() == 1)
            if (const auto& inner = e.children[0].children.storage(); inner && inner.use_count() > 1)
                return {&HtmlFrame::keptWrappers, inner.get()};
        if (const auto& storage = e.children.storage(); storage && storage.use_count() > 1)
            return {&HtmlFrame::keptElements, storage.get()};
        return {};
    }

    /// An element alike to one drawn last frame is copied from it. Drawn inside an
    /// accessibility element or under a hidden screen, its markup depends on more than itself:
    /// never kept.
    bool copyKeptElement(const Element& e) {
        if (hidingMerged || hiddenScreen)
            return false;
        const auto key = keptKeyOf(e);
        if (!key.list)
            return false;
        const auto& before = previous->*key.map;
        const auto* found = before.find(key.list);
        if (!found || !found->element || !drawsAlike(*found->element, e, key.map == &HtmlFrame::keptWrappers))
            return false;
        const auto& from = *found;
        const auto firstNode = nodes->size(), start = out.size();
        const auto place = reservePlace(firstNode);
        auto element = take(from, mapIndex(key.map), key.list).element; // before the copy, as in `copyKept`
        if (!copyRange(from.firstNode, from.nodeCount, from.start, from.end)) {
            giveBack(from.element, std::move(element));
            return false;
        }
        (frame->*key.map)
            .insert_or_assign(key.list, HtmlFrame::KeptElement{std::move(element), firstNode, from.nodeCount,
                                                               start, out.size()});
        fillPlace(place, mapIndex(key.map), key.list);
        return true;
    }
    void keepElement(const Element& e, std::size_t place, std::size_t firstNode, std::size_t start,
                     std::size_t refusedBefore) {
        const auto key = keptKeyOf(e);
        if (!key.list || refusedKeys != refusedBefore)
            return;
        (frame->*key.map)
            .insert_or_assign(key.list, HtmlFrame::KeptElement{std::make_shared<const Element>(e), firstNode,
                                                               nodes->size() - firstNode, start, out.size()});
        fillPlace(place, mapIndex(key.map), key.list);
    }

    /// The device's captures blank this box; the page keeps its content from being selected,
    /// dragged or offered in a context menu.
    void captureProtectedBox(const Element& e) {
        openWith("div", "box capture-protected", {}, e);
        out += " data-hvk-capture-protected>";
        children(e);
        out += "</div>";
    }

    void simple(const char* tag, std::string_view classes, const Element& e, std::string_view more = {}) {
        openWith(tag, classes, more, e);
        out += '>';
        decorations(e.backgrounds, "decoration background");
        namesChildren = sortsChildren(e);
        elements(e.children);
        namesChildren = false;
        overlays(e);
        out += "</";
        out += tag;
        out += '>';
    }

    void field(const Element& e) {
        bool secure = e.kind == ElementKind::secureField;
        bool multiline = e.attribute("multiline") != nullptr;
        const auto* fieldStyle = e.attribute("textFieldStyle");
        openWrapper("label", fieldStyle && *fieldStyle == "plain" ? "text-field plain" : "text-field", e);
        const bool grows = multiline && e.attribute("grows");
        out += multiline ? "<textarea" : "<input";
        attr("id", e.id);
        // A growing field starts one line high and takes the height its text needs. A field whose
        // compression resistance is below the standard 750 yields its width to the row's other
        // views first (base.css).
        out += grows ? " class=\"text-field-input grows" : " class=\"text-field-input";
        if (const auto* resistance = e.attribute("horizontalCompressionResistance")) {
            double value = 750;
            std::from_chars(resistance->data(), resistance->data() + resistance->size(), value);
            if (value < 750)
                out += " yields";
        }
        out += grows ? "\" rows=\"1\"" : "\"";
        common(e, true);
        if (!multiline) {
            std::string type = secure ? "password" : "text";
            if (auto* k = e.attribute("keyboardType"); k && !secure) {
                // A text field with the e-mail keyboard: type="email" makes the browser rewrite an
                // international domain into punycode as it is typed.
                if (*k == "emailAddress")
                    attr("inputmode", "email");
                else if (*k == "phonePad")
                    type = "tel";
                else if (*k == "URL")
                    type = "url";
                else if (*k == "numberPad" || *k == "decimalPad")
                    attr("inputmode", *k == "numberPad" ? "numeric" : "decimal");
                else if (*k == "numbersAndPunctuation")
                    attr("inputmode", "numeric"); // digits first; the field still takes any character

            }
            if (auto* role = e.attribute("role"); role && *role == "search")
                type = "search";
            attr("type", type);
            attr("value", e.extras().value); // a secure field's value is its mask
        }
        if (!e.extras().placeholder.empty())
            attr("placeholder", e.extras().placeholder);
        if (secure)
            attr("autocomplete",
                 e.attribute("textContentType") && *e.attribute("textContentType") == "newPassword"
                     ? "new-password"
                     : "current-password");
        else if (auto* ct = e.attribute("textContentType")) {
            attr("autocomplete", *ct == "oneTimeCode"       ? "one-time-code"
                                 : *ct == "emailAddress"    ? "email"
                                 : *ct == "telephoneNumber" ? "tel"
                                                            : *ct);
        }
        if (e.attribute("autocapitalization"))
            attr("autocapitalize", "off");
        if (e.attribute("autocorrection") || secure)
            out += " spellcheck=\"false\" autocorrect=\"off\"";
        // A field of sensitive data offers paste and selection, never copy or cut.
        if (auto* menu = e.attribute("editMenu"); menu && *menu == "pasteAndSelect")
            out += " data-hvk-paste-and-select";
        if (auto* s = e.attribute("submitLabel"))
            attr("enterkeyhint", *s == "return" ? "enter" : *s == "continue" ? "next" : *s);
        if (!e.enabled)
            out += " disabled";
        if (auto* focused = e.attribute("focused"))
            attr("data-hvk-focus", *focused); // the page moves the focus when this turns true
        if (multiline) {
            out += '>';
            appendEscaped(out, e.extras().value);
            out += "</textarea>";
        } else {
            out += '>';
        }
        out += "</label>";
    }

    /// "top trailing bottom leading" in points, as a padding.
    void rowInsets(std::string_view insets) {
        for (char ch : insets)
            if ((ch >= '0' && ch <= '9') || ch == '.' || ch == ' ' || ch == '-')
                out += ch == ' ' ? "px " : std::string(1, ch);
        out += "px";
    }

    void picker(const Element& e) {
        auto* style = e.attribute("pickerStyle");
        if (!style || *style == "menu")
            return pickerMenu(e);
        if (style && *style == "segmented") {
            open("div", "segmented", e, true);
            out += " role=\"radiogroup\"";
            if (!e.text.empty())
                attr("aria-label", e.text);
            out += '>';
            for (const auto& o : e.extras().options) {
                out += "<label class=\"segment\"><input type=\"radio\"";
                attr("name", e.id);
                attr("value", o.value);
                if (!o.accessibilityLabel.empty())
                    attr("aria-label", o.accessibilityLabel);
                if (o.value == e.extras().value)
                    out += " checked";
                if (!e.enabled)
                    out += " disabled";
                out += "><span";
                if (o.value == e.extras().value &&
                    (e.extras().selectedFont || e.extras().selectedForeground)) {
                    const auto start = beginStyle();
                    if (e.extras().selectedFont)
                        appendFont(out, *e.extras().selectedFont);
                    if (e.extras().selectedForeground) {
                        out += "color:";
                        appendColor(out, *e.extras().selectedForeground);
                        out += ';';
                    }
                    endStyle(start);
                }
                out += '>';
                appendEscaped(out, o.label);
                out += "</span></label>";
            }
            out += "</div>";
            return;
        }
        openWrapper("label", "picker hstack", e);
        if (!e.text.empty() && !e.attribute("labelsHidden")) {
            out += "<span class=\"text\">";
            appendEscaped(out, e.text);
            out += "</span><span class=\"spacer\"></span>";
        }
        open("select", "picker-select", e, true);
        if (!e.text.empty() && e.attribute("labelsHidden"))
            attr("aria-label", e.text);
        if (!e.enabled)
            out += " disabled";
        out += '>';
        for (const auto& o : e.extras().options) {
            out += "<option";
            attr("value", o.value);
            if (o.value == e.extras().value)
                out += " selected";
            out += '>';
            appendEscaped(out, o.label);
            out += "</option>";
        }
        out += "</select></label>";
    }

    void layer(const Element& e) {
        auto* presentation = e.attribute("presentation");
        if (!presentation) {
            open("div", "screen vstack", e);
            out += " data-hvk-layer=\"root\">";
            children(e);
            out += "</div>";
            return;
        }
        bool isAlert = *presentation == "alert" || *presentation == "confirmationDialog";
        std::string classes = isAlert ? "alert-layer " : "presentation vstack ";
        classes += *presentation;
        open("div", classes.c_str(), e, true);
        attr("id", e.id);
        if (isAlert)
            out += " role=\"alertdialog\" aria-modal=\"true\"";
        else
            out += " role=\"dialog\" aria-modal=\"true\"";
        // A label of the layer's own is written with the others.
        if (auto* name = dialogName(e); name && e.accessibilityLabel.empty())
            attr("aria-label", *name);
        if (e.attribute("closing"))
            out += " data-hvk-closing";
        if (allowsInteractiveDismiss(e))
            out += " data-hvk-swipe-dismiss";
        out += '>';
        children(e);
        out += "</div>";
    }

    /// What the reader calls a presented layer: an alert's title, else the title of the screen
    /// it shows on top (its last navigation bar with one), not one of a layer presented over it.
    /// A layer without a title is a window of the app, called by the app's name.
    static const std::string* dialogName(const Element& e) {
        if (auto* title = dialogTitle(e))
            return title;
        static const std::string app = [] {
            const auto& bundle = Bundle::main();
            return bundle.object("CFBundleDisplayName").value_or(bundle.object("CFBundleName").value_or(""));
        }();
        return app.empty() ? nullptr : &app;
    }

    /// Whether a screen's navigation bar may lie inside: a navigation stack is a frame of the
    /// layer, placed in its layout containers, a tab or a page, never inside its content (a
    /// list, a scroll view, a control), which is not looked into however many rows it holds.
    static bool mayHoldScreens(ElementKind kind) {
        switch (kind) {
        case ElementKind::vstack:
        case ElementKind::hstack:
        case ElementKind::zstack:
        case ElementKind::box:
        case ElementKind::gestureArea:
        case ElementKind::geometryReader:
        case ElementKind::sheetContent:
        case ElementKind::tabView:
        case ElementKind::pageView:
        case ElementKind::page:
        case ElementKind::navigationStack:
        case ElementKind::navigationScreen:
            return true;
        default:
            return false;
        }
    }

    /// The last alert or navigation bar with a title inside the layer, a layer over it left out.
    static const std::string* dialogTitle(const Element& e) {
        const std::string* found = nullptr;
        auto visit = [&found](auto& self, const Element& c) -> void {
            ++layerNameLooks;
            if (c.kind == ElementKind::alert || c.kind == ElementKind::navigationBar) {
                if (!c.text.empty())
                    found = &c.text;
                return;
            }
            if (!mayHoldScreens(c.kind))
                return;
            for (const auto& child : c.children)
                self(self, child);
        };
        for (const auto& c : e.children)
            visit(visit, c);
        return found;
    }

    void navigationStack(const Element& e) {
        open("div", "navigation-stack", e);
        out += '>';
        // Each screen is an element of its own, so that a push or a pop adds or removes just it.
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            const auto& screen = e.children[i];
            const bool top = i + 1 == e.children.size();
            if (screen.kind == ElementKind::navigationScreen) {
                hiddenScreen = !top;
                element(screen);
                continue;
            }
            open("section", "navigation-screen vstack", screen);
            bottomToolbarMark(screen);
            if (!top)
                out += " hidden";
            out += '>';
            children(screen);
            out += "</section>";
        }
        out += "</div>";
    }

    /// A screen with a bottom toolbar says so: the toolbar keeps out of the home indicator, so the
    /// screen's content above it does not (base.css); a rule that looked into the screen for the
    /// toolbar made the page style every element again whenever a layer came or went.
    void bottomToolbarMark(const Element& screen) {
        for (const auto& c : screen.children)
            if (c.kind == ElementKind::navigationBar)
                for (const auto& item : c.children)
                    if (auto* p = item.attribute("placement"); p && *p == "bottomBar") {
                        out += " data-hvk-bottom-toolbar";
                        return;
                    }
    }

    void navigationBar(const Element& e) {
        // One element around the bar and its keyboard and bottom toolbars, so that a patch of the
        // bar replaces them all (and leaves no toolbar behind); it takes no box of its own.
        open("div", "navigation-bar-group", e);
        out += "><header class=\"navigation-bar\"";
        if (e.attribute("barHidden"))
            out += " hidden";
        if (auto* mode = e.attribute("titleDisplayMode"))
            attr("data-title-mode", *mode);
        out += '>';
        std::string_view slots[] = {"leading", "principal", "trailing"};
        for (const auto& c : e.children)
            if (auto* role = c.attribute("role"); role && *role == "back") {
                open("button", "button navigation-back", c, true);
                out += " type=\"button\"><span aria-hidden=\"true\">\u2039</span></button>";
            }
        for (auto slot : slots) {
            out += "<div class=\"navigation-bar-";
            out += slot;
            out += "\">";
            if (slot == "principal" && !e.text.empty()) {
                out += "<h1 class=\"navigation-title\">";
                appendEscaped(out, e.text);
                out += "</h1>";
            }
            for (const auto& c : e.children)
                if (auto* p = c.attribute("placement"); p && *p == slot)
                    for (const auto& item : c.children)
                        element(item);
            out += "</div>";
        }
        out += "</header>";
        for (const auto& c : e.children)
            if (auto* p = c.attribute("placement"); p && (*p == "bottomBar" || *p == "keyboard")) {
                out += "<div class=\"toolbar-";
                out += *p == "bottomBar" ? "bottom" : "keyboard";
                out += " hstack\">";
                for (const auto& item : c.children)
                    element(item);
                out += "</div>";
            }
        out += "</div>";
    }

    bool decorativeIcon(const Element& e) const {
        return iconBesideTitle && (e.kind == ElementKind::image || e.kind == ElementKind::asyncImage);
    }

    /// A named picture whose image trait was removed: the reader reads its name where it stands,
    /// as text. HTML names no element that is neither a picture nor a group, so the picture is
    /// hidden from the reader and a text it reads, not shown, follows it.
    bool readsNameAsText(const Element& e) const {
        return !e.accessibilityLabel.empty() && !decorativeIcon(e) && !e.accessibilityHidden &&
               !(hidingMerged && &e != mergeRoot && !e.handlers) &&
               !accessibilityTraits(e).contains(AccessibilityTraits::isImage);
    }

    void image(const Element& e) {
        if (!readsNameAsText(e))
            return imageTag(e);
        // The wrapper draws no box, so the picture stays where the stack lays it out.
        out += "<span class=\"reader-image\">";
        imageAsText = true;
        imageTag(e);
        imageAsText = false;
        out += "<span class=\"reader-text\">";
        appendEscaped(out, e.accessibilityLabel);
        out += "</span></span>";
    }

    /// A picture holds no markup: one with views behind or over it (a badge) is drawn in a
    /// wrapper that stands where the picture would, with its key, frame, padding and looks, and
    /// holds the layers as other elements do; the picture fills it (base.css).
    void imageTag(const Element& e) {
        if (e.backgrounds.empty() && e.overlays.empty())
            return picture(e);
        if (auto* url = e.attribute("asyncURL"); url && !isLoadableImageURL(*url))
            return; // the failure part shows instead
        const auto tagStart = out.size();
        const bool symbol = !e.attribute("asyncURL") && e.image->kind == ImageSource::Kind::system;
        out += "<span class=\"";
        out += symbol                     ? "decorated-image symbol-frame"
               : e.attribute("resizable") ? "decorated-image image resizable"
                                          : "decorated-image image";
        out += '"';
        key(e, tagStart);
        if (e.handlers)
            eventIdAttribute(e);
        testIdAttribute(e);
        appearanceAttribute(e);
        imagePart = ImagePart::wrapper;
        style(e);
        imagePart = ImagePart::whole;
        out += '>';
        decorations(e.backgrounds, "decoration background");
        imagePart = ImagePart::picture;
        picture(e);
        imagePart = ImagePart::whole;
        overlays(e);
        out += "</span>";
    }

    void picture(const Element& e) {
        if (auto* url = e.attribute("asyncURL"))
            return asyncImg(e, *url);
        const auto& img = *e.image;
        bool labelled = !e.accessibilityLabel.empty() && !decorativeIcon(e) && !imageAsText;
        if (img.kind == ImageSource::Kind::system) {
            open("span", "symbol", e);
            attr("data-symbol", img.name);
            if (labelled)
                out += " role=\"img\"";
            else if (!imageAsText) // else hidden with the element's common attributes
                out += " aria-hidden=\"true\"";
            out += "></span>";
            return;
        }
        auto* mode = e.attribute("contentMode");
        std::string more = mode ? (*mode == "fill" ? " fill" : " fit") : "";
        if (isTintedAsset(e))
            more += " tinted";
        openWith("img", e.attribute("resizable") ? "image resizable" : "image", more, e);
        if (img.kind == ImageSource::Kind::asset) {
            // Asset names are paths; anything that could leave the attribute or the folder is
            // encoded, and so is every pair of dots.
            out += " src=\"assets/";
            appendAssetPath(out, img.name);
            out += '"';
        } else {
            std::string mime =
                img.mimeType.rfind("image/", 0) == 0 ? img.mimeType : "application/octet-stream";
            std::string src = "data:" + mime + ";base64,";
            for (char c : img.base64)
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
                    c == '/' || c == '=')
                    src += c;
            attr("src", src);
        }
        attr("alt", labelled ? e.accessibilityLabel : std::string());
        out += '>';
    }

    void element(const Element& e) {
        // Inside an element made one for accessibility its parts are hidden from the reader,
        // except controls, which keep their own names and actions.
        const bool wasHiding = hidingMerged;
        const Element* wasRoot = mergeRoot;
        const bool named = std::exchange(namesChildren, false);
        const Element* wasNamed = std::exchange(readerIdFor, named ? &e : nullptr);
        if (e.attribute("accessibilityElement")) {
            hidingMerged = true;
            mergeRoot = &e;
        } else if (e.handlers) {
            hidingMerged = false;
        }
        if (!nodes) {
            draw(e);
        } else if (previous && frame && !wasHiding && !named && copyKeptElement(e)) {
        } else {
            const bool keepable = frame && !wasHiding && !hiddenScreen && !named;
            const auto firstNode = nodes->size(), start = out.size(), refusedBefore = refusedKeys;
            const auto place = keepable ? reservePlace(firstNode) : noPlace;
            const int parent = current;
            current = static_cast<int>(nodes->size());
            nodes->push_back(HtmlFrame::Node{.id = ids->add(e.id), .start = out.size(), .parent = parent});
            draw(e);
            (*nodes)[static_cast<std::size_t>(current)].end = out.size();
            current = parent;
            if (keepable)
                keepElement(e, place, firstNode, start, refusedBefore);
        }
        hidingMerged = wasHiding;
        mergeRoot = wasRoot;
        namesChildren = named;
        readerIdFor = wasNamed;
    }

    void draw(const Element& e) {
        switch (e.kind) {
        case ElementKind::window:
            // An element of its own (taking no box), so that a layer that comes or goes is one
            // insert or remove among its children instead of the whole page.
            open("div", "window", e);
            out += '>';
            for (const auto& c : e.children)
                element(c);
            out += "</div>";
            return;
        case ElementKind::layer:
            return layer(e);
        case ElementKind::text: {
            if (e.drawing && richText(e))
                return;
            std::string classes = e.attribute("redacted") ? "text redacted" : "text";
            if (e.attribute("monospacedDigit"))
                classes += " tabular-digits";
            open("span", classes.c_str(), e);
            out += '>';
            // Views behind or over a text (a measuring layer, a capsule) are drawn with it.
            decorations(e.backgrounds, "decoration background");
            appendEscaped(out, e.text);
            overlays(e);
            out += "</span>";
            return;
        }
        case ElementKind::image:
            return image(e);
        case ElementKind::vstack:
            // A stack whose sections keep their headers at the top while it scrolls; a field
            // with the toolbar that shows above the keyboard while it is edited.
            if (e.attribute("pinnedHeaders"))
                return simple("div", "vstack pinned-headers", e);
            if (e.attribute("keyboardAccessoryHost"))
                return simple("div", "vstack keyboard-accessory-host", e);
            return simple("div", "vstack", e);
        case ElementKind::hstack:
            if (e.attribute("keyboardAccessory"))
                return simple("div", "hstack keyboard-accessory", e);
            return simple("div", "hstack", e);
        case ElementKind::zstack:
            return simple("div", "zstack", e);
        case ElementKind::spacer:
            return simple("div", "spacer", e);
        case ElementKind::divider:
            return simple("div", "divider", e);
        case ElementKind::color:
            return simple("div", "color", e);
        case ElementKind::box:
            if (e.attribute("contextMenu"))
                return contextMenuHost(e);
            if (e.attribute("captureProtected"))
                return captureProtectedBox(e);
            return simple("div", "box", e);
        case ElementKind::button:
        case ElementKind::navigationLink: {
            std::string_view classes = e.kind == ElementKind::button ? "button" : "button navigation-link";
            auto* role = e.attribute("role");
            std::string more = role ? " " + *role : std::string();
            if (e.attribute("styled"))
                more += " styled";
            // A plain button is its label alone, without the padding of a borderless button.
            if (e.attribute("styled") && !e.children.empty()) {
                const auto* style = e.children.front().attribute("buttonStyle");
                if (style && *style == "plain")
                    more += " plain";
            }
            openWith("button", classes, more, e, true);
            out += " type=\"button\"";
            if (!e.enabled)
                out += " disabled";
            if (e.attribute("pressable"))
                out += " data-hvk-press";
            out += '>';
            children(e);
            out += "</button>";
            return;
        }
        case ElementKind::textField:
        case ElementKind::secureField:
            return field(e);
        case ElementKind::toggle:
            openWrapper("label", "toggle-row hstack", e);
            for (const auto& c : e.children)
                element(c);
            out += "<span class=\"spacer\"></span>";
            open("input", "toggle", e, true);
            out += " type=\"checkbox\" role=\"switch\"";
            if (e.isOn)
                out += " checked";
            if (!e.enabled)
                out += " disabled";
            if (e.accessibilityLabel.empty())
                if (auto label = controlName(e); !label.empty())
                    attr("aria-label", label);
            out += "></label>";
            return;
        case ElementKind::picker:
            return picker(e);
        case ElementKind::slider: {
            // The page's own range control: the thumb follows drags, touches and the arrow
            // keys, and each move is reported as a `slide`.
            open("input", "slider", e, true);
            out += " type=\"range\"";
            for (const char* name : {"min", "max", "step"})
                if (auto* v = e.attribute(name))
                    attr(name, *v);
            attr("value", e.extras().value);
            attr("aria-valuetext", accessibilityValue(e));
            if (!e.enabled)
                out += " disabled";
            if (e.accessibilityLabel.empty())
                if (auto label = controlName(e); !label.empty())
                    attr("aria-label", label);
            out += '>';
            return;
        }
        case ElementKind::datePicker: {
            openWrapper("label", "date-picker hstack", e, true);
            out += "<span class=\"text\">";
            appendEscaped(out, e.text);
            out += "</span><span class=\"spacer\"></span>";
            // The date shows as the device's region writes it; the input over it, transparent,
            // keeps the browser's own calendar and its keyboard.
            out += "<span class=\"date-picker-field\">";
            if (auto* shown = e.attribute("shown")) {
                out += "<span class=\"date-picker-shown\" aria-hidden=\"true\">";
                appendEscaped(out, *shown);
                out += "</span>";
            }
            open("input", "date-picker-input", e, true);
            auto* c = e.attribute("components");
            attr("type", !c || *c == "date" ? "date" : *c == "hourAndMinute" ? "time" : "datetime-local");
            attr("value", e.extras().value);
            if (auto* min = e.attribute("min"))
                attr("min", *min);
            if (auto* max = e.attribute("max"))
                attr("max", *max);
            if (!e.enabled)
                out += " disabled";
            out += "></span></label>";
            return;
        }
        case ElementKind::list:
            return list(e);
        case ElementKind::section:
            open("div", "list-section-group", e);
            out += '>';
            for (const auto& h : e.backgrounds) {
                out += "<div class=\"list-section-header\">";
                element(h);
                out += "</div>";
            }
            sectionRows(e);
            for (const auto& f : e.overlays) {
                out += "<div class=\"list-section-footer\">";
                element(f);
                out += "</div>";
            }
            out += "</div>";
            return;
        case ElementKind::listRow: {
            auto* sep = e.attribute("rowSeparator");
            open("div", sep && *sep == "hidden" ? "list-row no-separator" : "list-row", e);
            if (auto* bg = e.attribute("rowBackground")) {
                const auto start = beginStyle();
                out += "background:";
                if (bg->rfind("rgba:", 0) == 0) {
                    out += "rgba(";
                    for (char ch : bg->substr(5))
                        if ((ch >= '0' && ch <= '9') || ch == '.' || ch == ',')
                            out += ch;
                    out += ')';
                } else {
                    out += "var(--color-";
                    appendToken(out, *bg);
                    out += ')';
                }
                if (auto* insets = e.attribute("rowInsets")) {
                    out += ";padding:";
                    rowInsets(*insets);
                }
                endStyle(start);
            } else if (auto* insets = e.attribute("rowInsets")) {
                const auto start = beginStyle();
                out += "padding:";
                rowInsets(*insets);
                endStyle(start);
            }
            out += '>';
            children(e);
            out += "</div>";
            return;
        }
        case ElementKind::scrollView: {
            auto* axis = e.attribute("axis");
            bool horizontal = axis && *axis == "horizontal";
            std::string classes = horizontal ? "scroll hstack" : "scroll vstack";
            if (e.attribute("scrollDisabled"))
                classes += " scroll-disabled";
            open("div", classes.c_str(), e, true);
            attr("id", e.id);
            scrollerAttributes(e);
            out += '>';
            children(e);
            out += "</div>";
            return;
        }
        case ElementKind::progressView:
            open("div", "progress", e);
            out += " role=\"progressbar\"";
            if (e.accessibilityLabel.empty())
                if (auto name = unlabelledProgressName(); !name.empty())
                    attr("aria-label", name);
            if (!e.extras().value.empty())
                attr("aria-valuenow", e.extras().value), out += " aria-valuemin=\"0\" aria-valuemax=\"1\"";
            out += "></div>";
            return;
        case ElementKind::label: {
            // A label style may lay its title out inside a stack of its own.
            const std::function<bool(const Element&)> titled = [&titled](const Element& c) {
                if (c.hidden || c.accessibilityHidden)
                    return false;
                if (c.kind == ElementKind::text)
                    return !c.text.empty();
                return c.kind != ElementKind::label &&
                       std::any_of(c.children.begin(), c.children.end(), titled);
            };
            const bool hasTitle = std::any_of(e.children.begin(), e.children.end(), titled);
            const bool was = std::exchange(iconBesideTitle, hasTitle);
            simple("span", "label hstack", e);
            iconBesideTitle = was;
            return;
        }
        case ElementKind::navigationStack:
            return navigationStack(e);
        case ElementKind::navigationScreen: {
            const bool hidden = std::exchange(hiddenScreen, false); // only the top one shows
            open("section", "navigation-screen vstack", e);
            bottomToolbarMark(e);
            if (hidden)
                out += " hidden";
            out += '>';
            children(e);
            out += "</section>";
            return;
        }
        case ElementKind::navigationBar:
            return navigationBar(e);
        case ElementKind::tabView: {
            open("div", "tab-view vstack", e);
            out += '>';
            out += "<div class=\"tab-content vstack\">";
            for (const auto& c : e.children)
                if (c.kind != ElementKind::box || !c.attribute("role"))
                    element(c);
            out += "</div><nav class=\"tab-bar hstack\" role=\"tablist\"";
            for (const auto& c : e.children)
                if (c.kind == ElementKind::box && c.attribute("role") && c.background) {
                    const auto start = beginStyle();
                    out += "background:";
                    appendColor(out, *c.background);
                    endStyle(start);
                }
            out += '>';
            for (const auto& c : e.children)
                if (c.kind == ElementKind::box && c.attribute("role"))
                    for (const auto& item : c.children)
                        element(item);
            out += "</nav></div>";
            return;
        }
        case ElementKind::tabItem:
            open("button", "tab-item vstack", e, true);
            out += " type=\"button\" role=\"tab\"";
            out += e.isOn ? " aria-selected=\"true\"" : " aria-selected=\"false\"";
            out += '>';
            children(e);
            out += "</button>";
            return;
        case ElementKind::native: {
            open("div", "native", e);
            for (const auto& [k, v] : e.attributes) {
                if (k == "nativeKind")
                    attr("data-native-kind", v);
                else if (k.rfind("native-", 0) == 0) {
                    std::string name = "data-native-";
                    appendToken(name, k.substr(7));
                    attr(name.c_str(), v);
                }
            }
            out += "></div>";
            return;
        }
        case ElementKind::alert: {
            bool dialog = e.attribute("style") != nullptr;
            open("div", dialog ? "alert confirmation-dialog vstack" : "alert vstack", e);
            out += '>';
            if (!e.text.empty()) {
                out += "<h2 class=\"alert-title\">";
                appendEscaped(out, e.text);
                out += "</h2>";
            }
            if (!e.extras().value.empty()) {
                out += "<p class=\"alert-message\">";
                appendEscaped(out, e.extras().value);
                out += "</p>";
            }
            out += "<div class=\"alert-buttons\">";
            for (const auto& c : e.children)
                element(c);
            out += "</div></div>";
            return;
        }
        case ElementKind::shape:
            return shape(e);
        case ElementKind::grid:
        case ElementKind::lazyVGrid:
            return grid(e);
        case ElementKind::gridRow:
            return gridRow(e);
        case ElementKind::pageView:
            return pageView(e);
        case ElementKind::page:
            return simple("div", "page vstack", e);
        case ElementKind::pageIndicator:
            return pageDot(e);
        case ElementKind::menu:
            return menu(e);
        case ElementKind::disclosureGroup:
            return disclosureGroup(e);
        case ElementKind::sheetContent:
            return sheetContent(e);
        case ElementKind::editableRow:
            return editableRow(e);
        case ElementKind::asyncImage:
            return asyncImage(e);
        case ElementKind::alertButton: {
            std::string classes = "button alert-button";
            if (auto* role = e.attribute("role"))
                classes += " " + *role;
            open("button", classes.c_str(), e, true);
            out += " type=\"button\">";
            appendEscaped(out, e.text);
            out += "</button>";
            return;
        }
        case ElementKind::gestureArea:
            return gestureArea(e);
        case ElementKind::geometryReader:
            return geometryReader(e);
        }
    }

    // Lists scroll: their node keeps its identity (`id`) so the page can keep their offset.
    void list(const Element& e) {
        auto* style = e.attribute("listStyle");
        const bool bare = e.attribute("scrollContentBackground") != nullptr;
        openWith("div", bare ? "list list-background-hidden" : "list", style ? " list-" + *style : std::string(), e);
        attr("id", e.id);
        scrollerAttributes(e);
        out += '>';
        children(e);
        out += "</div>";
    }
    void scrollerAttributes(const Element& e) {
        if (e.attribute("refreshable"))
            out += " data-hvk-refreshable";
        // The keyboard scrolls what it can reach, also a region with nothing else to focus.
        if (!e.attribute("scrollDisabled"))
            out += " tabindex=\"0\"";
    }

    // Gestures and geometry

    /// Without looks of its own the area has no box: the content lays out as if it were not there.
    void gestureArea(const Element& e) {
        bool plain = e.opacity >= 1 && !e.hidden && e.padding.isZero() && !e.frame && !e.background &&
                     e.extras().cornerRadius <= 0 && !e.extras().border && e.extras().shadows.empty() &&
                     e.backgrounds.empty() && e.overlays.empty() && !e.attribute("zIndex") &&
                     !e.attribute("hitTesting") && e.accessibilityLabel.empty() &&
                     e.accessibilityIdentifier.empty() && e.extras().accessibilityHint.empty() &&
                     !e.accessibilityHidden;
        open("div", plain ? "gesture-area contents" : "gesture-area box", e, true);
        if (e.enabled) {
            const std::pair<const char*, const char*> gestures[] = {{"tap", "data-hvk-tap"},
                                                                    {"tapWith", "data-hvk-tap-with"},
                                                                    {"longPress", "data-hvk-long-press"},
                                                                    {"pressing", "data-hvk-pressing"},
                                                                    {"drag", "data-hvk-drag"}};
            for (const auto& [key, name] : gestures)
                if (auto* value = e.attribute(key))
                    attr(name, *value);
        }
        out += '>';
        children(e);
        out += "</div>";
    }

    // Shapes, effects, rich text and transitions (ui/Drawing.h).

    void appendGradient(const LinearGradient& g) {
        // The gradient line of CSS runs through the centre at an angle; start and end points in
        // the unit square become that angle and the stops' positions along the line.
        auto finite = [](UnitPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); };
        UnitPoint start = g.startPoint, end = g.endPoint;
        if (!finite(start) || !finite(end))
            start = UnitPoint::top, end = UnitPoint::bottom;
        double dx = end.x - start.x, dy = end.y - start.y;
        if (dx == 0 && dy == 0)
            dx = 0, dy = 1;
        double length = std::hypot(dx, dy);
        double ux = dx / length, uy = dy / length;
        double lineLength = std::abs(ux) + std::abs(uy);
        auto along = [&](double px, double py) { return ((px - 0.5) * ux + (py - 0.5) * uy) / lineLength + 0.5; };
        out += "linear-gradient(";
        appendNumber(out, std::atan2(ux, -uy) * 180 / 3.14159265358979323846);
        out += "deg";
        for (const auto& stop : g.stops) {
            double l = std::isfinite(stop.location) ? std::clamp(stop.location, 0.0, 1.0) : 0;
            out += ',';
            appendColor(out, stop.color);
            out += ' ';
            appendNumber(out, along(start.x + l * dx, start.y + l * dy) * 100);
            out += '%';
        }
        if (g.stops.size() == 1) { // one colour is a plain fill
            out += ',';
            appendColor(out, g.stops.front().color);
        }
        if (g.stops.empty())
            out += ",transparent,transparent";
        out += ')';
    }

    void appendRadii(const CornerRadii& r) {
        appendLength(out, "border-start-start-radius", r.topLeading);
        appendLength(out, "border-start-end-radius", r.topTrailing);
        appendLength(out, "border-end-start-radius", r.bottomLeading);
        appendLength(out, "border-end-end-radius", r.bottomTrailing);
    }

    /// A picture as a mask: the element shows where the picture is opaque, the picture laid
    /// over it as it would be drawn in its place (stretched, fitted or filled when resizable,
    /// at its own size in the middle otherwise).
    void appendPictureMask(const Element& m) {
        std::string url = "url(assets/";
        appendAssetPath(url, m.image->name);
        url += ')';
        const auto* mode = m.attribute("contentMode");
        const char* size = !m.attribute("resizable") ? "auto"
                           : !mode                   ? "100% 100%"
                           : *mode == "fill"         ? "cover"
                                                     : "contain";
        for (const char* prefix : {"-webkit-mask:", "mask:"}) {
            out += prefix;
            out += url;
            out += " center / ";
            out += size;
            out += " no-repeat;";
        }
    }

    /// The CSS clip-path of a shape in the element's own box.
    void appendClipPath(const Shape& shape) {
        out += "clip-path:";
        switch (shape.kind) {
        case Shape::Kind::rectangle:
            out += "inset(0)";
            break;
        case Shape::Kind::roundedRectangle: {
            const auto& r = shape.radii;
            out += "inset(0 round ";
            for (double v : {r.topLeading, r.topTrailing, r.bottomTrailing, r.bottomLeading}) {
                appendNumber(out, v);
                out += "px ";
            }
            out.back() = ')';
            break;
        }
        case Shape::Kind::capsule:
            out += "inset(0 round 9999px)";
            break;
        case Shape::Kind::circle:
            out += "circle(closest-side)";
            break;
        case Shape::Kind::ellipse:
            out += "ellipse(50% 50%)";
            break;
        case Shape::Kind::path:
            // Path data is made of commands and finite numbers only (Path builds it).
            out += "path('";
            appendPathData(shape.pathData);
            out += "')";
            break;
        }
        out += ';';
    }
    void appendPathData(const std::string& d) {
        for (char c : d)
            if ((c >= '0' && c <= '9') || c == ' ' || c == '.' || c == '-' || c == 'M' || c == 'L' || c == 'Q' ||
                c == 'C' || c == 'A' || c == 'Z')
                out += c;
    }

    void drawingStyle(const Element& e) {
        if (e.kind == ElementKind::text && e.lineLimit && *e.lineLimit == 1)
            out += "display:block;white-space:nowrap;text-overflow:ellipsis;min-width:0;";
        if (!e.drawing)
            return;
        const auto& d = *e.drawing;
        if (d.offsetX != 0 || d.offsetY != 0) {
            out += "translate:";
            appendNumber(out, d.offsetX);
            out += "px ";
            appendNumber(out, d.offsetY);
            out += "px;";
        }
        if (d.rotationDegrees != 0) {
            out += "rotate:";
            appendNumber(out, d.rotationDegrees);
            out += "deg;";
        }
        if (d.scaleX != 1 || d.scaleY != 1) {
            out += "scale:";
            appendNumber(out, d.scaleX);
            out += ' ';
            appendNumber(out, d.scaleY);
            out += ';';
        }
        if (d.blurRadius > 0 || d.saturation) { // replaces the shadows' filter: all in one list
            out += "filter:";
            if (d.blurRadius > 0) {
                out += "blur(";
                appendNumber(out, d.blurRadius);
                out += "px)";
            }
            if (d.saturation) {
                out += d.blurRadius > 0 ? " saturate(" : "saturate(";
                appendNumber(out, *d.saturation);
                out += ')';
            }
            if (!e.extras().shadows.empty()) {
                out += ' ';
                appendShadows(e.extras().shadows);
            }
            out += ';';
        }
        if (d.clip)
            appendClipPath(*d.clip);
        if (d.mask && d.mask->kind == ElementKind::image && d.mask->image &&
            d.mask->image->kind == ImageSource::Kind::asset)
            appendPictureMask(*d.mask);
        else if (d.mask && d.mask->kind == ElementKind::shape && d.mask->drawing && d.mask->drawing->shape) {
            const auto& m = *d.mask->drawing;
            if (!d.clip && m.shape->kind != Shape::Kind::rectangle)
                appendClipPath(*m.shape);
            if (m.fill && m.fill->gradient) {
                out += "mask-image:";
                appendGradient(*m.fill->gradient);
                out += ';';
            } else if (m.fill && m.fill->color.components().alpha * m.fill->color.opacityFactor() < 1 &&
                       !m.fill->color.isNamed()) {
                out += "opacity:";
                appendNumber(out, e.opacity * m.fill->color.components().alpha * m.fill->color.opacityFactor());
                out += ';';
            }
        }
        if (d.gradient && e.kind != ElementKind::shape) {
            out += "background-image:";
            appendGradient(*d.gradient);
            out += ';';
        }
        if (d.animation) {
            static const char* curves[] = {"linear", "ease-in", "ease-out", "ease-in-out",
                                           "cubic-bezier(0.2,1.2,0.4,1)"};
            out += "--hvk-animation-duration:";
            appendNumber(out, d.animation->duration / d.animation->speedFactor);
            out += "s;--hvk-animation-delay:";
            appendNumber(out, d.animation->delay);
            out += "s;--hvk-animation-curve:";
            out += curves[static_cast<int>(d.animation->curve)];
            out += ';';
        }
        if (d.transition && d.transition->scale) {
            out += "--hvk-enter-scale:";
            appendNumber(out, std::clamp(*d.transition->scale, 0.0, 10.0));
            out += ';';
        }
    }

    void drawingAttributes(const Element& e) {
        if (e.kind != ElementKind::text && e.attribute("redacted") && imagePart != ImagePart::wrapper)
            out += " data-redacted";
        if (!e.drawing)
            return;
        const auto& d = *e.drawing;
        if (d.transition && !d.transition->isIdentity()) {
            out += " data-transition=\"";
            if (d.transition->opacity)
                out += "opacity ";
            if (d.transition->move) {
                static const char* edges[] = {"", "move-top", "move-leading", "", "move-bottom",
                                              "",  "",         "",             "move-trailing"};
                out += edges[static_cast<unsigned>(*d.transition->move)];
                out += ' ';
            }
            if (d.transition->scale)
                out += "scale ";
            out.back() = '"';
        }
        if (d.animation && d.animation->repeatsForever) {
            out += d.animation->autoreverses ? " data-animated=\"alternate\"" : " data-animated=\"repeat\"";
            if (auto* from = e.attribute("animationFrom"))
                attr("data-hvk-from", *from);
        }
        else if (d.animation)
            out += " data-animated";
        if (d.minimumScaleFactor) {
            out += " data-min-scale=\"";
            appendNumber(out, *d.minimumScaleFactor);
            out += '"';
        }
    }

    void shape(const Element& e) {
        const auto& d = *e.drawing;
        static const char* kinds[] = {"shape rectangle", "shape rounded", "shape capsule",
                                      "shape circle",    "shape ellipse", "shape path"};
        open("div", kinds[static_cast<int>(d.shape->kind)], e);
        out += " aria-hidden=\"true\">";
        if (d.shape->kind == Shape::Kind::path)
            pathSvg(e);
        else {
            out += "<div class=\"shape-body\"";
            const auto start = beginStyle();
            if (d.fill && d.fill->gradient) {
                out += "background-image:";
                appendGradient(*d.fill->gradient);
                out += ';';
            } else if (d.fill) {
                out += "background:";
                appendColor(out, d.fill->color);
                out += ';';
            }
            if (d.strokeColor) {
                out += "border:";
                appendNumber(out, d.lineWidth);
                // A dash pattern ("strokeDash") is drawn as the browser's dashed border.
                out += e.attribute("strokeDash") ? "px dashed " : "px solid ";
                appendColor(out, *d.strokeColor);
                out += ';';
            }
            if (d.shape->kind == Shape::Kind::roundedRectangle)
                appendRadii(d.shape->radii);
            endStyle(start);
            out += "></div>";
        }
        children(e);
        out += "</div>";
    }

    void geometryReader(const Element& e) {
        open("div", "geometry-reader", e, true);
        out += " data-hvk-geometry>";
        children(e);
        out += "</div>";
    }

    void pathSvg(const Element& e) {
        const auto& d = *e.drawing;
        out += "<svg class=\"shape-svg\" overflow=\"visible\" focusable=\"false\">";
        std::string gradientId;
        if (d.fill && d.fill->gradient) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "hvk-g-%zx", std::hash<std::string>()(e.id));
            gradientId = buf;
            const auto& g = *d.fill->gradient;
            out += "<defs><linearGradient id=\"" + gradientId + "\"";
            const std::pair<const char*, double> ends[] = {
                {"x1", g.startPoint.x}, {"y1", g.startPoint.y}, {"x2", g.endPoint.x}, {"y2", g.endPoint.y}};
            for (const auto& [name, v] : ends) {
                out += ' ';
                out += name;
                out += "=\"";
                appendNumber(out, v);
                out += '"';
            }
            out += '>';
            for (const auto& stop : g.stops) {
                out += "<stop offset=\"";
                appendNumber(out, std::isfinite(stop.location) ? std::clamp(stop.location, 0.0, 1.0) : 0);
                out += '"';
                const auto start = beginStyle();
                out += "stop-color:";
                appendColor(out, stop.color);
                endStyle(start);
                out += "/>";
            }
            out += "</linearGradient></defs>";
        }
        out += "<path d=\"";
        appendPathData(d.shape->pathData);
        out += '"';
        const auto start = beginStyle();
        out += "fill:";
        if (!gradientId.empty())
            out += "url(#" + gradientId + ")";
        else if (d.fill)
            appendColor(out, d.fill->color);
        else
            out += "none";
        if (d.strokeColor) {
            out += ";stroke:";
            appendColor(out, *d.strokeColor);
            out += ";stroke-width:";
            appendNumber(out, d.lineWidth);
        }
        endStyle(start);
        out += "/></svg>";
    }

    /// A text of runs, or one truncated at its head or middle; false for a plain text.
    bool richText(const Element& e) {
        const auto& d = *e.drawing;
        bool head = d.truncation == TruncationMode::head, middle = d.truncation == TruncationMode::middle;
        if (d.runs.empty() && !head && !middle)
            return false;
        std::string classes = e.attribute("redacted") ? "text redacted" : "text";
        if (head)
            classes += " truncate-head";
        else if (middle && d.runs.empty())
            classes += " truncate-middle";
        open("span", classes.c_str(), e);
        out += '>';
        if (head)
            out += "<span class=\"truncate-inner\">";
        if (!d.runs.empty()) {
            runs(d.runs);
        } else if (middle) {
            // Two halves, split between characters: the first ends in an ellipsis, the second
            // loses its start.
            std::size_t cut = e.text.size() / 2;
            while (cut > 0 && (static_cast<unsigned char>(e.text[cut]) & 0xC0) == 0x80)
                --cut;
            out += "<span class=\"truncate-start\">";
            appendEscaped(out, std::string_view(e.text).substr(0, cut));
            out += "</span><span class=\"truncate-end\"><span>";
            appendEscaped(out, std::string_view(e.text).substr(cut));
            out += "</span></span>";
        } else {
            appendEscaped(out, e.text);
        }
        if (head)
            out += "</span>";
        out += "</span>";
        return true;
    }

    void runs(const std::vector<TextRun>& list) {
        std::size_t link = 0;
        for (const auto& r : list) {
            bool isLink = !r.link.empty();
            const char* tag = isLink ? "a" : "span";
            bool styled = r.bold || r.italic || r.underline || r.font || r.color;
            if (!isLink && !styled) {
                appendEscaped(out, r.text);
                continue;
            }
            out += '<';
            out += tag;
            if (isLink) {
                out += " class=\"text-link\" data-hvk-link=\"" + std::to_string(link++) + "\"";
                // Only addresses the page may open get an href; the app opens them all the same.
                for (std::string_view scheme : {"https:", "http:", "mailto:", "tel:"})
                    if (r.link.rfind(scheme, 0) == 0) {
                        attr("href", r.link);
                        break;
                    }
                out += " role=\"link\" tabindex=\"0\"";
            }
            if (styled) {
                const auto start = beginStyle();
                if (r.font)
                    appendFont(out, *r.font);
                if (r.bold)
                    out += "font-weight:700;";
                if (r.italic)
                    out += "font-style:italic;";
                if (r.underline)
                    out += "text-decoration:underline;";
                if (r.color) {
                    out += "color:";
                    appendColor(out, *r.color);
                    out += ';';
                }
                endStyle(start);
            }
            out += '>';
            appendEscaped(out, r.text);
            out += "</";
            out += tag;
            out += '>';
        }
    }

    // Containers and controls: grids, paged views, menus, disclosure groups, sheets with
    // detents, editable rows, images from URLs.
#include "ContainersHtml.inc"
};

} // namespace

void renderHtml(const Element& root, std::string& out) {
    Renderer{out}.element(root);
}

namespace {
std::uint64_t mixBits(std::uint64_t x) noexcept {
    x ^= x >> 32;
    x *= 0xd6e8feb86659fd93ULL;
    x ^= x >> 32;
    x *= 0xd6e8feb86659fd93ULL;
    x ^= x >> 32;
    return x;
}
// Eight bytes at a time: every byte of a frame is hashed once per frame.
std::uint64_t hashBytes(std::uint64_t h, std::string_view bytes) noexcept {
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = mixBits(h ^ word) + 0x9e3779b97f4a7c15ULL;
    }
    std::uint64_t tail = 0;
    if (i < bytes.size()) // an empty view may have no data at all
        std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    return mixBits(h ^ tail ^ (static_cast<std::uint64_t>(bytes.size()) << 56));
}
} // namespace

namespace {
thread_local std::size_t keyWork = 0;
// 0 marks a free slot: a hash of 0 is kept as 1, which can only make the index take a key for one
// it has.
std::uint64_t storedHash(std::uint64_t hash) noexcept {
    return hash ? hash : 1;
}
} // namespace

std::size_t keyIndexWork() noexcept {
    return keyWork;
}

std::size_t layerNameWork() noexcept {
    return layerNameLooks;
}

std::string_view HtmlIdStore::add(std::string_view id) {
    if (id.empty())
        return {};
    if (id.size() > capacity_ - used_) {
        capacity_ = std::max<std::size_t>(id.size(), 64 * 1024);
        blocks_.push_back(std::make_unique<char[]>(capacity_));
        used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    std::memcpy(at, id.data(), id.size());
    used_ += id.size();
    bytes_ += id.size();
    return {at, id.size()};
}

std::size_t HtmlKeyIndex::find(std::uint64_t hash) const noexcept {
    const auto mask = slots_.size() - 1;
    for (auto i = mixBits(hash) & mask;; i = (i + 1) & mask)
        if (slots_[i].hash == hash || slots_[i].hash == 0)
            return i;
}

bool HtmlKeyIndex::mayHave(std::uint64_t hash) const noexcept {
    hash = storedHash(hash);
    return !slots_.empty() && slots_[find(hash)].hash == hash;
}

void HtmlKeyIndex::grow() {
    auto old = std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(64, 2 * slots_.size())));
    for (const auto& slot : old)
        if (slot.hash)
            slots_[find(slot.hash)] = slot;
}

void HtmlKeyIndex::add(std::uint64_t hash) {
    ++keyWork;
    if (4 * (used_ + 1) > 3 * slots_.size())
        grow();
    hash = storedHash(hash);
    auto& slot = slots_[find(hash)];
    if (!slot.hash) {
        slot.hash = hash;
        ++used_;
    }
    ++slot.count;
    ++count_;
}

void HtmlKeyIndex::remove(std::uint64_t hash) {
    ++keyWork;
    hash = storedHash(hash);
    if (slots_.empty())
        return;
    auto hole = find(hash);
    if (slots_[hole].hash != hash)
        return;
    --count_;
    if (--slots_[hole].count > 0)
        return;
    // The slots after it that would be found through it move back into it (linear probing).
    const auto mask = slots_.size() - 1;
    for (auto j = (hole + 1) & mask; slots_[j].hash; j = (j + 1) & mask) {
        const auto home = mixBits(slots_[j].hash) & mask;
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = Slot{};
    --used_;
}

namespace {
/// The frame's keys: those of the frame before that it copied, found by going over only what it
/// did not copy, and those it drew.
void indexKeys(HtmlFrame& frame, const HtmlFrame* previous,
               std::vector<std::pair<std::size_t, std::size_t>> copied) {
    if (previous) {
        frame.keys = previous->keys;
        std::sort(copied.begin(), copied.end());
        std::size_t at = 0;
        auto dropUpTo = [&](std::size_t end) {
            for (; at < end; ++at)
                if (const auto& n = previous->nodes[at]; n.keyed)
                    frame.keys.remove(n.keyHash);
        };
        for (const auto& [first, count] : copied) {
            dropUpTo(first);
            at = std::max(at, first + count);
        }
        dropUpTo(previous->nodes.size());
    }
    for (const auto& n : frame.nodes)
        if (n.keyed && !n.hashed)
            frame.keys.add(n.keyHash);
}
} // namespace

/// Whether a key of a copied range was given in this frame too: by a drawn element, or by a
/// range copied twice (the keys of one range are unique, as the frame before had each once).
bool Renderer::keysClash() const {
    for (const auto& [first, count] : copiedRanges)
        for (auto i = first; i < first + count; ++i) {
            const auto& n = previous->nodes[i];
            if (n.keyed && drawnKeyHashes.test(n.keyHash % drawnKeyHashes.size()) && keys->contains(n.id))
                return true;
        }
    auto ranges = copiedRanges;
    std::sort(ranges.begin(), ranges.end());
    for (std::size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].first < ranges[i - 1].first + ranges[i - 1].second)
            return true;
    return false;
}

namespace {
/// The entries a frame took from the one before, put back there before that frame is drawn
/// again: each where this frame still holds the very list or element taken (one drawn anew under
/// the same key stays, and the frame before draws that one where it would have copied it).
template <class Taken> void giveBackTaken(const std::vector<Taken>& taken, HtmlFrame& from, HtmlFrame& to) {
    for (const auto& t : taken) {
        auto back = [&t](auto& mine, auto& theirs, auto member) {
            auto* slot = mine.find(t.key);
            auto* there = theirs.find(t.key);
            if (slot && there && !((*slot).*member) && ((*there).*member).get() == t.held)
                (*slot).*member = std::move((*there).*member);
        };
        if (t.map == 0)
            back(to.kept, from.kept, &HtmlFrame::KeptList::list);
        else if (t.map == 1)
            back(to.keptElements, from.keptElements, &HtmlFrame::KeptElement::element);
        else
            back(to.keptWrappers, from.keptWrappers, &HtmlFrame::KeptElement::element);
    }
}

void drawFrame(const Element& root, const HtmlFrame* previous, bool strictKeys, HtmlFrame& frame,
               HtmlFrame* giving = nullptr, HtmlFrame* spare = nullptr) {
    auto styles = std::move(frame.styles);
    frame = {};
    frame.styles = std::move(styles);
    // Buffers far larger than the frame before needs (a long list left behind) are let go, not
    // kept for good.
    const auto need = previous ? previous->html.size() : 0;
    if (spare && spare->html.capacity() <= 2 * need + (std::size_t{1} << 16)) {
        keepBuffers(*spare, frame);
        // The keys are the frame before's copied over them (`indexKeys`); without one, none.
        if (!previous)
            frame.keys = {};
    }
    // The ids go on in the store of the frame before, unless it holds far more than that frame's
    // own (ids of elements long gone).
    const bool sameIds = previous && previous->ids &&
                         previous->ids->bytes() <= 4 * previous->html.size() + (std::size_t{1} << 20);
    frame.ids = sameIds ? previous->ids : std::make_shared<HtmlIdStore>();
    frame.html.reserve(previous ? previous->html.size() + previous->html.size() / 8 : 4096);
    frame.nodes.reserve(previous ? previous->nodes.size() + 16 : 64);
    if (previous) {
        frame.kept.reserve(previous->kept.size());
        frame.keptElements.reserve(previous->keptElements.size());
        frame.keptWrappers.reserve(previous->keptWrappers.size());
        frame.keptPlaces.reserve(previous->keptPlaces.size() + 16);
    }
    std::unordered_set<std::string_view> keys;
    keys.reserve(previous && strictKeys ? previous->nodes.size() : 64);
    Renderer renderer{frame.html};
    renderer.nodes = &frame.nodes;
    renderer.keys = &keys;
    renderer.previous = previous;
    renderer.giving = previous == giving ? giving : nullptr;
    if (renderer.giving)
        renderer.taken.reserve(giving->keptPlaces.size());
    renderer.kept = &frame.kept;
    renderer.frame = &frame;
    renderer.ids = frame.ids.get();
    renderer.newIds = !sameIds;
    renderer.strictKeys = strictKeys;
    renderer.sheet = frame.styles.get();
    renderer.element(root);
    // Ids repeated across copied and drawn elements are rare: the frame is made again, each
    // key checked as it is given.
    if (!strictKeys && renderer.keysClash()) {
        if (renderer.giving)
            giveBackTaken(renderer.taken, frame, *renderer.giving);
        HtmlFrame buffers;
        keepBuffers(frame, buffers);
        drawFrame(root, previous, true, frame, giving, &buffers);
        return;
    }
    indexKeys(frame, previous, std::move(renderer.copiedRanges));
    // The places came in node order (`reservePlace`). An entry carried along with a copied range
    // and noted again by the copy of its element is there twice, among the places of its node.
    auto& places = frame.keptPlaces;
    std::erase_if(places, [](const HtmlFrame::KeptPlace& p) { return p.key == nullptr; });
    assert(std::is_sorted(places.begin(), places.end(),
                          [](const auto& a, const auto& b) { return a.firstNode < b.firstNode; }));
    auto tied = [](const HtmlFrame::KeptPlace& p) {
        return std::tuple(p.firstNode, p.map, reinterpret_cast<std::uintptr_t>(p.key));
    };
    for (auto group = places.begin(); group != places.end();) {
        auto end = std::find_if(group, places.end(), [&](const auto& p) { return p.firstNode != group->firstNode; });
        if (end - group > 1)
            std::sort(group, end, [&](const auto& a, const auto& b) { return tied(a) < tied(b); });
        group = end;
    }
    places.erase(std::unique(places.begin(), places.end(), [&](const auto& a, const auto& b) { return tied(a) == tied(b); }),
                 places.end());
}
} // namespace

namespace {
HtmlFrame renderFrameFrom(const Element& root, const HtmlFrame* previous, bool copy, HtmlFrame* giving,
                          HtmlFrame* spare = nullptr) {
    HtmlFrame frame;
    // The markup of a frame before names its sheet's rules: it is copied only along one sheet.
    if (previous && previous->styles && previous->styles->rules.size() < htmlStyleSheetCapacity) {
        frame.styles = previous->styles;
    } else {
        static std::atomic<std::uint64_t> generations{0};
        frame.styles = std::make_shared<HtmlStyleSheet>();
        frame.styles->generation = ++generations;
        previous = nullptr;
    }
    if (!copy)
        previous = nullptr;
    drawFrame(root, previous, previous == nullptr, frame, giving, spare);
    frame.styleCount = frame.styles->rules.size();
    // Children lists, then hashes from the leaves up: a node's own markup (children left out,
    // their ids in) and its whole subtree.
    auto& nodes = frame.nodes;
    std::vector<int> lastChild(nodes.size(), -1);
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        auto p = nodes[static_cast<std::size_t>(i)].parent;
        if (p < 0)
            continue;
        auto& parent = nodes[static_cast<std::size_t>(p)];
        if (lastChild[static_cast<std::size_t>(p)] < 0)
            parent.firstChild = i;
        else
            nodes[static_cast<std::size_t>(lastChild[static_cast<std::size_t>(p)])].nextSibling = i;
        lastChild[static_cast<std::size_t>(p)] = i;
    }
    const std::string_view html = frame.html;
    for (auto i = nodes.size(); i-- > 0;) {
        auto& n = nodes[i];
        if (n.hashed)
            continue;
        std::uint64_t own = 0x51afd7ed558ccd1dULL, whole = 0;
        auto at = n.start;
        for (int c = n.firstChild; c >= 0; c = nodes[static_cast<std::size_t>(c)].nextSibling) {
            const auto& child = nodes[static_cast<std::size_t>(c)];
            own = hashBytes(own, html.substr(at, child.start - at));
            own = hashBytes(own, child.id);
            own = mixBits(own ^ (child.keyed ? 1 : 2));
            whole = mixBits(whole ^ child.subtree) + 0x632be59bd9b4e019ULL;
            at = child.end;
        }
        own = hashBytes(own, html.substr(at, n.end - at));
        n.shallow = own;
        n.subtree = mixBits(own ^ whole);
    }
    return frame;
}
} // namespace

HtmlFrame renderFrame(const Element& root, const HtmlFrame* previous, bool copy) {
    return renderFrameFrom(root, previous, copy, nullptr);
}

HtmlFrame renderNextFrame(const Element& root, HtmlFrame& previous, HtmlFrame* spare) {
    return renderFrameFrom(root, &previous, true, &previous, spare);
}

void keepBuffers(HtmlFrame& frame, HtmlFrame& spare) {
    spare.html = std::move(frame.html);
    spare.html.clear();
    spare.nodes = std::move(frame.nodes);
    spare.nodes.clear();
    spare.keptPlaces = std::move(frame.keptPlaces);
    spare.keptPlaces.clear();
    // Left as they are: the next frame copies its previous frame's keys into their storage.
    spare.keys = std::move(frame.keys);
}

bool namesAllItsRules(const HtmlFrame& frame) {
    std::vector<bool> named(frame.styleCount, false);
    std::size_t count = 0;
    const std::string_view html = frame.html;
    static constexpr std::string_view opening = " class=\"";
    for (auto at = html.find(opening); at != std::string_view::npos; at = html.find(opening, at)) {
        at += opening.size();
        const auto value = html.substr(at, html.find('"', at) - at);
        for (std::size_t i = value.find('_'); i != std::string_view::npos; i = value.find('_', i + 1)) {
            if (i > 0 && value[i - 1] != ' ')
                continue;
            std::uint32_t index = 0;
            auto [end, ec] = std::from_chars(value.data() + i + 1, value.data() + value.size(), index, 36);
            if (ec == std::errc() && (end == value.data() + value.size() || *end == ' ') && index < named.size() &&
                !named[index]) {
                named[index] = true;
                ++count;
            }
        }
    }
    return count == frame.styleCount;
}

namespace {
// The renderer's own markup, read back: attribute values are escaped, so the first '>' ends a
// tag, and nothing it writes holds raw text.
constexpr std::string_view voidTags[] = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                         "link", "meta", "source", "track", "wbr"};
constexpr std::string_view rawTextTags[] = {"script", "style", "textarea", "title", "xmp", "plaintext"};

std::string_view tagName(std::string_view tag) {
    std::size_t n = 1;
    while (n < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[n])) || tag[n] == '-'))
        ++n;
    return tag.substr(1, n - 1);
}

/// The opening tag `markup` starts with, or empty.
std::string_view firstTag(std::string_view markup) {
    if (markup.size() < 3 || markup[0] != '<' || !std::isalpha(static_cast<unsigned char>(markup[1])))
        return {};
    auto close = markup.find('>');
    return close == std::string_view::npos ? std::string_view{} : markup.substr(0, close + 1);
}

/// Where the element left open at the end of `markup` lies below the element whose tag opens
/// it, as element child indices; none when `markup` closes that element or cannot be read so.
std::optional<std::vector<int>> openPath(std::string_view markup) {
    std::vector<int> path, counts;
    bool opened = false;
    for (std::size_t i = markup.find('<'); i != std::string_view::npos; i = markup.find('<', i)) {
        auto rest = markup.substr(i);
        if (rest.starts_with("<!--")) {
            auto end = markup.find("-->", i);
            if (end == std::string_view::npos)
                return std::nullopt;
            i = end + 3;
            continue;
        }
        auto close = markup.find('>', i);
        if (close == std::string_view::npos)
            return std::nullopt;
        auto tag = markup.substr(i, close + 1 - i);
        i = close + 1;
        if (tag.starts_with("</")) {
            if (path.empty())
                return std::nullopt; // the element itself ends here
            path.pop_back();
            counts.pop_back();
            continue;
        }
        auto name = tagName(tag);
        if (name.empty())
            return std::nullopt;
        if (std::find(std::begin(rawTextTags), std::end(rawTextTags), name) != std::end(rawTextTags))
            return std::nullopt;
        if (!opened) {
            opened = true;
            counts.push_back(0);
            continue;
        }
        if (counts.empty())
            return std::nullopt;
        const int index = counts.back()++;
        const bool empty = tag.ends_with("/>") ||
                           std::find(std::begin(voidTags), std::end(voidTags), name) != std::end(voidTags);
        if (!empty) {
            path.push_back(index);
            counts.push_back(0);
        }
    }
    if (!opened)
        return std::nullopt;
    return path;
}

/// A node's children and the markup around them: gaps[i] before child i, gaps.back() after all.
struct Shape {
    std::vector<int> kids;
    std::vector<std::string_view> gaps;
};
Shape shapeOf(const HtmlFrame& frame, const HtmlFrame::Node& n) {
    Shape s;
    const std::string_view html = frame.html;
    auto at = n.start;
    for (int c = n.firstChild; c >= 0; c = frame.nodes[static_cast<std::size_t>(c)].nextSibling) {
        const auto& child = frame.nodes[static_cast<std::size_t>(c)];
        s.kids.push_back(c);
        s.gaps.push_back(html.substr(at, child.start - at));
        at = child.end;
    }
    s.gaps.push_back(html.substr(at, n.end - at));
    return s;
}

/// Positions (into `values`) of a longest increasing run: the kept children that stay put.
std::vector<bool> longestIncreasing(const std::vector<int>& values) {
    std::vector<int> tails, previous(values.size(), -1);
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        auto v = values[static_cast<std::size_t>(i)];
        auto it = std::lower_bound(tails.begin(), tails.end(), v,
                                   [&](int t, int value) { return values[static_cast<std::size_t>(t)] < value; });
        if (it != tails.begin())
            previous[static_cast<std::size_t>(i)] = *(it - 1);
        if (it == tails.end())
            tails.push_back(i);
        else
            *it = i;
    }
    std::vector<bool> in(values.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[static_cast<std::size_t>(i)])
        in[static_cast<std::size_t>(i)] = true;
    return in;
}

// An operation that is no markup costs about this many bytes of message.
constexpr std::size_t operationBytes = 48;

struct Differ {
    const HtmlFrame& before;
    const HtmlFrame& after;
    std::vector<HtmlPatch>& patches;
    std::size_t bytes = 0;

    const HtmlFrame::Node& old(int i) const { return before.nodes[static_cast<std::size_t>(i)]; }
    const HtmlFrame::Node& now(int i) const { return after.nodes[static_cast<std::size_t>(i)]; }
    std::string_view markup(const HtmlFrame::Node& n) const {
        return std::string_view(after.html).substr(n.start, n.end - n.start);
    }

    /// False when `a` (before) and `b` (after) differ in a way only their parent can patch.
    bool visit(int a, int b) {
        const auto& x = old(a);
        const auto& y = now(b);
        if (x.id != y.id)
            return false;
        if (x.subtree == y.subtree)
            return true;
        const auto mark = patches.size();
        const auto markBytes = bytes;
        auto rollBack = [&] {
            patches.resize(mark);
            bytes = markBytes;
        };
        if (x.shallow == y.shallow) {
            // Same own markup and the same children by id: compare them pairwise.
            bool ok = true;
            for (int c = x.firstChild, d = y.firstChild; ok && c >= 0 && d >= 0;
                 c = old(c).nextSibling, d = now(d).nextSibling)
                ok = visit(c, d);
            if (ok)
                return true;
            rollBack();
        }
        if (!x.keyed || !y.keyed)
            return false;
        if (changeInPlace(x, y))
            return true;
        rollBack();
        patches.push_back(HtmlPatch{.id = std::string(y.id), .html = markup(y)});
        bytes += y.end - y.start;
        return true;
    }

    /// Patches `x` into `y` keeping its element: its opening tag's attributes, its children by key.
    bool changeInPlace(const HtmlFrame::Node& x, const HtmlFrame::Node& y) {
        if (x.firstChild < 0 && y.firstChild < 0)
            return false; // nothing inside to keep
        auto was = shapeOf(before, x), is = shapeOf(after, y);
        auto tagWas = firstTag(was.gaps.front()), tagIs = firstTag(is.gaps.front());
        if (tagWas.empty() || tagIs.empty() || tagName(tagWas) != tagName(tagIs))
            return false;
        const bool retagged = tagWas != tagIs;
        // Form controls keep what the user typed or chose in their properties; the morph minds them.
        static constexpr std::string_view controls[] = {"input", "select", "option", "textarea"};
        if (retagged && std::find(std::begin(controls), std::end(controls), tagName(tagIs)) != std::end(controls))
            return false;
        was.gaps.front().remove_prefix(tagWas.size());
        is.gaps.front().remove_prefix(tagIs.size());
        auto addAttributes = [&] {
            if (!retagged)
                return;
            patches.push_back(HtmlPatch{.id = std::string(y.id), .html = tagIs, .kind = HtmlPatch::Kind::attributes});
            bytes += tagIs.size() + operationBytes;
        };
        const bool sameChildren =
            was.kids.size() == is.kids.size() &&
            std::equal(was.kids.begin(), was.kids.end(), is.kids.begin(),
                       [&](int c, int d) { return old(c).id == now(d).id && old(c).keyed == now(d).keyed; });
        if (sameChildren) {
            if (!retagged || was.gaps != is.gaps)
                return false;
            addAttributes();
            for (std::size_t i = 0; i < was.kids.size(); ++i)
                if (!visit(was.kids[i], is.kids[i]))
                    return false;
            return true;
        }
        return rearrange(x, y, was, is, addAttributes);
    }

    /// The children of `y` as inserts, removals and moves of those of `x`, each one element that
    /// follows the one before it in the same parent element.
    template <class AddAttributes>
    bool rearrange(const HtmlFrame::Node& x, const HtmlFrame::Node& y, const Shape& was, const Shape& is,
                   AddAttributes& addAttributes) {
        for (int c : was.kids)
            if (!old(c).keyed)
                return false;
        for (int d : is.kids)
            if (!now(d).keyed)
                return false;
        for (std::size_t i = 1; i + 1 < was.gaps.size(); ++i)
            if (!was.gaps[i].empty())
                return false;
        for (std::size_t i = 1; i + 1 < is.gaps.size(); ++i)
            if (!is.gaps[i].empty())
                return false;
        // The markup around the children stays; without children it is one piece.
        auto concatenated = [](std::string_view whole, std::string_view head, std::string_view tail) {
            return whole.size() == head.size() + tail.size() && whole.starts_with(head) && whole.ends_with(tail);
        };
        std::string_view opening;
        if (!was.kids.empty() && !is.kids.empty()) {
            if (was.gaps.front() != is.gaps.front() || was.gaps.back() != is.gaps.back())
                return false;
            opening = std::string_view(after.html).substr(y.start, now(is.kids.front()).start - y.start);
        } else if (was.kids.empty()) {
            if (!concatenated(was.gaps.front(), is.gaps.front(), is.gaps.back()))
                return false;
            opening = std::string_view(after.html).substr(y.start, now(is.kids.front()).start - y.start);
        } else {
            if (!concatenated(is.gaps.front(), was.gaps.front(), was.gaps.back()))
                return false;
            opening = std::string_view(before.html).substr(x.start, old(was.kids.front()).start - x.start);
        }
        auto path = openPath(opening);
        if (!path)
            return false;

        std::unordered_map<std::string_view, int> wasAt;
        wasAt.reserve(was.kids.size());
        for (int i = 0; i < static_cast<int>(was.kids.size()); ++i)
            wasAt.emplace(old(was.kids[static_cast<std::size_t>(i)]).id, i);
        std::vector<int> keptFrom(is.kids.size(), -1), keptOrder;
        std::vector<bool> staying(was.kids.size(), false);
        for (std::size_t j = 0; j < is.kids.size(); ++j)
            if (auto it = wasAt.find(now(is.kids[j]).id); it != wasAt.end()) {
                keptFrom[j] = it->second;
                staying[static_cast<std::size_t>(it->second)] = true;
                keptOrder.push_back(it->second);
            }
        auto inPlace = longestIncreasing(keptOrder);

        addAttributes();
        for (std::size_t i = 0; i < was.kids.size(); ++i)
            if (!staying[i]) {
                patches.push_back(HtmlPatch{.id = std::string(old(was.kids[i]).id), .kind = HtmlPatch::Kind::remove});
                bytes += old(was.kids[i]).id.size() + operationBytes;
            }
        // From the last child back, so that the sibling each one goes before is in place.
        std::size_t kept = keptOrder.size();
        for (std::size_t j = is.kids.size(); j-- > 0;) {
            const auto& d = now(is.kids[j]);
            const auto next = j + 1 < is.kids.size() ? now(is.kids[j + 1]).id : std::string_view();
            if (keptFrom[j] >= 0 && inPlace[--kept])
                continue;
            // Last means last in the element: nothing may follow the children there.
            if (next.empty() && !is.gaps.back().starts_with("</"))
                return false;
            if (keptFrom[j] >= 0) {
                patches.push_back(HtmlPatch{.id = std::string(d.id), .kind = HtmlPatch::Kind::move, .parent = std::string(y.id), .path = *path, .before = std::string(next)});
                bytes += d.id.size() + next.size() + operationBytes;
                continue;
            }
            if (!keysAreNew(is.kids[j]))
                return false;
            patches.push_back(
                HtmlPatch{.id = std::string(d.id), .html = markup(d), .kind = HtmlPatch::Kind::insert, .parent = std::string(y.id), .path = *path, .before = std::string(next)});
            bytes += d.end - d.start + next.size() + operationBytes;
        }
        for (std::size_t j = 0; j < is.kids.size(); ++j)
            if (keptFrom[j] >= 0 && !visit(was.kids[static_cast<std::size_t>(keptFrom[j])], is.kids[j]))
                return false;
        return true;
    }

    /// Whether no key of the subtree at `d` is on the page already: the page finds elements by
    /// key, and an element that moved to another parent would be there twice for a while.
    bool keysAreNew(int d) const {
        const auto& root = now(d);
        for (auto i = static_cast<std::size_t>(d); i < after.nodes.size(); ++i) {
            const auto& n = after.nodes[i];
            if (n.start >= root.end)
                break;
            if (n.keyed && before.keys.mayHave(n.keyHash))
                return false;
        }
        return true;
    }
};
} // namespace

std::optional<std::vector<HtmlPatch>> diffFrames(const HtmlFrame& before, const HtmlFrame& after) {
    std::vector<HtmlPatch> patches;
    if (before.nodes.empty() || after.nodes.empty() || before.styles != after.styles ||
        before.styleCount > after.styleCount)
        return std::nullopt;
    Differ differ{before, after, patches, 0};
    if (!differ.visit(0, 0))
        return std::nullopt;
    // Past half the page, the whole page is as cheap to send and cheaper to apply.
    if (differ.bytes > after.html.size() / 2)
        return std::nullopt;
    return patches;
}

std::string renderHtml(const Element& root) {
    // Screens are re-rendered at about the size they had: start with room for the last one.
    static std::atomic<std::size_t> lastSize{4096};
    std::string out;
    auto hint = lastSize.load(std::memory_order_relaxed);
    out.reserve(hint + hint / 8);
    renderHtml(root, out);
    lastSize.store(out.size(), std::memory_order_relaxed);
    return out;
}

} // namespace hvk
