/*
 * Implements the view modifiers: each wraps a view in a node that acts when the tree is built.
 * Some nodes change the finished elements, so an outer modifier runs after an inner one;
 * environment nodes change what is passed down, so there the modifier nearest to the view has the
 * last word. Effects and presentations are registered under keys made from the view's path, which
 * lets a later render find what an earlier one left. Screen settings such as the title are written
 * after the child is built.
 */
#include "Internal.h"
#include "ScrollTargets.h"
#include "ui/DynamicType.h"

#include <algorithm>

namespace hvk {
namespace detail {

namespace {
// Builds the child and hands the transform just the elements the child added. The transform can
// change or replace elements in place, but it cannot add or remove any, since it sees a span.
class FragmentNode final : public ViewNode {
public:
    FragmentNode(AnyView child, std::function<void(std::span<Element>, const Scope&)> transform)
        : child_(std::move(child))
        , transform_(std::move(transform)) {}
    void build(const Scope& scope, std::vector<Element>& out) const override {
        // Built in place: a modifier must not cost a move of every element it touches.
        auto first = out.size();
        buildView(child_, scope, out);
        transform_(std::span<Element>(out).subspan(first), scope);
    }

private:
    AnyView child_;
    std::function<void(std::span<Element>, const Scope&)> transform_;
};

/// A change of each element a view makes, held as it was given: wrapped into a transform of the
/// whole fragment, the given function was copied into a closure of its own on the heap, one more
/// for every such modifier of every row of a long list.
class EachElementNode final : public ViewNode {
public:
    EachElementNode(AnyView child, std::function<void(Element&)> transform)
        : child_(std::move(child))
        , transform_(std::move(transform)) {}
    void build(const Scope& scope, std::vector<Element>& out) const override {
        // Built in place, as a fragment's transform is.
        auto first = out.size();
        buildView(child_, scope, out);
        for (auto& e : std::span<Element>(out).subspan(first))
            transform_(e);
    }

private:
    AnyView child_;
    std::function<void(Element&)> transform_;
};

// Passes a changed environment to the child and leaves the path alone, so adding such a modifier
// does not change the identity of the views below. The scope outside keeps its old environment: a
// background or overlay added further out does not see this change.
class EnvironmentNode final : public ViewNode {
public:
    EnvironmentNode(AnyView child, std::function<EnvironmentValues(const EnvironmentValues&)> transform)
        : child_(std::move(child))
        , transform_(std::move(transform)) {}
    void build(const Scope& scope, std::vector<Element>& out) const override {
        // The same output for the same input, so that what is built below can be reused; a body run
        // again makes a new modifier: an equal environment from the last render is kept instead of
        // the new one. (What this node made is kept there, not by the node: each modifier of each
        // row of a long list held a pair of environments of its own.)
        auto env = keepEnvironmentOf(*scope.pass, effectKey(*scope.pass, scope.path.child("env")), scope.env,
                                     *this, transform_);
        buildView(child_, Scope{scope.pass, scope.path, std::move(env)}, out);
    }

private:
    AnyView child_;
    std::function<EnvironmentValues(const EnvironmentValues&)> transform_;
};

// Extends the path for everything below with "#" and the id. Effects are keyed by path, so a
// changed id makes the views below look new: their onAppear runs again and their tasks start
// again. The unescaped value is what gets noted as the scroll target.
class IdentityNode final : public ViewNode {
public:
    IdentityNode(AnyView child, std::string id, std::string value)
        : child_(std::move(child))
        , id_(std::move(id))
        , value_(std::move(value)) {}
    void build(const Scope& scope, std::vector<Element>& out) const override {
        auto first = out.size();
        buildView(child_, Scope{scope.pass, scope.path + "#" + id_, scope.env}, out);
        noteScrollTarget(scope, value_, out, first);
    }

private:
    AnyView child_;
    std::string id_;
    std::string value_;
};

// Runs its effect at each build, before the child is built, so effects of outer views are
// registered before those of inner ones. An effect must therefore look up what an earlier render
// stored instead of starting its work each time.
class EffectNode final : public ViewNode {
public:
    EffectNode(AnyView child, std::function<void(RenderPass&, Identity)> effect)
        : child_(std::move(child))
        , effect_(std::move(effect)) {}
    void build(const Scope& scope, std::vector<Element>& out) const override {
        effect_(*scope.pass, effectKey(*scope.pass, scope.path));
        buildView(child_, scope, out);
    }

private:
    AnyView child_;
    std::function<void(RenderPass&, Identity)> effect_;
};

// Evaluates the request at each build, active or not, and hands it over with the environment at
// this place and a key below the view's own. The child is built the same way in either case.
class PresentationNode final : public ViewNode {
public:
    PresentationNode(AnyView child, std::function<PresentationRequest()> request)
        : child_(std::move(child))
        , request_(std::move(request)) {}
    void build(const Scope& scope, std::vector<Element>& out) const override {
        requestPresentation(*scope.pass, effectKey(*scope.pass, scope.path).child("$"), scope.env, request_());
        buildView(child_, scope, out);
    }

private:
    AnyView child_;
    std::function<PresentationRequest()> request_;
};

/// Writes to the screen (navigation bar) the view is on, after the view is built.
class ScreenNode final : public ViewNode {
public:
    ScreenNode(AnyView child, std::function<void(ScreenInfo&, const Scope&)> write)
        : child_(std::move(child))
        , write_(std::move(write)) {}
    // The child comes first, so inner modifiers write before outer ones. Writers that check for an
    // existing value let the innermost win; those that simply assign let the outermost win.
    void build(const Scope& scope, std::vector<Element>& out) const override {
        buildView(child_, scope, out);
        writeScreen(*scope.pass, write_, scope);
    }

private:
    AnyView child_;
    std::function<void(ScreenInfo&, const Scope&)> write_;
};

/// Runs its action when the view comes on screen: first after the render that made it (unless
/// its screen is covered then), and again whenever its screen is uncovered.
struct AppearSlot final : ShownSlot {
    std::function<void()> action;
    std::optional<bool> onScreen;
    void shown(bool on) override {
        // Compared with false, not merely "not true": the first report finds no value yet and must
        // not run the action, since onAppear schedules that first run itself. The sequence none,
        // true, false, true runs it here once, at the last step.
        const bool again = onScreen == false && on;
        onScreen = on;
        if (again && action)
            action();
    }
};
/// Runs its action when the view leaves the tree or its screen is covered, once per stay.
struct DisappearSlot final : ShownSlot {
    std::function<void()> action;
    std::optional<bool> onScreen;
    void shown(bool on) override {
        // A view made on a covered screen goes from no value to false, which is not a leave, as it
        // was never seen.
        const bool leaves = onScreen == true && !on;
        onScreen = on;
        if (leaves && action)
            action();
    }
    void removed() override {
        // With onScreen false the action already ran when the screen was covered, or the view
        // never showed, so removal adds nothing. With no report at all the view counts as shown.
        if (onScreen.value_or(true) && action)
            action();
    }
};
// Holds the running work of one task modifier and the id it was started for. `running` stays empty
// until the render is over; removing the slot cancels the work.
struct TaskSlot final : EffectSlot {
    std::string id;
    AnyCancellable running;
    void removed() override { running.cancel(); }
};

// The order of the numbers matters: staged compares them to decide when to wrap. The number also
// becomes part of the wrapping box's id.
enum Stage { padded = 1, framed = 2, decorated = 3 };

/// Applies a layout modifier of `stage` to each element, wrapping those that a later stage
/// already changed (padding outside a background must not be painted by it).
void staged(std::span<Element> fragment, int stage, bool wrapWhen(const Element&),
            const std::function<void(Element&)>& apply) {
    // A background followed by padding finds stage 3 above 1, so the element moves into a box that
    // takes the padding, outside the colour. Padding followed by a background finds 1 below 3, so
    // both stay on one element and the padding is painted.
    for (auto& e : fragment) {
        if (e.layoutStage > stage || wrapWhen(e)) {
            Element box;
            box.kind = ElementKind::box;
            // The id is read before the element is moved into the box. Each wrap appends to the
            // current id, so two wraps at stage 3 of "x" give "x~3" and then "x~3~3".
            box.id = e.id + "~" + std::to_string(stage);
            box.children.push_back(std::move(e));
            e = std::move(box);
        }
        apply(e);
        e.layoutStage = std::max(e.layoutStage, stage);
    }
}
// For modifiers that can be applied repeatedly to the same element, such as padding, which adds
// up, or shadows, which are collected. Only a later stage makes them wrap.
bool never(const Element&) {
    return false;
}

// Searches depth first, an element before its children, so an outer scroller is found before one
// nested in it. Backgrounds and overlays are not searched; the result is null when there is no
// scroller.
Element* firstScroller(Element& e) {
    if (e.kind == ElementKind::list || e.kind == ElementKind::scrollView)
        return &e;
    for (auto& c : e.children)
        if (auto* f = firstScroller(c))
            return f;
    return nullptr;
}

// Looks for a plain or secure text field in the same order as firstScroller, and likewise ignores
// backgrounds and overlays.
Element* firstField(Element& e) {
    if (e.kind == ElementKind::textField || e.kind == ElementKind::secureField)
        return &e;
    for (auto& c : e.children)
        if (auto* f = firstField(c))
            return f;
    return nullptr;
}

// Makes the content of both alerts and confirmation dialogs. The element is of kind alert either
// way; `kind` only decides whether it is marked with the confirmationDialog style. The buttons are
// added at build time, when the element's id, from which theirs derive, is known.
AnyView alertContent(ElementKind kind, std::string title, std::optional<std::string> message,
                     std::vector<AlertButton> buttons, Binding<bool> isPresented, bool showTitle) {
    // Without this a dialog given no buttons would have none that sets isPresented back to false.
    if (buttons.empty())
        buttons.push_back(AlertButton{"OK", ButtonRole::cancel, nullptr});
    Element proto;
    proto.kind = ElementKind::alert;
    proto.text = showTitle ? std::move(title) : std::string();
    if (message)
        proto.changeExtras().value = *message;
    if (kind != ElementKind::alert)
        proto.setAttribute("style", "confirmationDialog");
    return primitive(std::move(proto), {}, [buttons, isPresented](Element& e, const Scope& scope) {
        // The dialog's texts follow the text size, within the limit of the screen it is shown over.
        const auto size = shownTextSize(scope.env);
        // Large is the size that is left unmarked; any other is written by name.
        if (size != DynamicTypeSize::large)
            e.setAttribute("dynamicTypeSize", name(size));
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Element b;
            b.kind = ElementKind::alertButton;
            b.id = childPath(e.id, i);
            b.text = buttons[i].title;
            if (buttons[i].role == ButtonRole::cancel)
                b.setAttribute("role", "cancel");
            else if (buttons[i].role == ButtonRole::destructive)
                b.setAttribute("role", "destructive");
            b.on().tap = [isPresented, action = buttons[i].action] {
                // Cleared before the action runs, so that an action which sets the same binding to
                // true again is not overruled afterwards.
                isPresented.set(false);
                if (action)
                    action();
            };
            e.children.push_back(std::move(b));
        }
    });
}
} // namespace

// Unlike transformElements, this makes a node for an empty view too, and the transform is then
// called with an empty span. Transforms passed here must cope with that.
AnyView transformFragment(const AnyView& view,
                          std::function<void(std::span<Element>, const Scope&)> transform) {
    return AnyView(std::make_shared<const FragmentNode>(view, std::move(transform)));
}

} // namespace detail

using detail::Scope;

// Changes just the outermost elements the view makes; a transform that needs to go deeper has to
// walk the children itself. An empty view is returned as it is, without a node.
AnyView AnyView::transformElements(std::function<void(Element&)> transform) const {
    if (isEmpty())
        return *this;
    return AnyView(std::make_shared<const detail::EachElementNode>(*this, std::move(transform)));
}

AnyView
AnyView::transformEnvironment(std::function<EnvironmentValues(const EnvironmentValues&)> transform) const {
    return AnyView(std::make_shared<const detail::EnvironmentNode>(*this, std::move(transform)));
}

// The Identity passed to the effect comes from the view's path, so the effect of a view that stays
// at its place finds its earlier slot under the same key.
AnyView AnyView::withEffect(std::function<void(detail::RenderPass&, detail::Identity)> effect) const {
    return AnyView(std::make_shared<const detail::EffectNode>(*this, std::move(effect)));
}

AnyView AnyView::presentation(std::function<detail::PresentationRequest()> request) const {
    return AnyView(std::make_shared<const detail::PresentationNode>(*this, std::move(request)));
}

namespace {
// wrapWhen is a plain function pointer, so the lambdas given for it can capture nothing and must
// judge by the element alone. apply may capture, as it carries the modifier's values.
AnyView stagedModifier(const AnyView& view, int stage, bool wrapWhen(const Element&),
                       std::function<void(Element&)> apply) {
    return detail::transformFragment(view, [stage, wrapWhen, apply](std::span<Element> f, const Scope&) {
        detail::staged(f, stage, wrapWhen, apply);
    });
}
// Writes to each outermost element of the view. When the same modifier is applied twice, the outer
// one runs later and replaces the value.
AnyView attribute(const AnyView& view, std::string key, std::string value) {
    return view.transformElements([key, value](Element& e) { e.setAttribute(key, value); });
}
// Writes a number without trailing zeros: 1.5 becomes "1.500000" and then "1.5". For 10 the
// stripping stops at the point, leaving "10." and then "10", so zeros before the point survive.
// Values are rounded to six decimals, so 0.0000001 gives "0".
std::string number(double value) {
    std::string s = std::to_string(value);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}
// Changes a part of a structured value: it takes the value from above, edits a copy and passes
// that down. Setting a submit label this way keeps a keyboard type set further out, which a plain
// replacement of the key would lose.
template <class K, class Fn> AnyView environmentChange(const AnyView& view, Fn change) {
    return view.transformEnvironment([change](const EnvironmentValues& env) {
        auto value = env.get<K>();
        change(value);
        return env.with<K>(std::move(value));
    });
}
} // namespace

// Adds to the padding already on the element: 8 on the leading edge followed by 4 on all edges
// gives 12 leading and 4 elsewhere, provided no frame or decoration came between. If one did, the
// 4 goes to a new box around it.
AnyView AnyView::padding(Edges edges, double length) const {
    return stagedModifier(*this, detail::padded, detail::never, [edges, length](Element& e) {
        if (edges.contains(Edge::top))
            e.padding.top += length;
        if (edges.contains(Edge::leading))
            e.padding.leading += length;
        if (edges.contains(Edge::bottom))
            e.padding.bottom += length;
        if (edges.contains(Edge::trailing))
            e.padding.trailing += length;
    });
}
AnyView AnyView::padding(EdgeInsets insets) const {
    return stagedModifier(*this, detail::padded, detail::never, [insets](Element& e) {
        e.padding.top += insets.top;
        e.padding.leading += insets.leading;
        e.padding.bottom += insets.bottom;
        e.padding.trailing += insets.trailing;
    });
}
// A second frame must not overwrite the first, so an element that already has one is wrapped and
// the new frame surrounds it. Padding applied earlier stays on the same element as the frame.
AnyView AnyView::frame(const FrameSpec& spec) const {
    return stagedModifier(
        *this, detail::framed, [](const Element& e) { return e.layoutStage >= detail::framed; },
        [size = spec](Element& e) { e.frame = size; });
}
AnyView AnyView::zIndex(double value) const {
    return attribute(*this, "zIndex", number(value));
}
// The value names the fixed axes: "h", "v" or "hv".
AnyView AnyView::fixedSize(bool horizontal, bool vertical) const {
    return attribute(*this, "fixedSize", std::string(horizontal ? "h" : "") + (vertical ? "v" : ""));
}
AnyView AnyView::layoutPriority(double value) const {
    return attribute(*this, "layoutPriority", number(value));
}

// An element holds one background colour. A second one goes on a box around the first, and so lies
// behind it.
AnyView AnyView::background(const Color& color, Edges ignoresSafeAreaEdges) const {
    return stagedModifier(
        *this, detail::decorated, [](const Element& e) { return e.background.has_value(); },
        [color, ignoresSafeAreaEdges](Element& e) {
            e.background = color;
            // The set of edges is written as the decimal value of its bits, and left out when no
            // edge is in it.
            if (ignoresSafeAreaEdges.bits)
                e.setAttribute("ignoresSafeArea", std::to_string(ignoresSafeAreaEdges.bits));
        });
}
// Builds the view once for each element it decorates, under a path made from that element's id, so
// that several elements do not share ids in their backgrounds. No wrapping is needed, since an
// element can hold a list of them. Each built element takes the given alignment, replacing its
// own.
AnyView AnyView::background(AnyView view, Alignment alignment) const {
    auto self = *this;
    return detail::transformFragment(self, [view, alignment](std::span<Element> f, const Scope& scope) {
        for (auto& e : f) {
            // A separate vector, because `f` is a view into the output being built: adding to that
            // output could reallocate it and invalidate `e`.
            std::vector<Element> built;
            detail::buildView(view, Scope{scope.pass, e.id + "~bg", scope.env}, built);
            for (auto& b : built) {
                b.alignment = alignment;
                e.backgrounds.push_back(std::move(b));
            }
            // Raised by hand, as staged is not used here: padding applied later must go into a box
            // around the background instead of growing the area behind it.
            e.layoutStage = std::max(e.layoutStage, int(detail::decorated));
        }
    });
}
// Works as the view background does, but under "~ov" and into the overlays, so one element can
// have both without their paths meeting.
AnyView AnyView::overlay(AnyView view, Alignment alignment) const {
    return detail::transformFragment(*this, [view, alignment](std::span<Element> f, const Scope& scope) {
        for (auto& e : f) {
            std::vector<Element> built;
            detail::buildView(view, Scope{scope.pass, e.id + "~ov", scope.env}, built);
            for (auto& o : built) {
                o.alignment = alignment;
                e.overlays.push_back(std::move(o));
            }
            e.layoutStage = std::max(e.layoutStage, int(detail::decorated));
        }
    });
}
// Applied after a background colour it stays on the same element, since both belong to the
// decorated stage. An element that already has a radius above 0 is wrapped, so a second radius
// applies to a box around the first; a radius of 0 does not count as one.
AnyView AnyView::cornerRadius(double radius, RoundedCornerStyle style) const {
    return stagedModifier(
        *this, detail::decorated, [](const Element& e) { return e.extras().cornerRadius > 0; },
        [radius, style](Element& e) {
            e.changeExtras().cornerRadius = radius;
            if (style == RoundedCornerStyle::continuous)
                e.setAttribute("cornerStyle", "continuous");
        });
}
// Shadows pile up on one element in the order they are applied, the innermost first.
AnyView AnyView::shadow(ShadowStyle shadow) const {
    return stagedModifier(*this, detail::decorated, detail::never,
                          [shadow](Element& e) { e.changeExtras().shadows.push_back(shadow); });
}
// An element has room for one border; a further one is drawn on a box around it and leaves the
// first in place.
AnyView AnyView::border(const Color& color, double width) const {
    return stagedModifier(
        *this, detail::decorated, [](const Element& e) { return e.extras().border.has_value(); },
        [color, width](Element& e) {
            e.changeExtras().border = Border{color, width};
        });
}
// Multiplied, so nested opacities combine: 0.5 applied twice gives 0.25.
AnyView AnyView::opacity(double value) const {
    return transformElements([value](Element& e) { e.opacity *= value; });
}
// Passing false leaves the view alone and does not show what an inner hidden(true) has hidden.
// Hidden elements are flagged but stay in the tree.
AnyView AnyView::hidden(bool isHidden) const {
    if (!isHidden)
        return *this;
    return transformElements([](Element& e) { e.hidden = true; });
}
// Done in two ways: the environment reaches views and modifiers below that read IsEnabledKey while
// building, and the flag marks the outermost elements whether their nodes read the key or not.
// disabled(false) undoes neither, so a view inside a disabled one stays disabled.
AnyView AnyView::disabled(bool isDisabled) const {
    if (!isDisabled)
        return *this;
    return transformEnvironment([](const EnvironmentValues& env) { return env.with<IsEnabledKey>(false); })
        .transformElements([](Element& e) { e.enabled = false; });
}
// Sets a value in the environment and touches no element, as do the next few modifiers. Views
// below pick it up while they are built, and a value set nearer to a view replaces this one for
// it.
AnyView AnyView::foregroundColor(const Color& color) const {
    return environment<ForegroundColorKey>(color);
}
AnyView AnyView::font(const Font& font) const {
    return environment<FontKey>(font);
}
AnyView AnyView::lineLimit(std::optional<int> lines) const {
    return environment<LineLimitKey>(lines);
}
AnyView AnyView::multilineTextAlignment(TextAlignment alignment) const {
    return environment<MultilineTextAlignmentKey>(alignment);
}
AnyView AnyView::tint(const Color& color) const {
    return environment<TintKey>(color);
}
AnyView AnyView::redacted(RedactionReasons reasons) const {
    return environment<RedactionReasonsKey>(reasons);
}
// Limits only tighten: the smaller of this limit and the one from above is kept, so an inner
// modifier with a higher limit cannot lift an outer one. Both uses of std::min rely on
// DynamicTypeSize being ordered from small to large.
AnyView AnyView::dynamicTypeSize(DynamicTypeSize upTo) const {
    return transformEnvironment([upTo](const EnvironmentValues& env) {
        auto limited = env.with<DynamicTypeSizeLimitKey>(std::min(upTo, env.get<DynamicTypeSizeLimitKey>()));
        return limited.with<DynamicTypeSizeKey>(std::min(env.get<DynamicTypeSizeKey>(), upTo));
    });
}
AnyView AnyView::resizable() const {
    return attribute(*this, "resizable", "true");
}
AnyView AnyView::aspectRatio(ContentMode mode) const {
    return attribute(*this, "contentMode", mode == ContentMode::fit ? "fit" : "fill");
}
AnyView AnyView::contentShape() const {
    return attribute(*this, "contentShape", "rectangle");
}
// True returns the view unchanged; it does not give back handlers that an inner
// allowsHitTesting(false) removed. Handlers added by modifiers further out are attached after the
// strip and remain.
AnyView AnyView::allowsHitTesting(bool enabled) const {
    if (enabled)
        return *this;
    // Nothing inside answers touches either: the page's pointer-events only cover what CSS
    // does not turn back on, and the test host must refuse the same taps.
    struct Strip {
        static void apply(Element& e) {
            if (e.handlers) {
                // Copied out before the whole set is dropped, then put alone into a new set, so an
                // element that had no such handler ends up with no handlers.
                auto dismissed = e.handlers->dismissed; // the end of a transition is no touch
                e.handlers = nullptr;
                if (dismissed)
                    e.on().dismissed = std::move(dismissed);
            }
            // Backgrounds and overlays are held apart from the children, and a button in one of
            // them would still answer if it were passed over.
            for (auto* list : {&e.children, &e.backgrounds, &e.overlays})
                for (auto& c : *list)
                    apply(c);
        }
    };
    return transformElements([](Element& e) {
        e.setAttribute("hitTesting", "none");
        Strip::apply(e);
    });
}

AnyView AnyView::buttonStyle(std::shared_ptr<const ButtonStyle> style) const {
    return environment<ButtonStyleKey>(std::move(style));
}
// One style holds at a time: the one set nearest to the label.
AnyView AnyView::labelStyle(LabelStyle style) const {
    // The custom style is cleared along with setting this one; otherwise a custom style from
    // further out would still be in the environment below.
    return environment<LabelStyleKey>(style).environment<CustomLabelStyleKey>(nullptr);
}
AnyView AnyView::labelStyle(std::shared_ptr<const CustomLabelStyle> style) const {
    // The counterpart: the built-in choice goes back to automatic, so that the custom style is the
    // one in force.
    return environment<CustomLabelStyleKey>(std::move(style))
        .environment<LabelStyleKey>(LabelStyle::automatic);
}
AnyView AnyView::toggleStyle(ToggleStyle style) const {
    return environment<ToggleStyleKey>(style);
}
AnyView AnyView::pickerStyle(PickerStyle style) const {
    return environment<PickerStyleKey>(style);
}
AnyView AnyView::labelsHidden() const {
    return environment<LabelsHiddenKey>(true);
}
AnyView AnyView::menuIndicator(Visibility visibility) const {
    return environment<MenuIndicatorHiddenKey>(visibility == Visibility::hidden);
}
AnyView AnyView::listStyle(ListStyleKind style) const {
    return environment<ListStyleKey>(style);
}
AnyView AnyView::scrollContentBackgroundHidden(bool hidden) const {
    return environment<ScrollContentBackgroundHiddenKey>(hidden);
}
// Without a scheme the view is returned as it is and keeps the scheme it inherits.
AnyView AnyView::preferredColorScheme(std::optional<ColorScheme> scheme) const {
    if (!scheme)
        return *this;
    const ColorScheme forced = *scheme;
    // The views read the scheme; the screen they are on (a pushed screen, a presentation) is
    // marked, so that the page resolves the named colours of all of it, its bar too, for it.
    auto content = environment<ColorSchemeKey>(forced);
    return AnyView(std::make_shared<const detail::ScreenNode>(
        content, [forced](detail::ScreenInfo& s, const Scope&) { s.colorScheme = forced; }));
}
AnyView AnyView::listRowInsets(EdgeInsets i) const {
    // Written in the order of CSS shorthand, not that of EdgeInsets: top 4, leading 16, bottom 6
    // and trailing 8 give "4 8 6 16".
    return attribute(*this, "rowInsets",
                     number(i.top) + " " + number(i.trailing) + " " + number(i.bottom) + " " +
                         number(i.leading));
}
// A named colour is passed on as its token, so the page can resolve it for the scheme in force.
// Others are written out with the opacity worked into the alpha: components 1, 0.5, 0 with alpha
// 0.8 and factor 0.5 give "rgba:1,0.5,0,0.4".
AnyView AnyView::listRowBackground(const Color& color) const {
    return attribute(*this, "rowBackground",
                     color.isNamed()
                         ? color.token()
                         : "rgba:" + number(color.components().red) + "," + number(color.components().green) +
                               "," + number(color.components().blue) + "," +
                               number(color.components().alpha * color.opacityFactor()));
}
AnyView AnyView::listRowSeparator(Visibility visibility) const {
    return attribute(*this, "rowSeparator", visibility == Visibility::hidden ? "hidden" : "visible");
}
// False adds nothing, so it cannot turn scrolling on again inside or around a view where it was
// disabled.
AnyView AnyView::scrollDisabled(bool disabled) const {
    return disabled ? attribute(*this, "scrollDisabled", "true") : *this;
}

// The title is written only if none is there yet. As inner views write first, a title set deeper
// in the screen is kept over one set around it.
AnyView AnyView::navigationTitle(std::string title) const {
    return AnyView(
        std::make_shared<const detail::ScreenNode>(*this, [title](detail::ScreenInfo& s, const Scope&) {
            if (!s.title)
                s.title = title;
        }));
}
// Assigned without a check, unlike the title, so a modifier further out replaces the mode set
// inside.
AnyView AnyView::navigationBarTitleDisplayMode(TitleDisplayMode mode) const {
    return AnyView(std::make_shared<const detail::ScreenNode>(
        *this, [mode](detail::ScreenInfo& s, const Scope&) { s.titleDisplayMode = mode; }));
}
AnyView AnyView::navigationBarLooks(NavigationBarLooks looks) const {
    // Made once and shared, so the closure and the screen it writes to hold a pointer to the same
    // unchanging looks instead of copies.
    auto shared = std::make_shared<const NavigationBarLooks>(std::move(looks));
    return AnyView(
        std::make_shared<const detail::ScreenNode>(*this, [shared](detail::ScreenInfo& s, const Scope&) {
            if (!s.barLooks) // the innermost choice wins, as with the title
                s.barLooks = shared;
        }));
}
AnyView AnyView::navigationBarBackButtonHidden(bool hidden) const {
    return AnyView(std::make_shared<const detail::ScreenNode>(
        *this, [hidden](detail::ScreenInfo& s, const Scope&) { s.backButtonHidden = hidden; }));
}
AnyView AnyView::navigationBarHidden(bool hidden) const {
    return AnyView(std::make_shared<const detail::ScreenNode>(
        *this, [hidden](detail::ScreenInfo& s, const Scope&) { s.barHidden = hidden; }));
}
// Adds to the screen's items instead of replacing them: those of inner views come first. Each item
// is built with the environment at the modifier, not that of the view inside.
AnyView AnyView::toolbar(std::vector<ToolbarItem> items) const {
    return AnyView(std::make_shared<const detail::ScreenNode>(*this, [items](detail::ScreenInfo& s,
                                                                             const Scope& scope) {
        // The path uses the number of items already on the screen, not `i`, so the numbering runs
        // on from an earlier toolbar. After one with two items, "~tb0" and "~tb1", the next
        // modifier at the same path starts at "~tb2".
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::vector<Element> built;
            detail::buildView(
                AnyView(items[i].content),
                Scope{scope.pass, scope.path + "~tb" + std::to_string(s.toolbar.size()), scope.env}, built);
            s.toolbar.emplace_back(items[i].placement, std::move(built));
        }
    }));
}

namespace {
// Makes the request function shared by the presentations driven by a Bool. It reads the binding
// anew at each build, so `active` follows it, and the content is passed as a function without
// being called here. dismiss writes false back to the binding, while onDismiss is only passed
// along.
std::function<detail::PresentationRequest()> boolPresentation(detail::PresentationRequest::Kind kind,
                                                              Binding<bool> isPresented,
                                                              std::function<AnyView()> content,
                                                              std::function<void()> onDismiss) {
    return [kind, isPresented, content, onDismiss] {
        detail::PresentationRequest r;
        r.kind = kind;
        r.active = isPresented.get();
        // The same at each build, since a Bool has no item that could tell one presentation from
        // another.
        r.identity = "presented";
        r.content = content;
        r.dismiss = [isPresented] { isPresented.set(false); };
        r.onDismiss = onDismiss;
        return r;
    };
}
} // namespace

AnyView AnyView::sheet(Binding<bool> isPresented, std::function<AnyView()> content,
                       std::function<void()> onDismiss) const {
    return presentation(boolPresentation(detail::PresentationRequest::Kind::sheet, std::move(isPresented),
                                         std::move(content), std::move(onDismiss)));
}
AnyView AnyView::fullScreenCover(Binding<bool> isPresented, std::function<AnyView()> content,
                                 std::function<void()> onDismiss) const {
    return presentation(boolPresentation(detail::PresentationRequest::Kind::fullScreenCover,
                                         std::move(isPresented), std::move(content), std::move(onDismiss)));
}
// The dialog's view is made once, when the modifier is applied, and the request returns that same
// view. isPresented is copied, not moved, because both the buttons and the request need it.
AnyView AnyView::alert(std::string title, Binding<bool> isPresented, std::vector<AlertButton> buttons,
                       std::optional<std::string> message) const {
    auto view = detail::alertContent(ElementKind::alert, std::move(title), std::move(message),
                                     std::move(buttons), isPresented, true);
    return presentation(boolPresentation(
        detail::PresentationRequest::Kind::alert, isPresented, [view] { return view; }, nullptr));
}
// alertButton is passed merely as a kind other than alert, which makes alertContent add the dialog
// style. Unless the title is to be visible, the element's text is left empty.
AnyView AnyView::confirmationDialog(std::string title, Binding<bool> isPresented,
                                    TitleVisibility titleVisibility, std::vector<AlertButton> buttons,
                                    std::optional<std::string> message) const {
    auto view =
        detail::alertContent(ElementKind::alertButton, std::move(title), std::move(message),
                             std::move(buttons), isPresented, titleVisibility == TitleVisibility::visible);
    return presentation(boolPresentation(
        detail::PresentationRequest::Kind::confirmationDialog, isPresented, [view] { return view; },
        nullptr));
}

AnyView AnyView::onAppear(std::function<void()> action) const {
    return withEffect([action](detail::RenderPass& pass, detail::Identity key) {
        // The view was there in an earlier render, so it does not appear anew. Only the action is
        // renewed, so that uncovering the screen later runs the latest closure. The cast yields
        // null when nothing is stored, which leads to the branch for a new view.
        if (auto* slot = dynamic_cast<detail::AppearSlot*>(detail::findEffect(pass, key))) {
            slot->action = action;
            return;
        }
        auto fresh = std::make_shared<detail::AppearSlot>();
        fresh->action = action;
        // Taken before `fresh` is moved into the store. The callback holds the slot weakly, so if
        // the slot is gone by the end of the render, the action does not run.
        std::weak_ptr<detail::AppearSlot> weak = fresh;
        detail::storeEffect(pass, key, std::move(fresh));
        if (action)
            detail::afterRender(pass, [weak, action] {
                // A view made on a covered screen appears when that screen is uncovered.
                if (auto slot = weak.lock(); slot && slot->onScreen.value_or(true))
                    action();
            });
    });
}
AnyView AnyView::onDisappear(std::function<void()> action) const {
    return withEffect([action](detail::RenderPass& pass, detail::Identity key) {
        // The slot is kept across renders, since its onScreen value records whether the view has
        // been shown; replacing it would lose that. The action is renewed each time, so the one
        // that runs on leaving is from the last render.
        auto* slot = dynamic_cast<detail::DisappearSlot*>(detail::findEffect(pass, key));
        if (!slot) {
            auto fresh = std::make_shared<detail::DisappearSlot>();
            slot = fresh.get();
            detail::storeEffect(pass, key, std::move(fresh));
        }
        slot->action = action;
    });
}
// Starts work after the render in which the view first appears, and again when the id changes. The
// cancellable that work returns is kept in the slot, so the work lasts no longer than the view or
// its id.
AnyView AnyView::task(std::string id, std::function<AnyCancellable()> work) const {
    return withEffect([id, work](detail::RenderPass& pass, detail::Identity key) {
        auto* slot = dynamic_cast<detail::TaskSlot*>(detail::findEffect(pass, key));
        // The same id means the work goes on undisturbed; the closure from this render is dropped,
        // even if it captured newer values.
        if (slot && slot->id == id)
            return;
        auto fresh = std::make_shared<detail::TaskSlot>();
        fresh->id = id;
        // The old work is stopped before the new slot takes its key, and the new work begins only
        // after the render, so the two do not overlap through this slot.
        if (slot)
            slot->running.cancel();
        std::weak_ptr<detail::TaskSlot> weak = fresh;
        detail::storeEffect(pass, key, std::move(fresh));
        detail::afterRender(pass, [weak, work] {
            // If the view has been removed before the render ends, the slot is gone and the work
            // is never started, so nothing is left running without an owner.
            if (auto s = weak.lock())
                s->running = work();
        });
    });
}
AnyView AnyView::refreshable(std::function<void()> action) const {
    return transformElements([action](Element& e) {
        // The pull belongs to the scroll container inside, as the page offers it there.
        auto* target = detail::firstScroller(e);
        // With no list or scroll view inside, the element itself takes the refresh handler.
        if (!target)
            target = &e;
        target->setAttribute("refreshable", "true");
        target->on().refresh = action;
    });
}
// Puts a search field above the content in a stack of its own, so a view of several elements
// becomes one element with the field as its first child. The stack is marked searchable, the field
// gets the search role.
AnyView AnyView::searchable(Binding<std::string> text, std::string prompt) const {
    auto content = *this;
    auto field = TextField(std::move(prompt), std::move(text)).transformElements([](Element& e) {
        e.setAttribute("role", "search");
    });
    return detail::transformFragment(VStack({.alignment = HAlign::center, .spacing = 0}, {field, content}),
                                     [](std::span<Element> f, const Scope&) {
                                         for (auto& e : f)
                                             e.setAttribute("searchable", "true");
                                     });
}

// Assigned after the view is built, so a label set further out replaces this one. That is the
// reverse of the environment modifiers, where the inner value wins.
AnyView AnyView::accessibilityLabel(std::string label) const {
    return transformElements([label](Element& e) { e.accessibilityLabel = label; });
}
AnyView AnyView::accessibilityIdentifier(std::string identifier) const {
    return transformElements([identifier](Element& e) { e.accessibilityIdentifier = identifier; });
}
AnyView AnyView::accessibilityHint(std::string hint) const {
    return transformElements([hint](Element& e) { e.changeExtras().accessibilityHint = hint; });
}
AnyView AnyView::accessibilityHidden(bool hidden) const {
    return transformElements([hidden](Element& e) { e.accessibilityHidden = hidden; });
}
AnyView AnyView::accessibilityElement(AccessibilityChildBehavior children) const {
    // A container keeps its children as they are: the reader goes into it, naming it first.
    if (children == AccessibilityChildBehavior::contain)
        return transformElements([](Element& e) { e.setAttribute("accessibilityContainer", "contain"); });
    const bool combine = children == AccessibilityChildBehavior::combine;
    return transformElements([combine](Element& e) {
        e.setAttribute("accessibilityElement", combine ? "combine" : "ignore");
        // A label set inside is kept; the joined text only fills a gap. With ignore the label is
        // left as it is, empty or not.
        if (combine && e.accessibilityLabel.empty())
            e.accessibilityLabel = e.allText();
    });
}
// One way only: the binding is read at each build and no handler is attached here to write it
// back.
AnyView AnyView::accessibilityFocused(Binding<bool> isFocused) const {
    return transformElements([isFocused](Element& e) {
        e.setAttribute("accessibilityFocus", isFocused.get() ? "true" : "false");
    });
}
// The characters replaced here have a meaning in paths, so an id must not bring them in. Escaping
// alone would make "a.b" and "a_b" equal, so a number below 1000003 from the hash of the original
// text follows to tell them apart. std::hash need not give the same result in another run of the
// program, so these paths are not fit for storing.
AnyView AnyView::id(const std::string& value) const {
    std::string escaped;
    for (char c : value)
        escaped += (c == '.' || c == '#' || c == '@' || c == '~') ? '_' : c;
    escaped += "/" + std::to_string(std::hash<std::string>()(value) % 1000003);
    return AnyView(std::make_shared<const detail::IdentityNode>(*this, std::move(escaped), value));
}
// selectableRows reads this attribute to know which value a row stands for; rows without it are
// left out of selection.
AnyView AnyView::tag(std::string value) const {
    return attribute(*this, "tag", std::move(value));
}

// Binds the first text field in each element to the flag; an element without a field is left
// unchanged. The attribute carries the flag to the page and the focus handler carries the page's
// changes back.
AnyView AnyView::focused(Binding<bool> isFocused) const {
    return transformElements([isFocused](Element& e) {
        if (auto* field = detail::firstField(e)) {
            field->setAttribute("focused", isFocused.get() ? "true" : "false");
            // The page reports the focus it was told to take: no change, no render.
            field->on().focus = [isFocused](bool focused) {
                if (isFocused.get() != focused)
                    isFocused.set(focused);
            };
            // "Done" closes the keyboard: the field gives up its focus after its submit action.
            if (auto* label = field->attribute("submitLabel"); label && *label == "done") {
                // The existing handler is kept and called first, so it runs while the flag still
                // says focused. The flag is cleared even when there was no handler.
                auto submit = field->on().submit;
                field->on().submit = [submit, isFocused] {
                    if (submit)
                        submit();
                    if (isFocused.get())
                        isFocused.set(false);
                };
            }
        }
    });
}
AnyView AnyView::submitLabel(SubmitLabel label) const {
    return environmentChange<TextInputTraitsKey>(*this,
                                                 [label](TextInputTraits& t) { t.submitLabel = label; });
}
// Stored with the other text input traits, not attached to a field here. An onSubmit nearer to the
// field replaces this action; the two are not chained.
AnyView AnyView::onSubmit(std::function<void()> action) const {
    return environmentChange<TextInputTraitsKey>(*this,
                                                 [action](TextInputTraits& t) { t.onSubmit = action; });
}
AnyView AnyView::keyboardType(KeyboardType type) const {
    return environmentChange<TextInputTraitsKey>(*this,
                                                 [type](TextInputTraits& t) { t.keyboardType = type; });
}
AnyView AnyView::textContentType(TextContentType type) const {
    return environmentChange<TextInputTraitsKey>(*this, [type](TextInputTraits& t) { t.contentType = type; });
}
AnyView AnyView::textInputAutocapitalizationNever() const {
    return environmentChange<TextInputTraitsKey>(*this,
                                                 [](TextInputTraits& t) { t.autocapitalization = false; });
}
// The trait has the opposite sense, so the flag is inverted. Passing false sets autocorrection to
// true and so undoes, for the views below, a modifier further out that disabled it.
AnyView AnyView::autocorrectionDisabled(bool disabled) const {
    return environmentChange<TextInputTraitsKey>(
        *this, [disabled](TextInputTraits& t) { t.autocorrection = !disabled; });
}

} // namespace hvk
