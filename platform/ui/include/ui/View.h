#pragma once
// Views as values. `AnyView` is a type-erased, cheaply copied description of what a screen shows;
// primitives (ui/Views.h) make them, modifiers (the member functions) wrap them, and a
// composite view is any struct with `AnyView body() const` or `AnyView body(ViewContext&) const`:
//
//     struct Greeting {
//         std::string name;
//         AnyView body(ViewContext& cx) const {
//             auto& expanded = cx.state<bool>(false);
//             return VStack({.alignment = HAlign::leading, .spacing = 8}, {
//                        Text("Hello " + name).font(Font::headline),
//                        Button("More", [expanded] { expanded.set(true); }),
//                    }).padding(Edges::horizontal, 16);
//         }
//     };
//
// A render rebuilds only what changed: a composite whose view, environment and state are as
// they were at the last render keeps what it made. A composite is "as it was" when it is the
// very same description, or, for a view that can be compared (`bool operator==(const Row&) const
// = default;`), an equal one; give rows of long lists `operator==`.
#include "reactive/Published.h"
#include "ui/Binding.h"
#include "ui/Element.h"
#include "ui/Environment.h"
#include "ui/Shapes.h"

#include <any>
#include <concepts>
#include <cstdio>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace hvk {

class AnyView;
class ViewContext;

namespace detail {
class RenderPass;

/// A view's identity: its structural path, hashed as it grows, so that making, keeping and
/// comparing one costs the same at any depth. Converts to the element id the page sees.
class Identity {
public:
    constexpr Identity() = default;
    Identity(std::string_view text) noexcept; // NOLINT: a root or a segment named by text
    Identity(const std::string& text) noexcept
        : Identity(std::string_view(text)) {}
    Identity(const char* text) noexcept
        : Identity(std::string_view(text)) {}

    Identity child(std::size_t index) const noexcept;
    Identity child(std::string_view segment) const noexcept;
    friend Identity operator+(const Identity& parent, std::string_view segment) noexcept {
        return parent.child(segment);
    }
    friend Identity operator+(const Identity& parent, const std::string& segment) noexcept {
        return parent.child(std::string_view(segment));
    }
    friend Identity operator+(const Identity& parent, const char* segment) noexcept {
        return parent.child(std::string_view(segment));
    }

    /// The element id: short, of fixed length, no character that needs escaping.
    std::string str() const;
    operator std::string() const { return str(); } // NOLINT: element ids are strings
    std::uint64_t value() const noexcept { return value_; }
    explicit operator bool() const noexcept { return value_ != 0; }
    friend bool operator==(const Identity&, const Identity&) = default;

private:
    std::uint64_t value_ = 0;
};

struct IdentityHash {
    std::size_t operator()(const Identity& id) const noexcept { return static_cast<std::size_t>(id.value()); }
};

/// Where a view is built: the pass, its identity and the environment handed down.
struct Scope {
    RenderPass* pass = nullptr;
    Identity path;
    EnvironmentValues env;
};

class ViewNode : public std::enable_shared_from_this<ViewNode> {
public:
    virtual ~ViewNode() = default;
    virtual void build(const Scope& scope, std::vector<Element>& out) const = 0;
};

class Invalidator {
public:
    virtual ~Invalidator() = default;
    virtual void invalidate() = 0;
};

struct SlotBase {
    virtual ~SlotBase() = default;
};

/// The published properties of an object that a view read while it was built: it is built
/// again when one of them changes (or the object announces a change by hand), not for others.
struct ReadProperties {
    std::vector<const void*> properties;
    /// Observed by name with nothing of it read: the view shows what its changes mean (state
    /// kept elsewhere), so every change counts.
    bool whole = false;
    bool has(const void* property) const noexcept {
        for (const auto* p : properties)
            if (p == property)
                return true;
        return false;
    }
    void add(const void* property) {
        if (!has(property))
            properties.push_back(property);
    }
};

/// An object a view observes or read, known by its lifetime (its control block), not its address.
struct Observation {
    std::weak_ptr<const void> object;
    std::shared_ptr<ReadProperties> reads;
    AnyCancellable subscription;
    unsigned pass = 0;         // the last pass that observed or read it
    unsigned observedPass = 0; // the last pass whose body observed it by name
    bool kept = false;         // the view's own view model: observed for the view's life
};

/// What the last build of a composite made, to reuse while nothing it depends on changed.
struct BuildCache;

/// What the runtime keeps for one composite view's identity: its state slots, in the order
/// its body asks for them, the objects it observes, and what its last build made.
struct ViewRecord {
    std::vector<std::unique_ptr<SlotBase>> slots;
    std::vector<Observation> observations;
    std::weak_ptr<Invalidator> invalidator;
    /// The composite this one was built in; it rebuilds (reusing what it can) when this one does.
    std::weak_ptr<ViewRecord> parent;
    std::shared_ptr<BuildCache> cache;
    Identity identity;
    Identity boundary; // the kept-while-hidden part of the tree it belongs to (a tab), if any
    unsigned seen = 0; // the last pass that built or reused it
    int slotCount = -1;        // state slots its body asks for; -1 before its first body
    bool dirty = false;        // its own state or an observed object changed
    bool subtreeDirty = false; // it or a composite built inside it is dirty
    bool building = false;     // between the start and the end of its build
    /// Its state changed: it and the composites it was built in rebuild at the next render.
    /// Main queue only.
    void markDirty();
};

template <class T> struct StateBox final : SlotBase {
    explicit StateBox(T v)
        : value(std::move(v)) {}
    T value;
    std::weak_ptr<ViewRecord> owner;
};

/// Per-identity storage for modifiers with a memory (onChange, onReceive, task, onAppear).
struct EffectSlot {
    virtual ~EffectSlot() = default;
    /// The view left the tree.
    virtual void removed() {}
};

std::shared_ptr<ViewRecord> acquireRecord(RenderPass& pass, Identity key);
unsigned passNumber(const RenderPass& pass);
/// A key unique to the n-th effect modifier at `path` in this pass.
Identity effectKey(RenderPass& pass, Identity path);
EffectSlot* findEffect(RenderPass& pass, Identity key);
void storeEffect(RenderPass& pass, Identity key, std::shared_ptr<EffectSlot> slot);
/// How a composite's build goes: reused as it was, rebuilt from its last body, or built anew.
enum class CompositeStep { reused, replayBody, callBody };
using SameViewFn = bool (*)(const ViewNode& previous, const ViewNode& current);
/// Starts the build of a composite at `inner`: reuses its last output into `out` when neither
/// its view, its environment nor its state changed (`reused`: nothing more to do).
CompositeStep beginComposite(RenderPass& pass, const std::shared_ptr<ViewRecord>& record, const ViewNode& node,
                             const Scope& inner, SameViewFn same, const std::type_info& type,
                             std::vector<Element>& out);
/// The composites being built, outermost first, by type name: for messages.
std::string readablePath(const RenderPass& pass);
/// The body of the last build (for `replayBody`).
const AnyView& lastBody(const ViewRecord& record);
/// Ends the build begun by `beginComposite`: keeps what it made in `out` from `first` on.
void endComposite(RenderPass& pass, const std::shared_ptr<ViewRecord>& record, const ViewNode& node,
                  const Scope& inner, AnyView body, const std::vector<Element>& out, std::size_t first);
/// Runs `action` once the tree of this pass is complete.
void afterRender(RenderPass& pass, std::function<void()> action);
void buildView(const AnyView& view, const Scope& scope, std::vector<Element>& out);
[[noreturn]] void uiFatalError(const std::string& message);
std::string typeTag(const std::type_info& type);

/// What a presentation modifier asks for in this pass.
struct PresentationRequest {
    enum class Kind { sheet, fullScreenCover, alert, confirmationDialog } kind = Kind::sheet;
    bool active = false;
    std::string identity; // a new identity replaces the presentation
    std::function<AnyView()> content;
    std::function<void()> dismiss;   // writes the binding
    std::function<void()> onDismiss; // after it is gone
};
void requestPresentation(RenderPass& pass, Identity key, const EnvironmentValues& env,
                         PresentationRequest request);

template <class T> std::string identityString(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string>)
        return std::string(value);
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<long long>(value));
        else
            return std::to_string(value);
    } else if constexpr (requires { value.id(); })
        return identityString(value.id());
    else if constexpr (requires { value.id; })
        return identityString(value.id);
    else if constexpr (requires { value.uuidString(); })
        return value.uuidString();
    else
        static_assert(sizeof(T) == 0, "give the item an `id` (string, number or UUID)");
}
} // namespace detail

/// A value owned by the view's identity. Copies share the value; setting it re-renders.
template <class T> class State {
public:
    explicit State(std::shared_ptr<detail::StateBox<T>> box)
        : box_(std::move(box)) {}

    const T& get() const { return box_->value; }
    const T& operator*() const { return box_->value; }
    const T* operator->() const { return &box_->value; }
    void set(T value) const {
        box_->value = std::move(value);
        if (auto owner = box_->owner.lock())
            owner->markDirty();
    }
    const State& operator=(T value) const {
        set(std::move(value));
        return *this;
    }
    Binding<T> binding() const {
        auto box = box_;
        return Binding<T>([box] { return box->value; }, [self = *this](T v) { self.set(std::move(v)); });
    }

private:
    std::shared_ptr<detail::StateBox<T>> box_;
};

namespace detail {
template <class T> struct StateSlot final : SlotBase {
    explicit StateSlot(State<T> s)
        : state(std::move(s)) {}
    State<T> state;
};
template <class T> struct ObjectSlot final : SlotBase {
    std::shared_ptr<T> object;
    AnyCancellable subscription;
};
} // namespace detail

/// What a composite view's body reads its state and environment through.
class ViewContext {
public:
    ViewContext(detail::RenderPass& pass, std::shared_ptr<detail::ViewRecord> record, EnvironmentValues env,
                std::string identity)
        : pass_(pass)
        , record_(std::move(record))
        , env_(std::move(env))
        , identity_(std::move(identity)) {}
    ViewContext(const ViewContext&) = delete;
    ViewContext& operator=(const ViewContext&) = delete;
    ~ViewContext();

    /// This view's state: created with `initial` for a new identity, kept across renders.
    template <class T> State<T>& state(T initial = T{}) {
        return slot<detail::StateSlot<T>>([&] {
                   auto box = std::make_shared<detail::StateBox<T>>(std::move(initial));
                   box->owner = record_;
                   return std::make_unique<detail::StateSlot<T>>(State<T>(box));
               })
            .state;
    }
    /// A view model created once per identity by `factory` (which returns a shared_ptr). Like
    /// every observed object, it renders the view again when a published property that the
    /// view read while it was built changes, or when it announces a change by hand.
    template <class F, class P = std::invoke_result_t<F&>, class T = typename P::element_type>
    std::shared_ptr<T> stateObject(F factory) {
        return slot<detail::ObjectSlot<T>>([&] {
                   auto slot = std::make_unique<detail::ObjectSlot<T>>();
                   slot->object = factory();
                   if (!slot->object)
                       detail::uiFatalError("stateObject factory returned null");
                   keep(*slot->object);
                   return slot;
               })
            .object;
    }
    /// Observes `object`: the view renders again when a published property of it that the view
    /// read changes, or when it announces a change by hand; with nothing of it read, at every
    /// change. A view that only acts on an object takes it with `environmentObjectToActOn`.
    template <class T> T& observedObject(const std::shared_ptr<T>& object) {
        if (!object)
            detail::uiFatalError("observedObject given null");
        observe(*object);
        return *object;
    }
    /// The object of type T that an ancestor put into the environment (observed when it is
    /// an ObservableObject). Missing is a programming error: it stops the program.
    template <class T> T& environmentObject() {
        auto object = env_.object<T>();
        if (!object)
            detail::uiFatalError(std::string("no environment object of type ") + typeid(T).name() + " above " +
                               detail::readablePath(pass_) + "; put one in with .environmentObject()");
        if constexpr (std::is_base_of_v<ObservableObject, T>)
            observe(*object);
        return *object;
    }
    /// The object of type T that an ancestor put into the environment, to act on (navigate,
    /// dismiss, call): the view does not render again when it changes, unless it reads one of
    /// its published properties while it is built.
    template <class T> T& environmentObjectToActOn() {
        auto object = env_.object<T>();
        if (!object)
            detail::uiFatalError(std::string("no environment object of type ") + typeid(T).name() + " above " +
                               detail::readablePath(pass_) + "; put one in with .environmentObject()");
        return *object;
    }
    template <EnvironmentKey K> typename K::Value environment(K = {}) const { return env_.get<K>(); }
    const EnvironmentValues& environmentValues() const noexcept { return env_; }
    DismissAction dismiss() const { return env_.get<DismissKey>(); }
    const std::string& identity() const noexcept { return identity_; }

private:
    template <class S, class Make> S& slot(Make make) {
        auto& slots = record_->slots;
        if (next_ < slots.size()) {
            auto* existing = dynamic_cast<S*>(slots[next_].get());
            if (!existing)
                detail::uiFatalError("state of " + detail::readablePath(pass_) +
                                   " asked for in a different order than before");
            ++next_;
            return *existing;
        }
        slots.push_back(make());
        return static_cast<S&>(*slots[next_++]);
    }
    void keep(const ObservableObject& object);
    void observe(const ObservableObject& object, bool kept = false);

    detail::RenderPass& pass_;
    std::shared_ptr<detail::ViewRecord> record_;
    EnvironmentValues env_;
    std::string identity_;
    std::size_t next_ = 0;
};

template <class V>
concept PlainComposite = requires(const V& v) {
    { v.body() } -> std::convertible_to<AnyView>;
};
template <class V>
concept ContextComposite = requires(const V& v, ViewContext& cx) {
    { v.body(cx) } -> std::convertible_to<AnyView>;
};
template <class V>
concept CompositeView = (PlainComposite<V> || ContextComposite<V>)&&!std::is_same_v<std::decay_t<V>, AnyView>;

enum class ButtonRole { none, cancel, destructive };
enum class TitleDisplayMode { automatic, inline_, large };
/// How `accessibilityElement` treats the children: read as one (`combine`), not read (`ignore`),
/// or read one by one inside a container the reader names (`contain`).
enum class AccessibilityChildBehavior { ignore, combine, contain };
/// What the reader tells of an element beside its label; a set (`isHeader | isSelected`). Buttons
/// and links are `isButton` and pictures `isImage` of themselves, until the trait is removed.
struct AccessibilityTraits {
    unsigned bits = 0;
    static const AccessibilityTraits isHeader, isButton, isSelected, isImage;
    constexpr AccessibilityTraits operator|(AccessibilityTraits other) const { return {bits | other.bits}; }
    constexpr bool contains(AccessibilityTraits other) const { return (bits & other.bits) == other.bits; }
    constexpr bool empty() const { return bits == 0; }
    friend constexpr bool operator==(AccessibilityTraits, AccessibilityTraits) = default;
};
inline constexpr AccessibilityTraits AccessibilityTraits::isHeader{1};
inline constexpr AccessibilityTraits AccessibilityTraits::isButton{2};
inline constexpr AccessibilityTraits AccessibilityTraits::isSelected{4};
inline constexpr AccessibilityTraits AccessibilityTraits::isImage{8};
enum class Visibility { automatic, visible, hidden };
enum class ContentMode { fit, fill };
enum class ToolbarPlacement { automatic, leading, trailing, principal, keyboard, bottomBar };
enum class TitleVisibility { automatic, visible, hidden };

struct ToolbarItem {
    ToolbarPlacement placement = ToolbarPlacement::automatic;
    std::shared_ptr<const detail::ViewNode> content;
};

struct AlertButton {
    std::string title;
    ButtonRole role = ButtonRole::none;
    std::function<void()> action = nullptr;
};


class ButtonStyle;
class CustomLabelStyle;
struct TapGesture;
struct LongPressGesture;
struct DragGesture;
class DisclosureGroupStyle;
class IndexSet;
struct PresentationDetent;
enum class TabViewStyle;
enum class IndexDisplayMode;

class AnyView {
public:
    AnyView() = default; // shows nothing
    explicit AnyView(std::shared_ptr<const detail::ViewNode> node)
        : node_(std::move(node)) {}
    template <CompositeView V> AnyView(V view); // NOLINT: a composite view is a view
    template <class O>
    requires std::same_as<O, std::optional<AnyView>> AnyView(O view) // NOLINT: absent content shows nothing
        : node_(view ? view->node() : nullptr) {}
    AnyView(const Color& color); // NOLINT: a colour is a view that fills its space

    bool isEmpty() const noexcept { return node_ == nullptr; }
    /// The same description (not merely an equal one): lets views holding content compare.
    friend bool operator==(const AnyView& a, const AnyView& b) noexcept { return a.node_ == b.node_; }
    const std::shared_ptr<const detail::ViewNode>& node() const noexcept { return node_; }

    // Layout
    AnyView padding(double length = 16) const { return padding(Edges::all, length); }
    AnyView padding(Edges edges, double length = 16) const;
    AnyView padding(EdgeInsets insets) const;
    AnyView frame(const FrameSpec& spec) const;
    AnyView frame(double width, double height) const {
        return frame(FrameSpec{.width = width, .height = height});
    }
    AnyView zIndex(double value) const;
    AnyView fixedSize(bool horizontal = true, bool vertical = true) const;
    AnyView layoutPriority(double value) const;

    // Appearance
    AnyView background(const Color& color, Edges ignoresSafeAreaEdges = {}) const;
    AnyView background(AnyView view, Alignment alignment = Alignment::center) const;
    AnyView overlay(AnyView view, Alignment alignment = Alignment::center) const;
    AnyView foregroundColor(const Color& color) const;
    AnyView foregroundStyle(const Color& color) const { return foregroundColor(color); }
    AnyView font(const Font& font) const;
    AnyView opacity(double value) const;
    AnyView hidden(bool isHidden = true) const;
    AnyView disabled(bool isDisabled = true) const;
    AnyView cornerRadius(double radius, RoundedCornerStyle style = RoundedCornerStyle::circular) const;
    AnyView shadow(ShadowStyle shadow) const;
    AnyView border(const Color& color, double width = 1) const;
    AnyView lineLimit(std::optional<int> lines) const;
    AnyView multilineTextAlignment(TextAlignment alignment) const;
    AnyView tint(const Color& color) const;
    AnyView redacted(RedactionReasons reasons) const;
    AnyView dynamicTypeSize(DynamicTypeSize upTo) const;
    AnyView resizable() const;
    AnyView aspectRatio(ContentMode mode) const;
    AnyView contentShape() const;
    AnyView allowsHitTesting(bool enabled) const;

    // Styles
    AnyView buttonStyle(std::shared_ptr<const ButtonStyle> style) const;
    AnyView labelStyle(LabelStyle style) const;
    /// The labels inside lay out their icon and title as `style` draws them.
    AnyView labelStyle(std::shared_ptr<const CustomLabelStyle> style) const;
    AnyView toggleStyle(ToggleStyle style) const;
    AnyView pickerStyle(PickerStyle style) const;
    /// The pickers inside leave out their titles (still read out by assistive technology).
    AnyView labelsHidden() const;
    /// Hidden: the menu pickers inside draw no chevron, for a row that draws its own.
    AnyView menuIndicator(Visibility visibility) const;
    AnyView listStyle(ListStyleKind style) const;
    /// The lists below draw no background of their own (their sections keep theirs).
    AnyView scrollContentBackgroundHidden(bool hidden = true) const;
    AnyView listRowInsets(EdgeInsets insets) const;
    AnyView listRowBackground(const Color& color) const;
    AnyView listRowSeparator(Visibility visibility) const;
    /// Space between the rows of the lists below, in points (none: the list's own).
    AnyView listRowSpacing(std::optional<double> spacing) const;
    /// The screen this view is on (a pushed screen or a presentation, its bar too) draws in
    /// `scheme`, whatever the device's appearance; the views inside read it as `colorScheme`.
    /// Put it on the screen's root view. None follows the device.
    AnyView preferredColorScheme(std::optional<ColorScheme> scheme) const;
    /// A menu of `items` (buttons) that a long press or a secondary click on the view opens.
    AnyView contextMenu(std::vector<AnyView> items) const;
    AnyView scrollDisabled(bool disabled = true) const;

    // Navigation and presentation
    AnyView navigationTitle(std::string title) const;
    AnyView navigationBarTitleDisplayMode(TitleDisplayMode mode) const;
    AnyView navigationBarBackButtonHidden(bool hidden = true) const;
    /// This screen shows no navigation bar (title, back button and bar items go with it).
    AnyView navigationBarHidden(bool hidden = true) const;
    /// This screen's bar looks, in place of the appearance proxy's.
    AnyView navigationBarLooks(NavigationBarLooks looks) const;
    AnyView toolbar(std::vector<ToolbarItem> items) const;
    AnyView sheet(Binding<bool> isPresented, std::function<AnyView()> content,
                  std::function<void()> onDismiss = nullptr) const;
    AnyView fullScreenCover(Binding<bool> isPresented, std::function<AnyView()> content,
                            std::function<void()> onDismiss = nullptr) const;
    /// Presents `content(item)` while the item is set; a new item identity replaces it.
    template <class Item, class F>
    AnyView sheet(Binding<std::optional<Item>> item, F content,
                  std::function<void()> onDismiss = nullptr) const {
        return itemPresentation(detail::PresentationRequest::Kind::sheet, std::move(item), std::move(content),
                                std::move(onDismiss));
    }
    template <class Item, class F>
    AnyView fullScreenCover(Binding<std::optional<Item>> item, F content,
                            std::function<void()> onDismiss = nullptr) const {
        return itemPresentation(detail::PresentationRequest::Kind::fullScreenCover, std::move(item),
                                std::move(content), std::move(onDismiss));
    }
    /// With no buttons the alert has one "OK" button.
    AnyView alert(std::string title, Binding<bool> isPresented, std::vector<AlertButton> buttons = {},
                  std::optional<std::string> message = std::nullopt) const;
    AnyView confirmationDialog(std::string title, Binding<bool> isPresented, TitleVisibility titleVisibility,
                               std::vector<AlertButton> buttons,
                               std::optional<std::string> message = std::nullopt) const;

    // Events
    AnyView onAppear(std::function<void()> action) const;
    AnyView onDisappear(std::function<void()> action) const;
    /// Starts `work` when the view appears; what it returns is cancelled when the view
    /// disappears (or when `id` changes, for the keyed form).
    AnyView task(std::function<AnyCancellable()> work) const { return task(std::string(), std::move(work)); }
    AnyView task(std::string id, std::function<AnyCancellable()> work) const;
    AnyView refreshable(std::function<void()> action) const;
    AnyView searchable(Binding<std::string> text, std::string prompt = "") const;
    /// Runs `action(old, new)` after a render in which `value` differs from the last render's.
    template <class T> AnyView onChange(const T& value, std::function<void(const T&, const T&)> action) const;
    /// Runs `action` for every value of `publisher` while the view is in the tree.
    template <class O, class F>
    AnyView onReceive(AnyPublisher<O, F> publisher, std::function<void(const O&)> action) const;

    // Environment
    template <EnvironmentKey K> AnyView environment(typename K::Value value) const {
        return transformEnvironment([value](const EnvironmentValues& env) { return env.with<K>(value); });
    }
    template <EnvironmentKey K> AnyView environment(K, typename K::Value value) const {
        return environment<K>(std::move(value));
    }
    template <class T> AnyView environmentObject(std::shared_ptr<T> object) const {
        return transformEnvironment(
            [object](const EnvironmentValues& env) { return env.withObject<T>(object); });
    }
    AnyView transformEnvironment(std::function<EnvironmentValues(const EnvironmentValues&)> transform) const;

    // Accessibility and identity
    AnyView accessibilityLabel(std::string label) const;
    AnyView accessibilityIdentifier(std::string identifier) const;
    AnyView accessibilityHint(std::string hint) const;
    AnyView accessibilityHidden(bool hidden = true) const;
    /// The view becomes one accessibility element. `combine` reads its texts in order as its
    /// label (unless it has one); controls inside stay reachable on their own.
    AnyView accessibilityElement(AccessibilityChildBehavior children = AccessibilityChildBehavior::ignore) const;
    /// While `isFocused` is true the page moves its (screen reader's) focus to this view, without
    /// taking it from a field being typed in. The page does not write the binding back.
    AnyView accessibilityFocused(Binding<bool> isFocused) const;
    // Defined in Accessibility.cpp; read back with ui/Accessibility.h.
    AnyView accessibilityAddTraits(AccessibilityTraits traits) const;
    AnyView accessibilityRemoveTraits(AccessibilityTraits traits) const;
    /// What the element holds now ("3 of 5", "on"), read after its label.
    AnyView accessibilityValue(std::string value) const;
    /// Among its siblings, the reader visits higher priorities first (default 0; ties keep
    /// their order). The screen still shows them in their place.
    AnyView accessibilitySortPriority(double priority) const;
    /// A new identity: when `value` changes the view starts over with fresh state.
    AnyView id(const std::string& value) const;
    template <class T>
    requires(!std::is_convertible_v<T, std::string>) AnyView id(const T& value)
    const { return id(detail::identityString(value)); }
    AnyView tag(std::string value) const;

    // Text input
    AnyView focused(Binding<bool> isFocused) const;
    AnyView submitLabel(SubmitLabel label) const;
    AnyView onSubmit(std::function<void()> action) const;
    AnyView keyboardType(KeyboardType type) const;
    AnyView textContentType(TextContentType type) const;
    AnyView textInputAutocapitalizationNever() const;
    AnyView autocorrectionDisabled(bool disabled = true) const;

    // Browser interaction: swiping a sheet away
    /// The sheet showing this view cannot be swiped away; only its own buttons close it.
    AnyView interactiveDismissDisabled(bool disabled = true) const;
    // Gestures and preferences (ui/Gestures.h, ui/Geometry.h)
    AnyView onTapGesture(std::function<void()> action) const;
    AnyView onTapGesture(int count, std::function<void(Point location)> action) const;
    AnyView onLongPressGesture(double minimumDuration, std::function<void()> perform,
                               std::function<void(bool isPressing)> onPressingChanged = nullptr) const;
    AnyView gesture(const TapGesture& gesture) const;
    AnyView gesture(const LongPressGesture& gesture) const;
    AnyView gesture(const DragGesture& gesture) const;
    /// A tap recognised together with the gestures of the content and its controls.
    AnyView simultaneousGesture(const TapGesture& gesture) const;
    /// Hands `value` up to the nearest `onPreferenceChange<K>` (a key of ui/Geometry.h).
    template <class K> AnyView preference(typename K::Value value) const;
    /// Runs `action` with the value of K gathered from this view's content, after the render
    /// that first gathers it and each render in which it changes.
    template <class K> AnyView onPreferenceChange(std::function<void(const typename K::Value&)> action) const;
    // Shapes and effects (ui/Shapes.h, ui/Drawing.h; defined in Effects.cpp)
    /// Clips to `shape`; a uniform rounded rectangle is the corner radius.
    AnyView clipShape(const Shape& shape) const;
    /// Rounds only `corners`.
    AnyView cornerRadius(double radius, RectCorners corners) const;
    AnyView mask(AnyView mask) const;
    AnyView offset(double x, double y) const;
    AnyView rotationEffect(double degrees) const;
    AnyView scaleEffect(double scale) const { return scaleEffect(scale, scale); }
    AnyView scaleEffect(double x, double y) const;
    AnyView blur(double radius) const;
    /// 0 draws in grey, 1 leaves the colours as they are.
    AnyView saturation(double amount) const;
    AnyView shadow(const Color& color, double radius, double x = 0, double y = 0) const {
        return shadow(ShadowStyle{color, radius, x, y});
    }
    AnyView background(const LinearGradient& gradient) const;
    /// Plays `transition` when the view enters (and, approximately, leaves) the screen.
    AnyView transition(const Transition& transition) const;
    /// Animates changes of the view's drawing properties (opacity, offset, colours ...).
    AnyView animation(const Animation& animation) const;
    template <class T> AnyView animation(const Animation& animation, const T&) const {
        return this->animation(animation); // the page animates every change of the properties
    }
    // Text (defined in RichText.cpp)
    AnyView truncationMode(TruncationMode mode) const;
    AnyView minimumScaleFactor(double factor) const;
    // Containers and controls (ui/Paging.h, ui/Disclosure.h, ui/SheetDetents.h, ui/ListEditing.h)
    AnyView tabViewStyle(TabViewStyle style, IndexDisplayMode indexDisplayMode) const;
    AnyView tabViewStyle(TabViewStyle style) const;
    /// The index dots of paged tab views get a backdrop of their own.
    AnyView indexViewStyleBackgroundAlways(bool always = true) const;
    AnyView disclosureGroupStyle(std::shared_ptr<const DisclosureGroupStyle> style) const;
    /// On a sheet's content: the heights it may take (it opens at the smallest).
    AnyView presentationDetents(std::vector<PresentationDetent> detents) const;
    AnyView presentationDragIndicator(Visibility visibility) const;
    /// On a ForEach inside a List: rows can be deleted / moved (in edit mode).
    AnyView onDelete(std::function<void(const IndexSet&)> perform) const;
    AnyView onMove(std::function<void(const IndexSet&, std::size_t)> perform) const;
    /// Pushes `destination` on the enclosing navigation stack while `isPresented` is true.
    AnyView navigationDestination(Binding<bool> isPresented, std::function<AnyView()> destination) const;

    /// Applies a modifier: any value with `AnyView body(AnyView content[, ViewContext&]) const`.
    template <class M> AnyView modifier(M modifier) const;

    /// Changes the elements this view makes (for modifiers of other layers).
    AnyView transformElements(std::function<void(Element&)> transform) const;
    /// Runs `effect(pass, key)` while this view is built (for modifiers with a memory).
    AnyView withEffect(std::function<void(detail::RenderPass&, detail::Identity key)> effect) const;

private:
    template <class Item, class F>
    AnyView itemPresentation(detail::PresentationRequest::Kind kind, Binding<std::optional<Item>> item,
                             F content, std::function<void()> onDismiss) const;
    AnyView presentation(std::function<detail::PresentationRequest()> request) const;

    std::shared_ptr<const detail::ViewNode> node_;
};

namespace detail {
template <class V> class CompositeNode final : public ViewNode {
public:
    explicit CompositeNode(V view)
        : view_(std::move(view)) {}
    void build(const Scope& scope, std::vector<Element>& out) const override {
        static const std::string tag = typeTag(typeid(V));
        Scope inner{scope.pass, scope.path + tag, scope.env};
        auto record = acquireRecord(*scope.pass, inner.path);
        const auto first = out.size();
        const auto step = beginComposite(*scope.pass, record, *this, inner, &CompositeNode::same, typeid(V), out);
        if (step == CompositeStep::reused)
            return;
        AnyView body;
        if (step == CompositeStep::replayBody) {
            body = lastBody(*record);
        } else if constexpr (ContextComposite<V>) {
            ViewContext cx(*scope.pass, record, scope.env, inner.path);
            body = view_.body(cx);
        } else {
            body = view_.body();
        }
        buildView(body, inner, out);
        endComposite(*scope.pass, record, *this, inner, std::move(body), out, first);
    }

private:
    // A view that can be compared is rebuilt only when it differs from the last one.
    static bool same(const ViewNode& previous, const ViewNode& current) {
        if constexpr (std::equality_comparable<V>) {
            auto* a = dynamic_cast<const CompositeNode*>(&previous);
            auto* b = dynamic_cast<const CompositeNode*>(&current);
            return a && b && a->view_ == b->view_;
        } else {
            (void)previous;
            (void)current;
            return false;
        }
    }
    V view_;
};

template <class M> struct ModifiedContent {
    M modifier;
    AnyView content;
    AnyView body(ViewContext& cx) const {
        if constexpr (requires { modifier.body(content, cx); })
            return modifier.body(content, cx);
        else
            return modifier.body(content);
    }
};

template <class T> struct ChangeSlot final : EffectSlot {
    T last;
    explicit ChangeSlot(T v)
        : last(std::move(v)) {}
};
template <class O> struct ReceiveSlot final : EffectSlot {
    std::shared_ptr<std::function<void(const O&)>> action = std::make_shared<std::function<void(const O&)>>();
    AnyCancellable subscription;
    void removed() override { subscription.cancel(); }
};
} // namespace detail

template <CompositeView V>
AnyView::AnyView(V view)
    : node_(std::make_shared<const detail::CompositeNode<V>>(std::move(view))) {}

template <class M> AnyView AnyView::modifier(M modifier) const {
    return AnyView(detail::ModifiedContent<M>{std::move(modifier), *this});
}

template <class T>
AnyView AnyView::onChange(const T& value, std::function<void(const T&, const T&)> action) const {
    return withEffect([value, action](detail::RenderPass& pass, detail::Identity key) {
        auto* slot = dynamic_cast<detail::ChangeSlot<T>*>(detail::findEffect(pass, key));
        if (!slot) {
            detail::storeEffect(pass, key, std::make_shared<detail::ChangeSlot<T>>(value));
            return;
        }
        if (!(slot->last == value)) {
            T old = std::exchange(slot->last, value);
            detail::afterRender(pass, [action, old, value] { action(old, value); });
        }
    });
}

template <class O, class F>
AnyView AnyView::onReceive(AnyPublisher<O, F> publisher, std::function<void(const O&)> action) const {
    return withEffect([publisher, action](detail::RenderPass& pass, detail::Identity key) {
        auto* slot = dynamic_cast<detail::ReceiveSlot<O>*>(detail::findEffect(pass, key));
        if (slot) {
            *slot->action = action;
            return;
        }
        auto fresh = std::make_shared<detail::ReceiveSlot<O>>();
        *fresh->action = action;
        std::weak_ptr<std::function<void(const O&)>> target = fresh->action;
        fresh->subscription = publisher.sink([](const auto&) {},
                                             [target](const O& value) {
                                                 if (auto act = target.lock(); act && *act)
                                                     (*act)(value);
                                             });
        detail::storeEffect(pass, key, std::move(fresh));
    });
}

template <class Item, class F>
AnyView AnyView::itemPresentation(detail::PresentationRequest::Kind kind, Binding<std::optional<Item>> item,
                                  F content, std::function<void()> onDismiss) const {
    return presentation([kind, item, content, onDismiss] {
        detail::PresentationRequest request;
        request.kind = kind;
        auto current = item.get();
        request.active = current.has_value();
        if (current) {
            request.identity = detail::identityString(*current);
            request.content = [content, value = *current] { return AnyView(content(value)); };
        }
        request.dismiss = [item] { item.set(std::nullopt); };
        request.onDismiss = onDismiss;
        return request;
    });
}

/// How a button draws its label; `makeBody` reads `isEnabled` and `colorScheme` from `cx`.
class ButtonStyle {
public:
    struct Configuration {
        AnyView label;
        bool isPressed = false;
        ButtonRole role = ButtonRole::none;
    };
    virtual ~ButtonStyle() = default;
    virtual AnyView makeBody(const Configuration& configuration, ViewContext& cx) const = 0;
};

struct ButtonStyleKey {
    using Value = std::shared_ptr<const ButtonStyle>;
    static Value defaultValue() { return nullptr; }
};

/// How a label lays out its icon and title, in place of the built-in label styles.
class CustomLabelStyle {
public:
    struct Configuration {
        AnyView icon;
        AnyView title;
    };
    virtual ~CustomLabelStyle() = default;
    virtual AnyView makeBody(const Configuration& configuration) const = 0;
};

struct CustomLabelStyleKey {
    using Value = std::shared_ptr<const CustomLabelStyle>;
    static Value defaultValue() { return nullptr; }
};

} // namespace hvk
