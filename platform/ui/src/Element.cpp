#include "ui/Element.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace hvk {

const std::vector<Element>& detail::noElements() noexcept {
    static const std::vector<Element> none;
    return none;
}

namespace {
struct ByKey {
    bool operator()(const ElementAttributes::value_type& entry, std::string_view key) const noexcept {
        return entry.first < key;
    }
};
} // namespace

const std::vector<ElementAttributes::value_type>& ElementAttributes::items() const noexcept {
    return items_ ? *items_ : none();
}

// Never changed: the attributes of every element that has none, so that a search of one finds
// the end that `end()` gives.
std::vector<ElementAttributes::value_type>& ElementAttributes::none() noexcept {
    static std::vector<value_type> none;
    return none;
}

std::vector<ElementAttributes::value_type>& ElementAttributes::own() {
    using Storage = detail::CountedPtr<std::vector<value_type>>;
    if (!items_)
        items_ = Storage::make();
    else if (items_.use_count() > 1) // another copy's too
        items_ = Storage::make(*items_);
    return *items_;
}

ElementAttributes::const_iterator ElementAttributes::find(std::string_view key) const noexcept {
    const auto& all = items();
    auto it = std::lower_bound(all.begin(), all.end(), key, ByKey{});
    return it != all.end() && it->first == key ? it : all.end();
}

ElementAttributes::iterator ElementAttributes::find(std::string_view key) {
    if (!items_) // nothing to make its own
        return none().end();
    // Looked up before the list is made this element's own: a key that is not there changes
    // nothing, and the attributes stay shared with the copies they came from (a list's rows).
    if (std::as_const(*this).find(key) == items_->cend())
        return items_->end();
    auto& all = own();
    auto it = std::lower_bound(all.begin(), all.end(), key, ByKey{});
    return it != all.end() && it->first == key ? it : all.end();
}

std::string& ElementAttributes::operator[](std::string key) {
    auto& all = own();
    auto it = std::lower_bound(all.begin(), all.end(), std::string_view(key), ByKey{});
    if (it == all.end() || it->first != key)
        it = all.emplace(it, std::move(key), std::string());
    return it->second;
}

void ElementAttributes::insert(value_type entry) {
    // Looked up before the list is made this element's own: an entry that is there changes nothing.
    const auto& shared = items();
    const auto at = std::lower_bound(shared.begin(), shared.end(), std::string_view(entry.first), ByKey{});
    if (at != shared.end() && at->first == entry.first)
        return;
    const auto index = at - shared.begin();
    auto& all = own();
    all.insert(all.begin() + index, std::move(entry));
}

ElementAttributes::iterator ElementAttributes::erase(const_iterator pos) {
    const auto index = pos - items().begin(); // before the copy, where `pos` still points
    auto& all = own();
    return all.erase(all.begin() + index);
}

std::size_t ElementAttributes::erase(std::string_view key) {
    const auto it = std::as_const(*this).find(key);
    if (it == std::as_const(*this).end())
        return 0;
    erase(it);
    return 1;
}

const char* name(ElementKind kind) noexcept {
    switch (kind) {
    case ElementKind::window:
        return "window";
    case ElementKind::layer:
        return "layer";
    case ElementKind::text:
        return "text";
    case ElementKind::image:
        return "image";
    case ElementKind::vstack:
        return "vstack";
    case ElementKind::hstack:
        return "hstack";
    case ElementKind::zstack:
        return "zstack";
    case ElementKind::spacer:
        return "spacer";
    case ElementKind::divider:
        return "divider";
    case ElementKind::color:
        return "color";
    case ElementKind::button:
        return "button";
    case ElementKind::textField:
        return "textField";
    case ElementKind::secureField:
        return "secureField";
    case ElementKind::toggle:
        return "toggle";
    case ElementKind::slider:
        return "slider";
    case ElementKind::picker:
        return "picker";
    case ElementKind::datePicker:
        return "datePicker";
    case ElementKind::list:
        return "list";
    case ElementKind::section:
        return "section";
    case ElementKind::listRow:
        return "listRow";
    case ElementKind::scrollView:
        return "scrollView";
    case ElementKind::progressView:
        return "progressView";
    case ElementKind::label:
        return "label";
    case ElementKind::navigationStack:
        return "navigationStack";
    case ElementKind::navigationScreen:
        return "navigationScreen";
    case ElementKind::navigationBar:
        return "navigationBar";
    case ElementKind::navigationLink:
        return "navigationLink";
    case ElementKind::tabView:
        return "tabView";
    case ElementKind::tabItem:
        return "tabItem";
    case ElementKind::box:
        return "box";
    case ElementKind::native:
        return "native";
    case ElementKind::alert:
        return "alert";
    case ElementKind::alertButton:
        return "alertButton";
    case ElementKind::gestureArea:
        return "gestureArea";
    case ElementKind::geometryReader:
        return "geometryReader";
    case ElementKind::shape:
        return "shape";
    case ElementKind::grid:
        return "grid";
    case ElementKind::gridRow:
        return "gridRow";
    case ElementKind::lazyVGrid:
        return "lazyVGrid";
    case ElementKind::pageView:
        return "pageView";
    case ElementKind::page:
        return "page";
    case ElementKind::pageIndicator:
        return "pageIndicator";
    case ElementKind::menu:
        return "menu";
    case ElementKind::disclosureGroup:
        return "disclosureGroup";
    case ElementKind::sheetContent:
        return "sheetContent";
    case ElementKind::editableRow:
        return "editableRow";
    case ElementKind::asyncImage:
        return "asyncImage";
    }
    return "?";
}

const std::string* Element::attribute(std::string_view key) const {
    if (attributes.empty()) // most elements have none; the renderer asks every one
        return nullptr;
    auto it = attributes.find(key);
    return it == attributes.end() ? nullptr : &it->second;
}

ElementHandlers& Element::on() {
    if (!handlers)
        handlers = std::make_shared<ElementHandlers>();
    return *handlers;
}

bool operator==(const ElementExtras& a, const ElementExtras& b) {
    const auto sameOptions = std::equal(a.options.begin(), a.options.end(), b.options.begin(),
                                        b.options.end(), [](const auto& p, const auto& q) {
                                            return p.value == q.value && p.label == q.label &&
                                                   p.accessibilityLabel == q.accessibilityLabel;
                                        });
    // A bar's looks are alike only as the very same looks.
    return a.value == b.value && a.placeholder == b.placeholder && sameOptions &&
           a.selectedFont == b.selectedFont && a.selectedForeground == b.selectedForeground &&
           a.barLooks == b.barLooks && a.cornerRadius == b.cornerRadius && a.border == b.border &&
           a.shadows == b.shadows && a.accessibilityHint == b.accessibilityHint;
}

const ElementExtras& detail::noExtras() noexcept {
    static const ElementExtras none;
    return none;
}

ElementExtras& Element::changeExtras() {
    if (!extrasStorage)
        extrasStorage = detail::CountedPtr<ElementExtras>::make();
    else if (extrasStorage.use_count() > 1) // another copy's too
        extrasStorage = detail::CountedPtr<ElementExtras>::make(*extrasStorage);
    return *extrasStorage;
}

namespace {
void collectText(const Element& e, std::string& out) {
    if (!e.text.empty() && e.kind != ElementKind::textField && e.kind != ElementKind::secureField) {
        if (!out.empty())
            out += ' ';
        out += e.text;
    }
    for (const auto& child : e.children)
        collectText(child, out);
}

void dumpInto(const Element& e, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += name(e.kind);
    out += " #" + e.id;
    if (!e.text.empty())
        out += " \"" + e.text + "\"";
    if (!e.extras().value.empty() || e.kind == ElementKind::textField || e.kind == ElementKind::secureField)
        out += " value=\"" + e.extras().value + "\"";
    if (e.kind == ElementKind::toggle)
        out += e.isOn ? " on" : " off";
    if (!e.enabled)
        out += " disabled";
    if (e.hidden)
        out += " hidden";
    if (!e.accessibilityIdentifier.empty())
        out += " id=" + e.accessibilityIdentifier;
    if (!e.accessibilityLabel.empty())
        out += " label=\"" + e.accessibilityLabel + "\"";
    if (e.image)
        out += " image=" + e.image->name;
    for (const auto& [key, value] : e.attributes)
        out += " " + key + "=" + value;
    out += '\n';
    for (const auto& b : e.backgrounds)
        dumpInto(b, depth + 2, out);
    for (const auto& child : e.children)
        dumpInto(child, depth + 1, out);
    for (const auto& o : e.overlays)
        dumpInto(o, depth + 2, out);
}

/// Decodes one code point at `i`; none for malformed UTF-8.
std::optional<std::uint32_t> decode(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    std::size_t n;
    std::uint32_t cp;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        n = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3;
        cp = c & 0x07;
    } else {
        return std::nullopt;
    }
    if (i + n >= s.size())
        return std::nullopt;
    for (std::size_t k = 1; k <= n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    i += n + 1;
    return cp;
}
} // namespace

std::string Element::allText() const {
    std::string out;
    collectText(*this, out);
    return out;
}

std::string dump(const Element& root) {
    std::string out;
    dumpInto(root, 0, out);
    return out;
}

std::optional<std::size_t> utf16UnitCount(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto cp = decode(text, i);
        if (!cp)
            return std::nullopt;
        units += *cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::optional<std::size_t> utf8Offset(std::string_view text, std::size_t units) {
    std::size_t seen = 0, i = 0;
    while (seen < units) {
        if (i >= text.size())
            return std::nullopt;
        auto cp = decode(text, i);
        if (!cp)
            return std::nullopt;
        seen += *cp >= 0x10000 ? 2 : 1;
    }
    if (seen != units)
        return std::nullopt; // inside a surrogate pair
    return i;
}

std::optional<TextEditResult> applyEdit(std::string_view text, const TextEdit& edit) {
    if (edit.start > edit.end)
        return std::nullopt;
    auto from = utf8Offset(text, edit.start);
    auto to = utf8Offset(text, edit.end);
    auto inserted = utf16UnitCount(edit.replacement);
    if (!from || !to || !inserted)
        return std::nullopt;
    TextEditResult result;
    result.text.reserve(text.size() + edit.replacement.size());
    result.text.append(text.substr(0, *from));
    result.text.append(edit.replacement);
    result.text.append(text.substr(*to));
    result.caret = edit.start + *inserted;
    return result;
}

} // namespace hvk
