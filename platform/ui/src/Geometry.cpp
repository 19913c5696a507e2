/*
 * Gives views facts that exist only after content is built or laid out: measured geometry,
 * preference values from below and the element ids of scroll targets. Geometry reports go into
 * view state, where the content closure reads them on the next build. Preference nodes put their
 * own collector into the pass while their content builds, then hand the entries outward, so
 * writers and readers can nest. Scroll targets go into a map shared through the environment, which
 * scroll requests consult later.
 */
#include "Preferences.h"
#include "ScrollTargets.h"

#include <utility>

namespace hvk {
namespace detail {

namespace {

struct GeometryReaderView {
    std::function<AnyView(const GeometryProxy&)> content;
    AnyView body(ViewContext& cx) const {
        // Until a first report has come in, the content sees a default GeometryReport.
        auto measured = cx.state<GeometryReport>();
        GeometryProxy proxy{measured->size, measured->origin, measured->safeAreaInsets};
        return primitive(ElementKind::geometryReader, {content ? content(proxy) : AnyView()},
                         [measured](Element& e, const Scope&) {
                             // Only a report that differs is stored; otherwise content that has
                             // settled at one size would set state again after each layout.
                             e.on().geometry = [measured](const GeometryReport& report) {
                                 if (!(*measured == report))
                                     measured.set(report);
                             };
                         });
    }
};

class PreferenceWriterNode final : public ViewNode {
public:
    PreferenceWriterNode(AnyView child, const PreferenceKeyInfo* key, std::any value)
        : child_(std::move(child))
        , key_(key)
        , value_(std::move(value)) {}
    void build(const Scope& scope, std::vector<Element>& out) const override {
        auto& pass = *scope.pass;
        if (!pass.preferences) // nobody above reads preferences
            return buildView(child_, scope, out);
        PreferenceValues inner;
        // Content writes into a private collector, so its entries can be filtered before the outer
        // one gets them. The outer pointer must be back before views built after this one write.
        auto* outer = std::exchange(pass.preferences, &inner);
        buildView(child_, scope, out);
        pass.preferences = outer;
        // This view's own value replaces what its content wrote for the same key.
        for (auto& e : inner.entries)
            if (e.key != key_)
                outer->write(e.key, std::move(e.value));
        // Copied, not moved, since build is const and the node may be built again. If the content
        // wrote A=1 and B=2 and this node holds A=5, the outer collector gets B=2, then A=5.
        outer->write(key_, value_);
    }

private:
    AnyView child_;
    const PreferenceKeyInfo* key_;
    std::any value_;
};

struct PreferenceSlot final : EffectSlot {
    std::any last;
};

class PreferenceReaderNode final : public ViewNode {
public:
    PreferenceReaderNode(AnyView child, const PreferenceKeyInfo* key, std::function<void(const std::any&)> action)
        : child_(std::move(child))
        , key_(key)
        , action_(std::move(action)) {}
    void build(const Scope& scope, std::vector<Element>& out) const override {
        auto& pass = *scope.pass;
        auto slotKey = effectKey(pass, scope.path);
        PreferenceValues inner;
        auto* outer = std::exchange(pass.preferences, &inner);
        buildView(child_, scope, out);
        pass.preferences = outer;

        auto* found = inner.find(key_);
        // This has to be a copy, because the entries are moved outward at the end.
        std::any value = found ? *found : key_->defaultValue();
        auto* slot = dynamic_cast<PreferenceSlot*>(findEffect(pass, slotKey));
        // A missing slot counts as a change, so the action also runs for the first build, even
        // with the default value.
        bool changed = !slot || !key_->equal(slot->last, value);
        if (!slot) {
            auto fresh = std::make_shared<PreferenceSlot>();
            slot = fresh.get();
            storeEffect(pass, slotKey, std::move(fresh));
        }
        if (changed) {
            slot->last = value;
            // The closure holds its own copies, so the action needs neither this node nor the slot
            // when it runs.
            afterRender(pass, [action = action_, value] { action(value); });
        }
        // Preferences go on up past a reader.
        if (outer)
            for (auto& e : inner.entries)
                outer->write(e.key, std::move(e.value));
    }

private:
    AnyView child_;
    const PreferenceKeyInfo* key_;
    std::function<void(const std::any&)> action_;
};

struct ScrollReaderView {
    std::function<AnyView(const ScrollViewProxy&)> content;
    AnyView body(ViewContext& cx) const {
        // Held in state so that each build of this view uses the same map and proxies handed out
        // earlier keep finding targets.
        auto shared = *cx.state<std::shared_ptr<ScrollTargets>>(std::make_shared<ScrollTargets>());
        // Not emptied here: views inside that a render reuses do not list themselves again.
        ScrollViewProxy proxy(shared, cx.environment<ScrollRequestSinkKey>());
        return (content ? content(proxy) : AnyView()).environment<ScrollTargetsKey>(shared);
    }
};

} // namespace

AnyView writePreference(const AnyView& view, const PreferenceKeyInfo* key, std::any value) {
    return AnyView(std::make_shared<const PreferenceWriterNode>(view, key, std::move(value)));
}
AnyView readPreference(const AnyView& view, const PreferenceKeyInfo* key,
                       std::function<void(const std::any&)> action) {
    return AnyView(std::make_shared<const PreferenceReaderNode>(view, key, std::move(action)));
}

void noteScrollTarget(const Scope& scope, const std::string& value, std::vector<Element>& out,
                      std::size_t first) {
    auto targets = scope.env.get<ScrollTargetsKey>();
    // If the view produced no elements, out ends at first and out[first] would be out of bounds.
    if (!targets || out.size() <= first)
        return;
    auto& target = out[first];
    target.on(); // handlers, even empty ones, give it its id on the page
    targets->elements[value] = target.id;
}

} // namespace detail

AnyView GeometryReader(std::function<AnyView(const GeometryProxy&)> content) {
    return AnyView(detail::GeometryReaderView{std::move(content)});
}

AnyView ScrollViewReader(std::function<AnyView(const ScrollViewProxy&)> content) {
    return AnyView(detail::ScrollReaderView{std::move(content)});
}

// Only y counts, and both limits are inclusive: 0.25 gives top, 0.5 center, 0.75 bottom.
std::string ScrollRequest::anchorName() const {
    if (!anchor)
        return "nearest";
    if (anchor->y <= 0.25)
        return "top";
    if (anchor->y >= 0.75)
        return "bottom";
    return "center";
}

void ScrollViewProxy::scrollTo(const std::string& id, std::optional<UnitPoint> anchor, bool animated) const {
    if (!sink_) {
        uiDebug("scrollTo " + id + ": this host does not scroll");
        return;
    }
    ScrollRequest request;
    request.target = id;
    request.anchor = anchor;
    request.animated = animated;
    // The id is looked up when this is called, so a target noted after scrollTo can still be
    // found. The weak pointer keeps a stored request from extending the map's life; a vanished map
    // and an unknown id both give nullopt.
    request.elementId = [weak = std::weak_ptr<detail::ScrollTargets>(targets_), id]() -> std::optional<std::string> {
        auto targets = weak.lock();
        if (!targets)
            return std::nullopt;
        auto it = targets->elements.find(id);
        if (it == targets->elements.end())
            return std::nullopt;
        return it->second;
    };
    sink_(request);
}

} // namespace hvk
