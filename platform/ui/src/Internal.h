#pragma once
// What the runtime, the primitives and the modifiers share inside the layer.
#include "ObservedReads.h"
#include "foundation/Locale.h"
#include "Preferences.h"
#include "ui/ViewHost.h"
#include "ui/Views.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <typeinfo>
#include <string>
#include <unordered_map>
#include <vector>

namespace hvk::detail {

/// A word the system shows or reads for its own controls ("Edit", "Back", an icon's name), in the
/// language of `locale`; the English word itself where the system has none for that language.
std::string_view systemWord(std::string_view english, const Locale& locale);

/// What modifiers inside one screen of a navigation stack (or one presentation) set on it.
struct ScreenInfo {
    std::optional<std::string> title;
    TitleDisplayMode titleDisplayMode = TitleDisplayMode::automatic;
    bool backButtonHidden = false;
    bool barHidden = false;
    std::vector<std::pair<ToolbarPlacement, std::vector<Element>>> toolbar;
    std::shared_ptr<const NavigationBarLooks> barLooks;
    /// Forced by a view on it: the whole screen, its bar too, draws in this scheme.
    std::optional<ColorScheme> colorScheme;
};

/// Active navigation links found while building one screen of a stack.
struct NavigationLevel {
    struct Link {
        Identity key;
        std::function<AnyView()> destination;
        std::function<void()> back;
        /// Where the link was made: the pushed screen sees what its place saw (a text-size cap,
        /// a tint, ...), as a presentation sees its presenter's.
        EnvironmentValues env;
    };
    std::vector<Link> links;
};

struct PendingRequest {
    Identity key;
    EnvironmentValues env;
    PresentationRequest request;
    bool replayed = false; // from a reused build: its content is the one shown already
};

using ScreenWrite = std::function<void(ScreenInfo&, const Scope&)>;

/// What a build did besides making elements, in order, so that reusing it does it again. A long
/// list's rows note several each, so an entry holds one payload, read by its kind.
struct JournalEntry {
    enum class Kind : std::uint8_t {
        record,
        effect,
        presentation,
        link,
        screen,
        retain,
        environment,
        coverBegin,
        coverEnd,
        stackBegin, // what lies between these was built on the screens of a navigation stack
        stackEnd
    };
    JournalEntry(Kind kind, Identity key = {}, std::shared_ptr<const void> payload = nullptr) noexcept
        : kind(kind)
        , key(key)
        , payload(std::move(payload)) {}
    static JournalEntry ofRecord(std::shared_ptr<ViewRecord> record) noexcept {
        return {Kind::record, {}, std::move(record)};
    }

    Kind kind;
    Identity key; // effect, retain, environment, presentation
    /// The record, the presentation's request, the link or the screen's write.
    std::shared_ptr<const void> payload;

    ViewRecord* record() const noexcept {
        return const_cast<ViewRecord*>(static_cast<const ViewRecord*>(payload.get()));
    }
    std::shared_ptr<ViewRecord> sharedRecord() const noexcept {
        return std::shared_ptr<ViewRecord>(payload, record());
    }
    const PendingRequest& request() const noexcept {
        return *static_cast<const PendingRequest*>(payload.get());
    }
    const NavigationLevel::Link& link() const noexcept {
        return *static_cast<const NavigationLevel::Link*>(payload.get());
    }
    const std::pair<ScreenWrite, Scope>& screen() const noexcept {
        return *static_cast<const std::pair<ScreenWrite, Scope>*>(payload.get());
    }
};

struct BuildCache {
    std::shared_ptr<const ViewNode> node;
    EnvironmentValues env;
    AnyView body;
    std::vector<Element> output;
    std::vector<JournalEntry> journal;
    PreferenceValues preferences; // what the build handed up
    /// The entries of the journal that a reuse of the build does again: its effects,
    /// presentations, links, screen settings ..., and the composites built in it that have such
    /// entries. Records and environments need nothing: they stay while the build that made them
    /// stays. A build with none is put back without going through anything it made.
    std::vector<std::size_t> replayed;
    /// Where its effects began in the order of the pass that last went through it, how many
    /// they are (those of the composites built in it too), and whether they were covered then.
    std::size_t orderStart = 0, effectSpan = 0;
    bool covered = false;
    /// Something in `replayed`, or in a composite it names, is more than an effect: a reuse goes
    /// through it. One with effects only, put back where it stood, is left as it was. (Beside
    /// `covered`, and `steps` one pointer: a long list keeps a build for each of its rows.)
    bool mustReplay = false;
    /// A build with effects only, and many of them, as the steps a walk through it takes: its
    /// effects and the composites built in it, those of the composites in them inline. A screen
    /// covered or uncovered goes through each row of a long list it shows: one pass over this
    /// instead of a walk over thousands of records and journals. Made at the first walk; the
    /// builds inside stay as they are while this one does (one built again is built in a build
    /// of this one's composite, which makes a new cache).
    struct Step {
        enum class Kind : std::uint8_t { effect, enter };
        Kind kind = Kind::effect;
        std::uint32_t end = 0;               // enter: the index after the steps of that composite
        Identity key;                        // effect
        ViewRecord* owner = nullptr;         // effect: the composite whose build holds it; enter: that one
        const BuildCache* cache = nullptr;   // enter: its build the steps were made of
        const JournalEntry* entry = nullptr; // enter: the entry naming it in its parent's journal
    };
    std::unique_ptr<std::vector<Step>> steps;
};

class Runtime;

class RenderPass {
public:
    RenderPass(Runtime& runtime, unsigned number)
        : runtime(runtime)
        , number(number) {}
    Runtime& runtime;
    unsigned number;
    std::unordered_map<Identity, unsigned, IdentityHash> effectCounters;
    std::size_t effectOrder = 0;
    /// Effects whose order lies in one of these ranges are on a covered screen.
    std::vector<std::pair<std::size_t, std::size_t>> covered;
    std::vector<std::size_t> coverStarts; // while a reused build is replayed
    /// The levels outside the stacks of a reused build being replayed, innermost last.
    std::vector<std::pair<NavigationLevel*, ScreenInfo*>> outerLevels;
    std::vector<std::function<void()>> after;
    /// Parts of the tree not built this pass whose state is kept (tabs not shown).
    std::vector<Identity> retained;
    Identity boundary; // the kept-while-hidden part being built
    std::vector<PendingRequest>* requests = nullptr;
    NavigationLevel* navigation = nullptr;
    ScreenInfo* screen = nullptr;
    /// The composite being built, and the journal of what its build does.
    std::shared_ptr<ViewRecord> current;
    std::vector<JournalEntry>* journal = nullptr;
    struct Frame {
        std::shared_ptr<ViewRecord> current;
        std::vector<JournalEntry>* journal;
        std::shared_ptr<BuildCache> cache;
        const std::type_info* type;
        PreferenceValues* preferences; // the enclosing collection, if any
        std::unique_ptr<BuildReads> reads; // what this composite's build reads
        PropertyReader* outerReader = nullptr;
        bool bodyRuns = false;
    };
    std::vector<Frame> frames; // composites being built
    std::size_t reusedCount = 0, builtCount = 0, visitedRecords = 0, visitedEffects = 0;
    /// Effects found, made or gone through now: the only ones whose screen may have been covered
    /// or uncovered, besides those inside `unmoved`.
    std::vector<Identity> touched;
    /// Composites reused where they stood with effects only: their effects were not gone through.
    std::vector<std::shared_ptr<ViewRecord>> unmoved;
    /// Builds whose place in the order was set now: whether they are covered is noted after.
    std::vector<std::shared_ptr<BuildCache>> placed;
    /// Effects that may have gone, with the composite that held them (null: none).
    std::vector<std::pair<Identity, const ViewRecord*>> mayHaveGone;
    std::vector<Identity> topEffects; // made outside any composite
    /// Records and environments that a build made last time and not this time, and those made
    /// outside any composite: the only ones that may have left the tree.
    std::vector<std::shared_ptr<ViewRecord>> leftOut, topRecords;
    std::vector<Identity> leftOutEnvironments, topEnvironments;
    bool everything = false; // rebuild all, reuse nothing
    PreferenceValues* preferences = nullptr; // what the views built now hand up
};

/// Journal helpers: each does its thing and notes it for a later reuse of the build.
void addNavigationLink(RenderPass& pass, NavigationLevel::Link link);
void writeScreen(RenderPass& pass, const ScreenWrite& write, const Scope& scope);
/// Keeps the state below `part` while it is not built (a tab not shown).
void retainPart(RenderPass& pass, Identity part);
/// Around the build of a navigation stack's screens: the links and screen settings made on them
/// are the stack's own, so that a reuse of the build does not hand them to the level outside.
void beginStackLevels(RenderPass& pass);
void endStackLevels(RenderPass& pass);
/// An effect that wants to know whether its screen can be seen: told once after the render
/// that made it, and whenever that changes (a pushed screen or a full-screen cover over it).
struct ShownSlot : EffectSlot {
    virtual void shown(bool onScreen) = 0;
};
/// Where a part that may be covered begins: the effect order and the place in the journal.
struct CoverMark {
    std::size_t order = 0;
    std::size_t journalAt = 0;
};
CoverMark coverMark(const RenderPass& pass);
/// What was built from `from` up to `to` is on a covered screen, also when its build is reused.
void coverBetween(RenderPass& pass, CoverMark from, CoverMark to);
/// Builds with `boundary` as the kept-while-hidden part that records made now belong to.
Identity enterBoundary(RenderPass& pass, Identity boundary);
/// An environment made from `input` by `make`, the same object while `input` and `key` are:
/// so that what is built under it can be reused.
EnvironmentValues memoEnvironment(RenderPass& pass, Identity key, const EnvironmentValues& input,
                                  const std::function<EnvironmentValues(const EnvironmentValues&)>& make);

/// `output` (made from `input` now), or the equal one kept at `key` from the last render while
/// `input` is the same: what is built under an unchanged environment can then be reused.
EnvironmentValues keepEnvironment(RenderPass& pass, Identity key, const EnvironmentValues& input,
                                  EnvironmentValues output);
/// As `keepEnvironment`, the output made by `make` only when the one kept at `key` was not made by
/// `maker` from this very `input`: a modifier built again as it was (a body replayed) makes nothing,
/// and keeps no environments of its own for that.
EnvironmentValues keepEnvironmentOf(RenderPass& pass, Identity key, const EnvironmentValues& input,
                                    const ViewNode& maker,
                                    const std::function<EnvironmentValues(const EnvironmentValues&)>& make);

/// What most primitives set on the element they make (texts, stacks, plain kinds): kept by the
/// node itself, as a whole prototype element would cost every view of a long list far more.
struct PlainPrototype {
    ElementKind kind = ElementKind::box;
    Alignment alignment; // beside the kind, in the word that holds it
    std::string text;
    std::optional<double> spacing;
};

class PrimitiveNode final : public ViewNode {
public:
    using Finish = std::function<void(Element&, const Scope&)>;
    PrimitiveNode(Element&& proto, std::vector<AnyView> children, Finish finish = nullptr)
        : proto_(CountedPtr<const Element>::make(std::move(proto)))
        , children_(std::move(children))
        , finish_(std::move(finish)) {}
    PrimitiveNode(PlainPrototype plain, std::vector<AnyView> children, Finish finish = nullptr)
        : plain_(std::move(plain))
        , children_(std::move(children))
        , finish_(std::move(finish)) {}
    void build(const Scope& scope, std::vector<Element>& out) const override;

private:
    // One pointer, as the element's own parts: with its plain prototype and its lists a node fits
    // the allocator's 160-byte blocks (a long list's rows make several).
    CountedPtr<const Element> proto_; // null: the element is made from `plain_`
    PlainPrototype plain_;
    std::vector<AnyView> children_;
    Finish finish_;
};

AnyView primitive(ElementKind kind, std::vector<AnyView> children = {},
                  PrimitiveNode::Finish finish = nullptr);
AnyView primitive(PlainPrototype plain, std::vector<AnyView> children = {},
                  PrimitiveNode::Finish finish = nullptr);
AnyView primitive(Element&& proto, std::vector<AnyView> children = {},
                  PrimitiveNode::Finish finish = nullptr);

/// Builds `view` and hands the elements it made to `transform` where they already stand in the
/// parent's list (to change or replace each in place, not to add or remove any).
AnyView transformFragment(const AnyView& view,
                          std::function<void(std::span<Element>, const Scope&)> transform);

/// Puts `e` inside a new element of `kind` (id: e's + `suffix`) that takes over its list-row
/// modifiers (insets, background, separator), as the list draws them on the row.
void wrapInRow(Element& e, ElementKind kind, const char* suffix);

inline Identity childPath(Identity parent, std::size_t index) {
    return parent.child(index);
}
/// A name for a button without one: the title of an icon-only label, an image's label, or
/// the icon's name made readable ("" when the button shows text, which names it).
std::string iconButtonName(const Element& button);
/// A length in points as the page's attributes carry it ("16", "2.5").
std::string pointsText(double points);

/// The mask shown for a secure field's text: one dot per UTF-16 unit, so ranges line up.
std::string maskedText(const std::string& text);

} // namespace hvk::detail
