/*
 * Turns views into elements: factory functions make immutable nodes, and a node's `build` appends
 * its elements to the caller's vector, with ids made from the scope's path. Most go through
 * `PrimitiveNode`, which copies a prototype, builds the children, fills gaps from the environment
 * and last runs a finish step that reads bindings and attaches handlers. Groups, links, navigation
 * stacks, tab views, buttons and labels have nodes of their own. An active link does not build its
 * destination; it registers itself with the pass, and the navigation stack's loop then builds the
 * next screen from it.
 */
#include "ControlLooksApply.h"
#include "DrawingInternal.h"
#include "foundation/DateFormatter.h"
#include "ui/LocaleKey.h"
#include "ui/Paging.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace hvk {

CalendarKey::Value CalendarKey::defaultValue() {
    // The device's calendar, in which every date text is written: a picked day is the day shown.
    // One value per zone and locale, so that an unchanged environment compares equal.
    thread_local std::shared_ptr<const Calendar> current;
    const auto zone = TimeZone::current();
    const auto locale = Locale::current();
    // The first call on a thread, or a change of zone or locale, makes a new calendar. Holders of
    // the earlier one keep it through their own shared pointer.
    if (!current || !(current->timeZone() == zone) || !(current->locale() == locale))
        current = std::make_shared<const Calendar>(zone, locale);
    return current;
}

namespace detail {

// Puts `e` into a new row and the row into the place of `e`, so the caller's reference names the
// row afterwards. An element "a" wrapped with the suffix "~row" becomes the child "a" of the row
// "a~row".
void wrapInRow(Element& e, ElementKind kind, const char* suffix) {
    Element row;
    row.kind = kind;
    row.id = e.id + suffix;
    static constexpr std::string_view rowKeys[] = {"rowInsets", "rowBackground", "rowSeparator"};
    const auto isRowKey = [](const auto& entry) {
        return std::ranges::find(rowKeys, entry.first) != std::end(rowKeys);
    };
    // Attributes that are all the row's (a row background, most often) go over whole, still shared
    // with the copies they came from, instead of copied and emptied on every row.
    if (!e.attributes.empty() && std::ranges::all_of(std::as_const(e.attributes), isRowKey)) {
        // `exchange` leaves the element with an empty set, not with a moved-from one.
        row.attributes = std::exchange(e.attributes, {});
    } else {
        for (const auto key : rowKeys)
            if (auto it = e.attributes.find(key); it != e.attributes.end()) {
                // Copied before the erase, which ends the iterator's validity.
                row.attributes.insert(*it);
                e.attributes.erase(it);
            }
    }
    // The element has to be moved into the row before the row is assigned over it.
    row.children.push_back(std::move(e));
    e = std::move(row);
}

// One bullet for each UTF-16 unit, not for each character, so that caret positions and edit ranges
// counted in those units fit the masked and the real text alike: a character outside the basic
// plane gives two bullets. If the units cannot be counted, the number of bytes is used.
std::string maskedText(const std::string& text) {
    auto units = utf16UnitCount(text).value_or(text.size());
    std::string out;
    // A bullet takes three bytes in UTF-8.
    out.reserve(units * 3);
    for (std::size_t i = 0; i < units; ++i)
        out += "\u2022";
    return out;
}

namespace {
// The kinds that take font, foreground and tint from the environment. Stacks and other containers
// are left out: their children read the same environment when they are built.
bool inheritsTextStyle(ElementKind kind) {
    switch (kind) {
    case ElementKind::text:
    case ElementKind::image:
    case ElementKind::button:
    case ElementKind::textField:
    case ElementKind::secureField:
    case ElementKind::toggle:
    case ElementKind::slider:
    case ElementKind::picker:
    case ElementKind::datePicker:
    case ElementKind::label:
    case ElementKind::navigationLink:
        return true;
    default:
        return false;
    }
}
// The kinds that the environment's enabled flag can switch off. Plain text, images and labels are
// not among them.
bool isControl(ElementKind kind) {
    switch (kind) {
    case ElementKind::button:
    case ElementKind::textField:
    case ElementKind::secureField:
    case ElementKind::toggle:
    case ElementKind::slider:
    case ElementKind::picker:
    case ElementKind::datePicker:
    case ElementKind::navigationLink:
    case ElementKind::tabItem:
        return true;
    default:
        return false;
    }
}
} // namespace

void PrimitiveNode::build(const Scope& scope, std::vector<Element>& out) const {
    // Made where it stays; nothing else adds to `out` while its children are built.
    Element& e = proto_ ? out.emplace_back(*proto_) : out.emplace_back();
    if (!proto_) {
        e.kind = plain_.kind;
        e.text = plain_.text;
        e.spacing = plain_.spacing;
        e.alignment = plain_.alignment;
    }
    e.id = scope.path;
    // Room for one element per child; a group among them reserves more when it needs it.
    e.children.reserve(children_.size());
    if (!children_.empty()) {
        Scope child{scope.pass, {}, scope.env};
        // Empty children are skipped but still counted, so a view that comes and goes does not
        // change its siblings' paths: with a, an empty view and c, the last keeps index 2. State
        // and element ids hang on these paths.
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (!children_[i].isEmpty()) {
                child.path = scope.path.child(i);
                buildView(children_[i], child, e.children);
            }
    }
    const auto& env = scope.env;
    // What the prototype sets wins; the environment fills only what is still unset.
    if (inheritsTextStyle(e.kind)) {
        if (!e.font)
            e.font = env.get<FontKey>();
        if (!e.foreground)
            e.foreground = env.get<ForegroundColorKey>();
        if (!e.tint)
            e.tint = env.get<TintKey>();
        applyTextEnvironment(e, env);
    }
    // A field's text is aligned as a text's is (an amount at the field's trailing edge).
    if ((e.kind == ElementKind::text || e.kind == ElementKind::textField ||
         e.kind == ElementKind::secureField) &&
        !e.textAlignment && env.get<MultilineTextAlignmentKey>() != TextAlignment::leading)
        e.textAlignment = env.get<MultilineTextAlignmentKey>();
    if (e.kind == ElementKind::text) {
        if (!e.lineLimit)
            e.lineLimit = env.get<LineLimitKey>();
        if (env.get<RedactionReasonsKey>() == RedactionReasons::placeholder)
            e.setAttribute("redacted", "placeholder");
    }
    // Must come before the finish step, which reads `enabled` to decide whether to attach
    // handlers. The flag is only ever cleared here, so an enabled environment does not revive an
    // element whose prototype is disabled.
    if (isControl(e.kind) && !env.get<IsEnabledKey>())
        e.enabled = false;
    // Last, because a finish step may rearrange the built children, as those of lists and sections
    // do, or override what the environment gave.
    if (finish_)
        finish_(e, scope);
}

AnyView primitive(ElementKind kind, std::vector<AnyView> children, PrimitiveNode::Finish finish) {
    return primitive(PlainPrototype{.kind = kind}, std::move(children), std::move(finish));
}
AnyView primitive(PlainPrototype plain, std::vector<AnyView> children, PrimitiveNode::Finish finish) {
    return AnyView(
        std::make_shared<const PrimitiveNode>(std::move(plain), std::move(children), std::move(finish)));
}
// For prototypes that need more than kind, text, spacing and alignment: the node keeps a whole
// element and copies it on each build.
AnyView primitive(Element&& proto, std::vector<AnyView> children, PrimitiveNode::Finish finish) {
    return AnyView(
        std::make_shared<const PrimitiveNode>(std::move(proto), std::move(children), std::move(finish)));
}

namespace {
/// Children flattened into the parent, each at its own index.
class GroupNode final : public ViewNode {
public:
    /// `byId`: the segments are the rows' ids, which must be unique among them.
    explicit GroupNode(std::vector<std::pair<std::string, AnyView>> children, bool byId = false)
        : children_(std::move(children))
        , byId_(byId) {}
    void build(const Scope& scope, std::vector<Element>& out) const override {
        // Reserving the exact size in every nested group could move the elements each time. With
        // 10 elements in a capacity of 10 and 3 children to come, this reserves 20, not 13.
        if (out.capacity() - out.size() < children_.size()) // grows geometrically: groups nest
            out.reserve(std::max(out.size() + children_.size(), 2 * out.capacity()));
        Scope inner{scope.pass, {}, scope.env};
        // The views point into `children_`, which does not change during the build.
        std::unordered_set<std::string_view> seen;
        std::size_t repeats = 0;
        for (const auto& [segment, child] : children_) {
            // A segment brings its own separator, such as ".2" or ":id", so it is appended as it
            // stands and not through `child`.
            inner.path = scope.path + segment;
            if (byId_ && !seen.insert(segment).second) {
                // Two rows with one id would share their state and their element id.
                auto message = "ForEach in " + readablePath(*scope.pass) + " has the id \"" +
                               segment.substr(1) + "\" twice";
#ifndef NDEBUG
                uiFatalError(message + "; give each row an id of its own");
#else
                uiDebug(message + "; the later row is made unique");
                // Counts the repeats of the whole group, not of one id, so each later row gets a
                // path of its own. Rows a, a, b, b get repeat 1 for the second a and repeat 2 for
                // the second b. A "~" within an id is escaped, so an id cannot imitate this
                // segment.
                inner.path = inner.path.child("~repeat").child(++repeats);
#endif
            }
            // An empty child needs no test here, and its segment is still its own: the other rows'
            // paths come from their segments, not from how many elements were added before them.
            buildView(child, inner, out);
        }
        (void)repeats;
    }

private:
    std::vector<std::pair<std::string, AnyView>> children_;
    bool byId_;
};

// Escapes the characters that separate or mark parts of a path, so an id cannot look like a longer
// path: "a.b" becomes "a%2Eb". "%" is escaped as well, which keeps "a.b" and a literal "a%2Eb"
// apart.
std::string escapeSegment(const std::string& id) {
    std::string out;
    for (char c : id) {
        if (c == '.' || c == ':' || c == '#' || c == '%' || c == '@' || c == '~' || c == '>') {
            // A percent sign, two hex digits and the closing null.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

/// A section's own row background, taken off it for its rows.
std::string takeRowBackground(Element& section) {
    // Stays empty if the section sets none; the callers read empty as no background.
    std::string own;
    if (auto it = section.attributes.find("rowBackground"); it != section.attributes.end()) {
        own = std::move(it->second);
        section.attributes.erase(it);
    }
    return own;
}

/// Wraps each top-level element of `fragment` in a row, moving the row modifiers onto it. A row
/// background set on a section is that of each of its rows that sets none of its own, so that a
/// row's content of that colour does not stand out of the row as a patch.
void wrapRows(std::span<Element> fragment, const std::string* background) {
    // The rows that carry no attributes of their own take this one set, shared: a long list's rows
    // would otherwise each hold a copy of the same background.
    ElementAttributes backgroundOnly;
    // With no background the set stays empty and is not used below.
    if (background)
        backgroundOnly.insert({"rowBackground", *background});
    for (auto& e : fragment) {
        if (e.kind == ElementKind::section) {
            // Taken off before the recursion. The section's own background replaces the one handed
            // in for its rows, and the outer one goes on down where the section has none.
            const auto own = takeRowBackground(e);
            wrapRows(e.children.items(), own.empty() ? background : &own);
            continue;
        }
        // An element that is a row already is not wrapped a second time.
        if (e.kind != ElementKind::listRow)
            wrapInRow(e, ElementKind::listRow, "~row");
        // `e` is the row by now, since `wrapInRow` replaced it in place, so a background the
        // content had set is found on it and kept.
        if (background && e.attributes.empty())
            e.attributes = backgroundOnly;
        else if (background && !e.attribute("rowBackground"))
            e.setAttribute("rowBackground", *background);
    }
}

/// The rows of a list's sections as it wrapped them the last time, by the rows as they came. A
/// section put back unchanged (a reused build's output) takes its wrapped rows again: they stay
/// one list from render to render, which the frame and the handler index take over whole.
struct WrappedSections final : EffectSlot {
    struct Wrapped {
        ElementList::Storage rows; // held: no other list takes its address
        // Compared along with the rows: the same rows under another section background come out
        // differently.
        std::string background;
        ElementList wrapped;
    };
    // Keyed by the address of the rows' storage. The entry's `rows` holds that storage, so the
    // address cannot be given to other rows while the entry exists.
    std::unordered_map<const void*, Wrapped> bySource;
};

// Wraps the rows of the list in place and remembers, under the list's path, how each shared
// section came out. The next render finds that table and reuses the entries whose rows and
// background are unchanged.
void wrapListRows(Element& list, const Scope& scope) {
    auto& pass = *scope.pass;
    const auto key = effectKey(pass, scope.path);
    // Null on the first render, when nothing is stored under the key yet; every section is then
    // wrapped anew.
    const auto* last = dynamic_cast<const WrappedSections*>(findEffect(pass, key));
    auto next = std::make_shared<WrappedSections>();
    for (auto& e : list.children.items()) {
        if (e.kind != ElementKind::section) {
            // An element directly in the list is wrapped on its own and is not remembered.
            wrapRows(std::span(&e, 1), nullptr);
            continue;
        }
        // Taken off before the lookup, as it is part of what is compared, and on every path, so
        // that a section with reused rows does not keep it either.
        const auto background = takeRowBackground(e);
        // Only rows that something else holds too (a reused build) can come again unchanged.
        const bool shared = e.children.storage() && e.children.storage().use_count() > 1;
        // Copied only after the use count was read: this copy alone would make every list look
        // shared. It also keeps the unwrapped rows at hand as the key for the next render.
        auto rows = e.children.storage();
        if (shared && last)
            if (auto it = last->bySource.find(rows.get()); it != last->bySource.end() &&
                                                           it->second.rows == rows &&
                                                           it->second.background == background) {
                e.children = it->second.wrapped;
                // Carried over by hand, because the new table replaces the last one.
                next->bySource.insert(*it);
                continue;
            }
        // Null rather than an empty string, so that no row is given an empty background.
        wrapRows(e.children.items(), background.empty() ? nullptr : &background);
        if (shared)
            next->bySource.insert_or_assign(rows.get(),
                                            WrappedSections::Wrapped{rows, background, e.children});
    }
    // Replaces the last table. Sections that did not come up in this render drop out with it, and
    // the rows they held are released.
    storeEffect(pass, key, std::move(next));
}

// Without a `default`, a compiler can warn when an enumerator has no case; the return after the
// switch covers a value outside the enumeration. The name functions below are built alike.
const char* listStyleName(ListStyleKind style) {
    switch (style) {
    case ListStyleKind::automatic:
        return "insetGrouped";
    case ListStyleKind::plain:
        return "plain";
    case ListStyleKind::grouped:
        return "grouped";
    case ListStyleKind::insetGrouped:
        return "insetGrouped";
    }
    return "insetGrouped";
}

// The automatic style is the menu, and so is a value outside the enumeration.
const char* pickerStyleName(PickerStyle style) {
    switch (style) {
    case PickerStyle::automatic:
    case PickerStyle::menu:
        return "menu";
    case PickerStyle::segmented:
        return "segmented";
    case PickerStyle::wheel:
        return "wheel";
    case PickerStyle::inline_:
        return "inline";
    }
    return "menu";
}

const char* keyboardName(KeyboardType type) {
    switch (type) {
    case KeyboardType::default_:
        return "default";
    case KeyboardType::numberPad:
        return "numberPad";
    case KeyboardType::decimalPad:
        return "decimalPad";
    case KeyboardType::phonePad:
        return "phonePad";
    case KeyboardType::emailAddress:
        return "emailAddress";
    case KeyboardType::URL:
        return "URL";
    case KeyboardType::numbersAndPunctuation:
        return "numbersAndPunctuation";
    case KeyboardType::asciiCapable:
        return "asciiCapable";
    }
    return "default";
}

// Empty for `none`; the field writes the attribute only for the other types.
const char* contentTypeName(TextContentType type) {
    switch (type) {
    case TextContentType::none:
        return "";
    case TextContentType::username:
        return "username";
    case TextContentType::password:
        return "password";
    case TextContentType::newPassword:
        return "newPassword";
    case TextContentType::oneTimeCode:
        return "oneTimeCode";
    case TextContentType::emailAddress:
        return "emailAddress";
    case TextContentType::telephoneNumber:
        return "telephoneNumber";
    case TextContentType::name:
        return "name";
    }
    return "";
}

const char* submitName(SubmitLabel label) {
    switch (label) {
    case SubmitLabel::done:
        return "done";
    case SubmitLabel::go:
        return "go";
    case SubmitLabel::next:
        return "next";
    case SubmitLabel::return_:
        return "return";
    case SubmitLabel::search:
        return "search";
    case SubmitLabel::send:
        return "send";
    case SubmitLabel::continue_:
        return "continue";
    }
    return "return";
}

// Builds plain and secure fields. Prompt and multiline flag are fixed in the prototype, while the
// text, the input traits and the handlers are set in the finish step, so each build shows what the
// binding holds then.
AnyView field(ElementKind kind, std::string prompt, Binding<std::string> text, TextFieldOptions options) {
    Element proto;
    proto.kind = kind;
    proto.changeExtras().placeholder = std::move(prompt);
    if (options.multiline)
        proto.setAttribute("multiline", "true");
    bool secure = kind == ElementKind::secureField;
    return primitive(
        std::move(proto), {}, [text, hook = options.onEdit, secure](Element& e, const Scope& scope) {
            auto current = text.get();
            // A secure field hands out bullets only; the real text stays behind the binding.
            e.changeExtras().value = secure ? maskedText(current) : current;
            // Only traits that differ from the default are written, so an ordinary field carries
            // none of these attributes.
            const auto traits = scope.env.get<TextInputTraitsKey>();
            if (traits.keyboardType != KeyboardType::default_)
                e.setAttribute("keyboardType", keyboardName(traits.keyboardType));
            if (traits.contentType != TextContentType::none)
                e.setAttribute("textContentType", contentTypeName(traits.contentType));
            if (!traits.autocapitalization)
                e.setAttribute("autocapitalization", "never");
            if (!traits.autocorrection)
                e.setAttribute("autocorrection", "off");
            if (traits.submitLabel != SubmitLabel::return_)
                e.setAttribute("submitLabel", submitName(traits.submitLabel));
            // A disabled field still shows its text and traits but takes neither edits nor
            // submits.
            if (!e.enabled)
                return;
            auto& on = e.on();
            // Applies one edit to the bound text and answers with the text and caret to show. An
            // empty result means the edit was refused, and the binding has not been touched then.
            on.edit = [text, hook, secure](const TextEdit& edit) -> std::optional<TextEditResult> {
                // Read anew for each edit: the text may have changed since the build that made
                // this handler.
                auto old = text.get();
                std::optional<TextEditResult> result;
                if (hook) {
                    // The hook only sees edits that fit the text.
                    if (!applyEdit(old, edit))
                        return std::nullopt;
                    // The hook gets the old text and the edit, and returns the whole new text with
                    // its caret; it may also refuse by returning nothing.
                    result = hook(old, edit);
                    if (!result)
                        return std::nullopt;
                    // No count means that the hook's text cannot be measured in UTF-16 units, and
                    // the edit is refused.
                    auto length = utf16UnitCount(result->text);
                    if (!length)
                        return std::nullopt;
                    // Keeps the caret within the hook's text: for "123" a caret of 5 becomes 3.
                    result->caret = std::min(result->caret, *length);
                } else {
                    result = applyEdit(old, edit);
                    if (!result)
                        return std::nullopt;
                }
                text.set(result->text);
                auto stored = text.get(); // a derived binding may change what it stores
                // If the binding shortened "1234" to "123", a caret of 4 moves to 3. If the stored
                // text cannot be counted, the caret goes to the start.
                if (stored != result->text)
                    result->caret = std::min(result->caret, utf16UnitCount(stored).value_or(0));
                // The masked text has as many UTF-16 units as the stored one, so the caret fits
                // both.
                result->text = secure ? maskedText(stored) : stored;
                return result;
            };
            if (traits.onSubmit)
                on.submit = traits.onSubmit;
        });
}

// Has two independent effects: an active link registers its destination with the pass, and a link
// with a label draws an element that activates it.
class NavigationLinkNode final : public ViewNode {
public:
    NavigationLinkNode(Binding<bool> isActive, std::function<AnyView()> destination, AnyView label)
        : isActive_(std::move(isActive))
        , destination_(std::move(destination))
        , label_(std::move(label)) {}
    void build(const Scope& scope, std::vector<Element>& out) const override {
        // The handlers capture this copy of the binding, so they do not depend on the node's
        // lifetime.
        auto active = isActive_;
        // Registered before the label is looked at, so a link without a label can still push its
        // screen. The link's path becomes the key of the pushed screen, and going back sets the
        // binding to false.
        if (active.get())
            addNavigationLink(*scope.pass,
                              {scope.path, destination_, [active] { active.set(false); }, scope.env});
        if (label_.isEmpty())
            return; // a hidden link
        // Built at the link's own scope, so the element's id is the same path that serves as the
        // key.
        primitive(ElementKind::navigationLink, {label_},
                  [active](Element& e, const Scope&) {
                      if (e.enabled)
                          e.on().tap = [active] { active.set(true); };
                  })
            .node()
            ->build(scope, out);
    }

private:
    Binding<bool> isActive_;
    std::function<AnyView()> destination_;
    AnyView label_;
};

// A link that keeps its own active flag, for callers who pass no binding. The flag starts as false
// and lives in the view's state, so the pushed screen stays from render to render.
struct SelfDrivenLink {
    AnyView label;
    std::function<AnyView()> destination;
    AnyView body(ViewContext& cx) const {
        auto& active = cx.state<bool>(false);
        return NavigationLink(active.binding(), destination, label);
    }
};

/// The colour of a background the screen's content lets reach under the top safe area: on the
/// phone it lies under the bar too, which shows through a transparent bar.
std::optional<Color> backgroundUnderBar(const std::vector<Element>& body) {
    // Follows first children only, the first element and three levels below it. The first
    // background met decides: if it does not reach under the top edge, the search ends without a
    // colour.
    const Element* e = body.empty() ? nullptr : &body.front();
    for (int depth = 0; e && depth < 4; ++depth) {
        if (e->background) {
            const auto* edges = e->attribute("ignoresSafeArea");
            unsigned bits = 0;
            // The attribute holds the edges as a decimal number, one bit for each. If it is
            // missing or cannot be read, `bits` stays 0 and no edge counts.
            if (edges)
                std::from_chars(edges->data(), edges->data() + edges->size(), bits);
            return (bits & Edges::top.bits) ? e->background : std::nullopt;
        }
        e = e->children.empty() ? nullptr : &e->children.front();
    }
    return std::nullopt;
}

// Builds the bar from what the screen's content left in `info`. It moves the toolbar elements out,
// so it can be called once for each `info` and only after the content has been built.
Element navigationBar(ScreenInfo& info, const std::string& id, std::function<void()> back) {
    Element bar;
    bar.kind = ElementKind::navigationBar;
    bar.id = id;
    if (info.title)
        bar.text = *info.title;
    // Looks set by the screen win over the shared appearance, which is attached only when it
    // differs from the default looks.
    if (info.barLooks)
        bar.changeExtras().barLooks = info.barLooks;
    else if (const auto& proxy = NavigationBarLooks::appearance(); proxy != NavigationBarLooks{})
        bar.changeExtras().barLooks = std::make_shared<const NavigationBarLooks>(proxy);
    if (info.barHidden)
        bar.setAttribute("barHidden", "true");
    if (info.titleDisplayMode == TitleDisplayMode::inline_)
        bar.setAttribute("titleDisplayMode", "inline");
    else if (info.titleDisplayMode == TitleDisplayMode::large)
        bar.setAttribute("titleDisplayMode", "large");
    // `back` is empty for the root screen, which therefore has no back button.
    if (back && !info.backButtonHidden && !info.barHidden) {
        Element button;
        button.kind = ElementKind::button;
        button.id = id + "~back";
        button.setAttribute("role", "back");
        button.accessibilityLabel = std::string(detail::systemWord("Back", Locale::current()));
        button.on().tap = back;
        bar.children.push_back(std::move(button));
    }
    for (auto& [placement, elements] : info.toolbar) {
        // A hidden bar takes its items along; the keyboard's and the bottom toolbar stay.
        if (info.barHidden && placement != ToolbarPlacement::keyboard &&
            placement != ToolbarPlacement::bottomBar)
            continue;
        Element slot;
        slot.kind = ElementKind::box;
        // Numbered by the children already in the bar: the first slot is "~1" after a back button
        // and "~0" without one.
        slot.id = id + "~" + std::to_string(bar.children.size());
        // Indexed by the enumerator's value, so the names must stay in the order of
        // `ToolbarPlacement`, with one for each placement.
        const char* names[] = {"trailing", "leading", "trailing", "principal", "keyboard", "bottomBar"};
        slot.setAttribute("placement", names[static_cast<int>(placement)]);
        slot.children = std::move(elements);
        bar.children.push_back(std::move(slot));
    }
    return bar;
}

class NavigationStackNode final : public ViewNode {
public:
    explicit NavigationStackNode(AnyView root)
        : root_(std::move(root)) {}
    // Builds the root and then, one turn of the loop for each, the screens pushed on it. A turn
    // builds the current content, sees which active link registered itself, and takes that link's
    // destination, path, back action and environment into the next turn. The loop ends at a screen
    // with no active link.
    void build(const Scope& scope, std::vector<Element>& out) const override {
        auto& pass = *scope.pass;
        Element stack;
        stack.kind = ElementKind::navigationStack;
        stack.id = scope.path;
        AnyView content = root_;
        Identity path = scope.path.child(0);
        EnvironmentValues env = scope.env;
        std::function<void()> back;
        const auto bottom = coverMark(pass);
        auto top = bottom; // where the screen that can be seen begins
        beginStackLevels(pass);
        for (std::size_t depth = 0;; ++depth) {
            // Moved up before each screen, so after the loop it marks where the last one begins.
            top = coverMark(pass);
            NavigationLevel level;
            ScreenInfo info;
            // While the content is built, links and screen settings go to this turn's locals. The
            // old pointers are put back right after, since the locals end with the turn and a
            // stack may stand inside another.
            auto* savedNavigation = std::exchange(pass.navigation, &level);
            auto* savedScreen = std::exchange(pass.screen, &info);
            Element screen;
            screen.kind = ElementKind::navigationScreen;
            screen.id = path + "~screen";
            // Built apart from the screen: the bar comes first among the screen's children, but
            // its title and items are known only after the content has been built.
            std::vector<Element> body;
            buildView(content, Scope{&pass, path, env}, body);
            pass.navigation = savedNavigation;
            pass.screen = savedScreen;
            screen.children.push_back(navigationBar(info, path + "~bar", back));
            // Read before the loop below moves the elements out of `body`.
            screen.background = backgroundUnderBar(body);
            for (auto& e : body)
                screen.children.push_back(std::move(e));
            if (info.title)
                screen.text = *info.title;
            if (info.colorScheme)
                screen.setAttribute("colorScheme", *info.colorScheme == ColorScheme::dark ? "dark" : "light");
            if (back)
                screen.on().back = back;
            stack.children.push_back(std::move(screen));
            // Nothing pushed from here, so this is the top screen.
            if (level.links.empty())
                break;
            // If several links are active at once, the one registered first decides the next
            // screen. The reference points into `level`, which ends with this turn, so all that
            // the next turn needs is taken out of it here.
            auto& link = level.links.front();
            content = link.destination ? link.destination() : AnyView();
            // The pushed screen lives under the link's path and a ">", apart from the link's own
            // parts. Row ids have that character escaped.
            path = link.key + ">";
            back = link.back;
            // The same environment while the link's is: the pushed screen can be reused.
            env = memoEnvironment(pass, path.child("env"), link.env, [back](const EnvironmentValues& e) {
                // Dismissing from within the pushed screen runs the link's back action, as the
                // back button does.
                return e.with<DismissKey>(DismissAction(back));
            });
        }
        endStackLevels(pass);
        // The screens under the top one are covered: they disappear until they are on top again.
        if (stack.children.size() > 1)
            coverBetween(pass, bottom, top);
        // Counts the root, so a stack with nothing pushed has depth 1.
        stack.setAttribute("depth", std::to_string(stack.children.size()));
        out.push_back(std::move(stack));
    }

private:
    AnyView root_;
};

// Builds an item for every tab but the content of the selected one only.
class TabViewNode final : public ViewNode {
public:
    TabViewNode(Binding<std::string> selection, std::vector<Tab> tabs)
        : selection_(std::move(selection))
        , tabs_(std::move(tabs)) {}
    void build(const Scope& scope, std::vector<Element>& out) const override {
        // The page style is built as a pager elsewhere and has no tab bar from here.
        if (scope.env.get<TabViewStyleKey>().style == TabViewStyle::page)
            return buildPagedTabView(scope, selection_, tabs_, out);
        Element view;
        view.kind = ElementKind::tabView;
        view.id = scope.path;
        auto selected = selection_.get();
        Element bar;
        bar.kind = ElementKind::box;
        bar.id = scope.path + "~bar";
        bar.setAttribute("role", "tabBar");
        for (std::size_t i = 0; i < tabs_.size(); ++i) {
            const auto& tab = tabs_[i];
            // Content is found by tag and not by index, so reordering the tabs leaves each
            // content's path as it was.
            Identity contentPath = scope.path.child("t").child(tab.tag);
            Element item;
            item.kind = ElementKind::tabItem;
            item.id = scope.path + ".i" + std::to_string(i);
            buildView(tab.item, Scope{scope.pass, scope.path.child("i").child(i).child(0), scope.env},
                      item.children);
            item.changeExtras().value = tab.tag;
            // If no tag equals the selection, no item is on and the view holds just its bar.
            item.isOn = tab.tag == selected;
            // Captures copies, as the handler is run after this build has returned.
            item.on().tap = [selection = selection_, tag = tab.tag] { selection.set(tag); };
            bar.children.push_back(std::move(item));
            if (tab.tag == selected) {
                // The content is built within a boundary of its own; the outer one is put back
                // right after, before the next item is built.
                auto outer = enterBoundary(*scope.pass, contentPath);
                buildView(tab.content, Scope{scope.pass, contentPath, scope.env}, view.children);
                scope.pass->boundary = outer;
            } else {
                // A tab that is not selected is still named to the pass, though nothing of it is
                // built.
                retainPart(*scope.pass, contentPath);
            }
        }
        view.changeExtras().value = selected;
        applyTabBarLooks(bar);
        // Comes last, after the selected content.
        view.children.push_back(std::move(bar));
        out.push_back(std::move(view));
    }

private:
    Binding<std::string> selection_;
    std::vector<Tab> tabs_;
};

// Shared by the three kinds of stack. Each sets both axes of the alignment, with the centre on the
// axis it has no option for.
AnyView stack(ElementKind kind, std::optional<double> spacing, Alignment alignment,
              std::vector<AnyView> children) {
    return primitive(PlainPrototype{.kind = kind, .alignment = alignment, .spacing = spacing},
                     std::move(children));
}

// The form the page's inputs read, in the calendar's zone: 5 March 2024, 14:07 gives "2024-03-05",
// "14:07" or "2024-03-05T14:07", depending on the components. `parseIsoDate` reads the same forms
// back.
std::string isoDate(Date date, DatePickerComponents components, const Calendar& calendar) {
    auto c = calendar.dateComponents(date);
    char buf[32];
    if (components == DatePickerComponents::date)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", c.year.value_or(0), c.month.value_or(1),
                      c.day.value_or(1));
    else if (components == DatePickerComponents::hourAndMinute)
        std::snprintf(buf, sizeof buf, "%02d:%02d", c.hour.value_or(0), c.minute.value_or(0));
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d", c.year.value_or(0), c.month.value_or(1),
                      c.day.value_or(1), c.hour.value_or(0), c.minute.value_or(0));
    return buf;
}

/// The date as the device's region writes it: the page's own date input writes it in the order of
/// the browser's language, which need not be the device's.
std::string shownDate(Date date, DatePickerComponents components, const Calendar& calendar,
                      const Locale& locale) {
    DateFormatter formatter;
    formatter.setLocale(locale);
    // The calendar's own zone, the one `isoDate` uses, so that both texts name the same day and
    // hour.
    formatter.setTimeZone(calendar.timeZone());
    if (components != DatePickerComponents::hourAndMinute)
        formatter.setDateStyle(DateFormatter::Style::medium);
    if (components != DatePickerComponents::date)
        formatter.setTimeStyle(DateFormatter::Style::short_);
    return formatter.string(date);
}

/// The date the page picked, in `calendar`; what it does not pick stays as in `current`.
std::optional<Date> parseIsoDate(const std::string& text, Date current, DatePickerComponents components,
                                 const Calendar& calendar) {
    // Parts the text does not give are filled in from `now` below.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    auto now = calendar.dateComponents(current);
    // Catches anything after the last number: "2024-03-05x" converts four items instead of three
    // and is refused.
    char tail = 0;
    if (components == DatePickerComponents::date) {
        if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &mo, &d, &tail) != 3)
            return std::nullopt;
        // A picked day keeps the time of day it had.
        h = now.hour.value_or(0);
        mi = now.minute.value_or(0);
    } else if (components == DatePickerComponents::hourAndMinute) {
        if (std::sscanf(text.c_str(), "%2d:%2d%c", &h, &mi, &tail) != 2)
            return std::nullopt;
        // A picked time keeps its day.
        y = now.year.value_or(2001);
        mo = now.month.value_or(1);
        d = now.day.value_or(1);
    } else if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5) {
        return std::nullopt;
    }
    // Checks the ranges first, because the widths in the format still admit a month of 13 or an
    // hour of 99.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59)
        return std::nullopt;
    DateComponents picked;
    picked.year = y;
    picked.month = mo;
    picked.day = d;
    picked.hour = h;
    picked.minute = mi;
    // Seconds are not picked and go to zero, also when just the day changes.
    picked.second = 0;
    auto date = calendar.date(picked);
    // A calendar may carry a day that does not exist over into the next month: 31 February 2023
    // would come back as 3 March, and 3 is not 31.
    if (!date || calendar.dateComponents(*date).day != d)
        return std::nullopt; // 31 February and the like
    return date;
}
} // namespace

// The colon sets ids apart from the positions a `Group` uses: the row with id "2" lies at ":2", a
// group's third child at ".2". A row keeps its path when rows are inserted before it.
AnyView forEach(std::vector<std::pair<std::string, AnyView>> rows) {
    std::vector<std::pair<std::string, AnyView>> children;
    children.reserve(rows.size());
    for (auto& [id, view] : rows)
        children.emplace_back(":" + escapeSegment(id), std::move(view));
    return AnyView(std::make_shared<const GroupNode>(std::move(children), true));
}

// `selected`, when given, must be an index into `options`. Without it the element has no value.
AnyView picker(std::string title, std::vector<PickerOption> options, std::optional<std::size_t> selected,
               std::function<void(std::size_t)> select) {
    Element proto;
    proto.kind = ElementKind::picker;
    proto.text = std::move(title);
    // Read before the options are moved into the prototype on the next step.
    if (selected)
        proto.changeExtras().value = options[*selected].value;
    proto.changeExtras().options = std::move(options);
    return primitive(std::move(proto), {}, [select](Element& e, const Scope& scope) {
        e.setAttribute("pickerStyle", pickerStyleName(scope.env.get<PickerStyleKey>()));
        if (scope.env.get<LabelsHiddenKey>())
            e.setAttribute("labelsHidden", "true");
        if (scope.env.get<MenuIndicatorHiddenKey>())
            e.setAttribute("menuIndicator", "hidden");
        if (scope.env.get<PickerStyleKey>() == PickerStyle::segmented)
            applySegmentLooks(e);
        if (!e.enabled)
            return;
        // Copied for the handler, which outlives this call and must not point into `e`.
        std::vector<std::string> values;
        for (const auto& o : e.extras().options)
            values.push_back(o.value);
        e.on().pick = [select, values](const std::string& value) {
            // The page names an option by its value, the caller wants its index. The first match
            // is taken, so options need different values to be told apart.
            for (std::size_t i = 0; i < values.size(); ++i)
                if (values[i] == value)
                    return select(i);
            uiDebug("pick: no option " + value);
        };
    });
}

} // namespace detail

using detail::PlainPrototype;
using detail::primitive;

AnyView::AnyView(const Color& color) {
    Element proto;
    proto.kind = ElementKind::color;
    proto.background = color;
    node_ = detail::primitive(std::move(proto)).node();
}

AnyView EmptyView() {
    return AnyView();
}

AnyView Text(std::string text) {
    return primitive(PlainPrototype{.kind = ElementKind::text, .text = std::move(text)});
}

// Missing and empty text both give an empty view, which adds no element; a stack then has no gap
// for it.
AnyView Text(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return AnyView();
    return Text(*text);
}

namespace {
AnyView image(ImageSource source) {
    Element proto;
    proto.kind = ElementKind::image;
    proto.image = std::move(source);
    return primitive(std::move(proto));
}
} // namespace

AnyView Image::asset(std::string name) {
    return image({ImageSource::Kind::asset, std::move(name), {}, {}});
}
AnyView Image::system(std::string symbolName) {
    return image({ImageSource::Kind::system, std::move(symbolName), {}, {}});
}
AnyView Image::data(std::string mimeType, std::string base64) {
    return image({ImageSource::Kind::data, {}, std::move(mimeType), std::move(base64)});
}

AnyView VStack(VStackOptions options, std::vector<AnyView> children) {
    return detail::stack(ElementKind::vstack, options.spacing, {options.alignment, VAlign::center},
                         std::move(children));
}
AnyView VStack(std::vector<AnyView> children) {
    return VStack(VStackOptions{}, std::move(children));
}
AnyView HStack(HStackOptions options, std::vector<AnyView> children) {
    return detail::stack(ElementKind::hstack, options.spacing, {HAlign::center, options.alignment},
                         std::move(children));
}
AnyView HStack(std::vector<AnyView> children) {
    return HStack(HStackOptions{}, std::move(children));
}
AnyView ZStack(ZStackOptions options, std::vector<AnyView> children) {
    return detail::stack(ElementKind::zstack, std::nullopt, options.alignment, std::move(children));
}
AnyView ZStack(std::vector<AnyView> children) {
    return ZStack(ZStackOptions{}, std::move(children));
}

// A minimum length is set on both axes, because the spacer is made without knowing the direction
// of the stack it goes into.
AnyView Spacer(std::optional<double> minLength) {
    // Most spacers set no length: the node keeps their kind alone, not a whole element to copy.
    if (!minLength)
        return primitive(ElementKind::spacer);
    Element proto;
    proto.kind = ElementKind::spacer;
    if (minLength)
        proto.frame = FrameSpec{.minWidth = minLength, .minHeight = minLength};
    return primitive(std::move(proto));
}

AnyView Divider() {
    return primitive(ElementKind::divider);
}

// Adds no element of its own: the children land directly in the parent, at ".0", ".1" and so on.
AnyView Group(std::vector<AnyView> children) {
    std::vector<std::pair<std::string, AnyView>> indexed;
    for (std::size_t i = 0; i < children.size(); ++i)
        indexed.emplace_back("." + std::to_string(i), std::move(children[i]));
    return AnyView(std::make_shared<const detail::GroupNode>(std::move(indexed)));
}

// The two branches have different segments, so a view in one does not take over the state of a
// like view in the other. Only the chosen view is kept.
AnyView If(bool condition, AnyView then, AnyView otherwise) {
    std::vector<std::pair<std::string, AnyView>> branch;
    branch.emplace_back(condition ? ".T" : ".F", condition ? std::move(then) : std::move(otherwise));
    return AnyView(std::make_shared<const detail::GroupNode>(std::move(branch)));
}

namespace {
// Empty for a button without a role; the button asks only when it has one.
const char* roleName(ButtonRole role) {
    return role == ButtonRole::cancel ? "cancel" : role == ButtonRole::destructive ? "destructive" : "";
}

// Without a style the label is the button's content as it stands. With one, the style makes the
// content from the label, the role and the pressed state, which this node keeps.
class ButtonNode final : public detail::ViewNode {
public:
    ButtonNode(std::function<void()> action, AnyView label, ButtonRole role)
        : action_(std::move(action))
        , label_(std::move(label))
        , role_(role) {}
    void build(const detail::Scope& scope, std::vector<Element>& out) const override {
        AnyView label = label_;
        auto style = scope.env.get<ButtonStyleKey>();
        std::optional<State<bool>> pressed; // only a style draws the pressed look
        if (style) {
            // The pressed state and the style's own state lie in separate records, "~press" and
            // "~style", so the style's state cannot mix with the button's.
            ViewContext press(*scope.pass, detail::acquireRecord(*scope.pass, scope.path + "~press"),
                              scope.env, scope.path + "~press");
            pressed = press.state<bool>(false);
            // The context given to the style has the button style taken out of its environment.
            ViewContext cx(*scope.pass, detail::acquireRecord(*scope.pass, scope.path + "~style"),
                           scope.env.with<ButtonStyleKey>(nullptr), scope.path + "~style");
            // A button disabled while held down may still have the state set; it is not drawn as
            // pressed.
            bool isPressed = **pressed && scope.env.get<IsEnabledKey>();
            label = style->makeBody(ButtonStyle::Configuration{label_, isPressed, role_}, cx);
        }
        auto action = action_;
        auto role = role_;
        primitive(ElementKind::button, {label},
                  [action, role, pressed, styled = style != nullptr](Element& e, const detail::Scope&) {
                      if (role != ButtonRole::none)
                          e.setAttribute("role", roleName(role));
                      // A style draws its own disabled look: the page must not dim it again.
                      if (styled)
                          e.setAttribute("styled", "true");
                      // A button that shows only an icon is read by the icon's name (its own
                      // label, when it gets one, still comes first).
                      if (auto name = detail::iconButtonName(e); !name.empty())
                          e.setAttribute("iconName", std::move(name));
                      // Without an action, too, there is no tap handler.
                      if (e.enabled && action)
                          e.on().tap = action;
                      if (e.enabled && pressed) {
                          e.setAttribute("pressable", "true");
                          // Sets the state only when it changes, so a repeated report of the same
                          // position does not write it again.
                          e.on().pressing = [state = *pressed](bool down) {
                              if (*state != down)
                                  state.set(down);
                          };
                      }
                  })
            .node()
            ->build(scope, out);
    }

private:
    std::function<void()> action_;
    AnyView label_;
    ButtonRole role_;
};
} // namespace

AnyView Button(std::string title, std::function<void()> action, ButtonRole role) {
    return Button(std::move(action), Text(std::move(title)), role);
}
AnyView Button(std::function<void()> action, AnyView label, ButtonRole role) {
    return AnyView(std::make_shared<const ButtonNode>(std::move(action), std::move(label), role));
}

namespace {
class LabelNode final : public detail::ViewNode {
public:
    LabelNode(std::string title, AnyView titleView, AnyView icon)
        : title_(std::move(title))
        , titleView_(std::move(titleView))
        , icon_(std::move(icon)) {}
    void build(const detail::Scope& scope, std::vector<Element>& out) const override {
        // The title goes on the element itself as well as into the title view, so it remains when
        // only the icon is drawn.
        PlainPrototype proto{.kind = ElementKind::label, .text = title_};
        if (auto custom = scope.env.get<CustomLabelStyleKey>()) {
            // The style's own labels, if it draws any, take the built-in look.
            auto body = custom->makeBody({icon_, titleView_}).environment<CustomLabelStyleKey>(nullptr);
            primitive(std::move(proto), {std::move(body)}).node()->build(scope, out);
            return;
        }
        primitive(std::move(proto), {icon_, titleView_},
                  [](Element& e, const detail::Scope& scope) {
                      auto style = scope.env.get<LabelStyleKey>();
                      if (style == LabelStyle::titleOnly && !e.children.empty())
                          e.children.erase(e.children.begin());
                      else if (style == LabelStyle::iconOnly && e.children.size() > 1)
                          e.children.pop_back(); // its title still names a button around it
                  })
            .node()
            ->build(scope, out);
    }

private:
    std::string title_;
    AnyView titleView_;
    AnyView icon_;
};
} // namespace

AnyView Label(std::string title, AnyView icon) {
    // Made from a copy, as the title is still needed for the label itself below.
    auto titleView = Text(title);
    return AnyView(
        std::make_shared<const LabelNode>(std::move(title), std::move(titleView), std::move(icon)));
}
// With a view for a title there is no title text to put on the element.
AnyView Label(AnyView title, AnyView icon) {
    return AnyView(std::make_shared<const LabelNode>(std::string(), std::move(title), std::move(icon)));
}
AnyView Label(std::string title, std::string assetName) {
    return Label(std::move(title), Image::asset(std::move(assetName)));
}

AnyView TextField(std::string prompt, Binding<std::string> text, TextFieldOptions options) {
    return detail::field(ElementKind::textField, std::move(prompt), std::move(text), std::move(options));
}
AnyView SecureField(std::string prompt, Binding<std::string> text, TextFieldOptions options) {
    return detail::field(ElementKind::secureField, std::move(prompt), std::move(text), std::move(options));
}

// The handler passes on the value the page reports instead of inverting the current one, so the
// same report twice has the same effect as once.
AnyView Toggle(Binding<bool> isOn, AnyView label) {
    return primitive(ElementKind::toggle, {std::move(label)}, [isOn](Element& e, const detail::Scope& scope) {
        e.isOn = isOn.get();
        auto style = scope.env.get<ToggleStyleKey>();
        if (style == ToggleStyle::checkbox)
            e.setAttribute("toggleStyle", "checkbox");
        else if (style == ToggleStyle::button)
            e.setAttribute("toggleStyle", "button");
        detail::applySwitchLooks(e);
        if (e.enabled)
            e.on().toggle = [isOn](bool value) { isOn.set(value); };
    });
}
AnyView Toggle(std::string label, Binding<bool> isOn) {
    return Toggle(std::move(isOn), label.empty() ? AnyView() : Text(std::move(label)));
}

// Brings a moved position into the range and onto a step. Empty if the position or a bound is not
// finite, or if the bounds are reversed.
std::optional<double> detail::sliderValue(double moved, double lowerBound, double upperBound, double step) {
    if (!std::isfinite(moved) || !std::isfinite(lowerBound) || !std::isfinite(upperBound) ||
        lowerBound > upperBound)
        return std::nullopt;
    const double value = std::clamp(moved, lowerBound, upperBound);
    // Written as a negation so that a step that is not a number also counts as none. Without a
    // step, any position in the range will do.
    if (!(step > 0) || !std::isfinite(step))
        return value;
    // Whole steps from the lower bound; the last whole step below the upper bound is the highest.
    const double span = upperBound - lowerBound;
    // The small addition makes up for rounding: 0.3 / 0.1 comes out just under 3 and would
    // otherwise give 2 steps.
    const double lastStep = std::floor(span / step + 1e-9);
    // From 0 to 11 in steps of 4, a move to 11 rounds to 3 steps, but only 2 fit, so the result is
    // 8.
    const double steps = std::min(std::round((value - lowerBound) / step), lastStep);
    // Rounding can also end just above the bound: 3 * 0.1 is a little more than 0.3.
    return std::min(lowerBound + steps * step, upperBound);
}

AnyView Slider(Binding<double> value, double lowerBound, double upperBound, SliderOptions options) {
    Element proto;
    proto.kind = ElementKind::slider;
    const bool finite = std::isfinite(lowerBound) && std::isfinite(upperBound);
    // With equal, reversed or endless bounds there is nowhere to move; the slider is drawn but
    // disabled below.
    const bool movable = finite && lowerBound < upperBound;
    proto.setAttribute("min", detail::pointsText(finite ? lowerBound : 0));
    proto.setAttribute("max", detail::pointsText(finite ? std::max(lowerBound, upperBound) : 0));
    // A step that is zero, negative or not finite means a continuous slider, both for the page and
    // for `sliderValue`.
    const double step = options.step > 0 && std::isfinite(options.step) ? options.step : 0;
    proto.setAttribute("step", step > 0 ? detail::pointsText(step) : std::string("any"));
    return primitive(std::move(proto), {}, [=](Element& e, const detail::Scope&) {
        const double current = value.get();
        e.changeExtras().value = detail::pointsText(std::isfinite(current) ? current : lowerBound);
        // What a reader says of it unless the creator says otherwise: how far along the range.
        double fraction = movable ? (current - lowerBound) / (upperBound - lowerBound) : 0;
        // Holds even if the bound value lies outside the range. From 0 to 200, a value of 50 reads
        // as "25%" and one of 300 as "100%".
        fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0;
        e.setAttribute("sliderPercent", std::to_string(static_cast<int>(std::lround(fraction * 100))) + "%");
        // Must come before the handler is attached, which depends on the flag.
        if (!movable)
            e.enabled = false;
        if (e.enabled)
            e.on().slide = [=](double moved) {
                auto next = detail::sliderValue(moved, lowerBound, upperBound, step);
                if (!next) {
                    uiDebug("slider: not a value in its range: " + detail::pointsText(moved));
                    return;
                }
                // Moves that stay on the same step do not write the binding again.
                if (*next != value.get())
                    value.set(*next);
            };
    });
}

AnyView DatePicker(std::string title, Binding<Date> selection, DatePickerComponents components) {
    return DatePicker(std::move(title), std::move(selection), DateRange{}, components);
}

AnyView DatePicker(std::string title, Binding<Date> selection, DateRange range,
                   DatePickerComponents components) {
    return DatePicker(std::move(title), std::move(selection), range, components, nullptr);
}

// The other overloads end here, with an open range or without `onPick`.
AnyView DatePicker(std::string title, Binding<Date> selection, DateRange range,
                   DatePickerComponents components, std::function<void(const Date&)> onPick) {
    Element proto;
    proto.kind = ElementKind::datePicker;
    proto.text = std::move(title);
    proto.setAttribute("components", components == DatePickerComponents::date            ? "date"
                                     : components == DatePickerComponents::hourAndMinute ? "hourAndMinute"
                                                                                         : "dateAndTime");
    return primitive(
        std::move(proto), {}, [selection, components, range, onPick](Element& e, const detail::Scope& scope) {
            // The handler captures this same calendar, so a pick is read in the zone in which the
            // dates were written, even if the environment changes in between.
            auto calendar = scope.env.get<CalendarKey>();
            e.changeExtras().value = detail::isoDate(selection.get(), components, *calendar);
            e.setAttribute("shown", detail::shownDate(selection.get(), components, *calendar,
                                                      scope.env.get<LocaleKey>()));
            if (range.from)
                e.setAttribute("min", detail::isoDate(*range.from, components, *calendar));
            if (range.through)
                e.setAttribute("max", detail::isoDate(*range.through, components, *calendar));
            if (e.enabled)
                e.on().pick = [selection, components, calendar, range, onPick](const std::string& value) {
                    // The current selection is read at the time of the pick and supplies the parts
                    // the control does not show.
                    auto date = detail::parseIsoDate(value, selection.get(), components, *calendar);
                    // An unreadable text leaves the selection as it is, and `onPick` is not
                    // called.
                    if (!date) {
                        uiDebug("date picker: not a date: " + value);
                        return;
                    }
                    // Gets the date as it was picked, before it is brought into the range, so the
                    // caller can tell a pick that lay outside.
                    if (onPick)
                        onPick(*date);
                    // The control never hands out a date outside its range.
                    if (range.from && *date < *range.from)
                        date = range.from;
                    else if (range.through && *date > *range.through)
                        date = range.through;
                    // Set after `onPick`, so the clamped pick is what remains if that callback
                    // wrote the same binding.
                    selection.set(*date);
                };
        });
}

AnyView ProgressView() {
    return primitive(ElementKind::progressView);
}
// The fraction is held between 0 and 1 and written with six decimals: 0.5 gives "0.500000", and
// 1.7 gives "1.000000".
AnyView ProgressView(double fractionCompleted) {
    Element proto;
    proto.kind = ElementKind::progressView;
    proto.changeExtras().value = std::to_string(std::clamp(fractionCompleted, 0.0, 1.0));
    return primitive(std::move(proto));
}

AnyView List(std::vector<AnyView> rows) {
    // The group puts the rows straight into the list's children, where the finish step can wrap
    // each one.
    return primitive(ElementKind::list, {Group(std::move(rows))}, [](Element& e, const detail::Scope& scope) {
        e.setAttribute("listStyle", detail::listStyleName(scope.env.get<ListStyleKey>()));
        if (scope.env.get<ScrollContentBackgroundHiddenKey>())
            e.setAttribute("scrollContentBackground", "hidden");
        // A negative or endless spacing is ignored, and the list is drawn as if none were set.
        if (auto spacing = scope.env.get<ListRowSpacingKey>();
            spacing && *spacing >= 0 && std::isfinite(*spacing))
            e.setAttribute("rowSpacing", detail::pointsText(*spacing));
        detail::wrapListRows(e, scope);
    });
}

// All three parts are built as children, and the finish step then sorts them: header elements move
// to `backgrounds`, footer elements to `overlays`, and what stays in `children` is rows. This
// happens while the section itself is built, before the list around it wraps the rows.
AnyView Section(std::vector<AnyView> rows, AnyView header, AnyView footer) {
    // Header and footer are marked so that the list does not take them for rows.
    return primitive(ElementKind::section,
                     {header.transformElements([](Element& h) { h.setAttribute("sectionPart", "header"); }),
                      Group(std::move(rows)),
                      footer.transformElements([](Element& f) { f.setAttribute("sectionPart", "footer"); })},
                     [](Element& e, const detail::Scope&) {
                         for (auto it = e.children.begin(); it != e.children.end();) {
                             // The mark set above is the only thing that tells a header or footer
                             // from a row.
                             if (auto* part = it->attribute("sectionPart")) {
                                 Element& target = *part == "header" ? e.backgrounds.emplace_back()
                                                                     : e.overlays.emplace_back();
                                 target = std::move(*it);
                                 // The element is moved out before its slot is erased. `erase`
                                 // returns the next position, so the iterator advances by itself
                                 // only in the other branch.
                                 it = e.children.erase(it);
                             } else {
                                 ++it;
                             }
                         }
                     });
}
AnyView Section(std::string header, std::vector<AnyView> rows) {
    return Section(std::move(rows), Text(std::move(header)));
}

AnyView ScrollView(std::vector<AnyView> content, Axis axis, bool showsIndicators) {
    Element proto;
    proto.kind = ElementKind::scrollView;
    proto.setAttribute("axis", axis == Axis::horizontal ? "horizontal" : "vertical");
    if (!showsIndicators)
        proto.setAttribute("indicators", "hidden");
    // The content is flattened by the group, so the views are direct children of the scroll view.
    return primitive(std::move(proto), {Group(std::move(content))}, [](Element& e, const detail::Scope&) {
        e.on().scroll = [](double) {}; // the page keeps the offset; nothing here depends on it
    });
}

AnyView NavigationStack(AnyView root) {
    return AnyView(std::make_shared<const detail::NavigationStackNode>(std::move(root)));
}
AnyView NavigationLink(Binding<bool> isActive, std::function<AnyView()> destination, AnyView label) {
    return AnyView(std::make_shared<const detail::NavigationLinkNode>(
        std::move(isActive), std::move(destination), std::move(label)));
}
// Needs no binding: the link keeps its active flag in its own state.
AnyView NavigationLink(AnyView label, std::function<AnyView()> destination) {
    return AnyView(detail::SelfDrivenLink{std::move(label), std::move(destination)});
}

AnyView TabView(Binding<std::string> selection, std::vector<Tab> tabs) {
    return AnyView(std::make_shared<const detail::TabViewNode>(std::move(selection), std::move(tabs)));
}

AnyView NativeView(std::string kind, std::map<std::string, std::string> properties) {
    Element proto;
    proto.kind = ElementKind::native;
    proto.setAttribute("nativeKind", std::move(kind));
    // The prefix keeps a property from overwriting an attribute with a meaning of its own: "role"
    // becomes "native-role".
    for (auto& [k, v] : properties)
        proto.setAttribute("native-" + k, v);
    return primitive(std::move(proto));
}

ToolbarItem ToolbarItemAt(ToolbarPlacement placement, AnyView content) {
    return ToolbarItem{placement, content.node()};
}

} // namespace hvk
