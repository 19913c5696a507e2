#include "Internal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>

namespace hvk {

namespace {
std::function<void(const std::string&)>& debugSink() {
    static std::function<void(const std::string&)> sink = [](const std::string& message) {
        if (std::getenv("HVK_DEBUG"))
            std::cerr << "[ui] " << message << '\n';
    };
    return sink;
}
} // namespace

void setUiDebugSink(std::function<void(const std::string&)> sink) {
    debugSink() = std::move(sink);
}
void uiDebug(const std::string& message) {
    if (debugSink())
        debugSink()(message);
}

namespace detail {

[[noreturn]] void fatalError(const std::string& message) {
    std::fprintf(stderr, "ui: fatal: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string typeTag(const std::type_info& type) {
    // Short and stable for the run: views of different types in one place get different state.
    std::size_t h = std::hash<std::string_view>()(type.name());
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string tag = "~";
    for (int i = 0; i < 5; ++i, h /= 36)
        tag += digits[h % 36];
    return tag;
}

struct PresentationRecord {
    PresentationRequest::Kind kind = PresentationRequest::Kind::sheet;
    std::string slotKey, identity, parentLayer, layerId;
    std::uint64_t seq = 0;
    AnyView content;
    EnvironmentValues env;
    std::function<void()> dismiss, onDismiss;
    bool closing = false;
    unsigned seen = 0;
    bool isAlert() const {
        return kind == PresentationRequest::Kind::alert ||
               kind == PresentationRequest::Kind::confirmationDialog;
    }
};

class Runtime final : public Invalidator, public std::enable_shared_from_this<Runtime> {
public:
    Runtime(AnyView root, SchedulerPtr scheduler, EnvironmentValues env)
        : root_(std::move(root))
        , scheduler_(std::move(scheduler))
        , env_(std::move(env)) {}

    void invalidate() override {
        if (scheduled_)
            return;
        scheduled_ = true;
        std::weak_ptr<Runtime> weak = shared_from_this();
        scheduler_->schedule([weak] {
            if (auto self = weak.lock(); self && self->scheduled_)
                self->render();
        });
    }

    void render();
    void completeDismissal(std::string_view layerId);

    // Pass hooks
    std::shared_ptr<ViewRecord> acquire(RenderPass& pass, const std::string& key) {
        auto& entry = records_[key];
        if (!entry.record) {
            entry.record = std::make_shared<ViewRecord>();
            entry.record->invalidator = weak_from_this();
        }
        entry.seen = pass.number;
        entry.record->dirty = false;
        return entry.record;
    }
    EffectSlot* findEffect(RenderPass& pass, const std::string& key) {
        auto it = effects_.find(key);
        if (it == effects_.end())
            return nullptr;
        it->second.seen = pass.number;
        it->second.order = pass.effectOrder++;
        return it->second.slot.get();
    }
    void storeEffect(RenderPass& pass, const std::string& key, std::shared_ptr<EffectSlot> slot) {
        effects_[key] = EffectEntry{std::move(slot), pass.number, pass.effectOrder++};
    }

    struct RecordEntry {
        std::shared_ptr<ViewRecord> record;
        unsigned seen = 0;
    };
    struct EffectEntry {
        std::shared_ptr<EffectSlot> slot;
        unsigned seen = 0;
        std::size_t order = 0;
    };

    AnyView root_;
    SchedulerPtr scheduler_;
    EnvironmentValues env_;
    Element tree_;
    bool rendered_ = false;
    bool scheduled_ = false;
    bool rendering_ = false;
    std::size_t renderCount_ = 0;
    unsigned passNumber_ = 0;
    std::uint64_t nextSeq_ = 0;
    std::unordered_map<std::string, RecordEntry> records_;
    std::unordered_map<std::string, EffectEntry> effects_;
    std::vector<std::shared_ptr<PresentationRecord>> presentations_; // by seq
    std::unordered_map<std::string, std::shared_ptr<ElementHandlers>> handlers_;
    std::vector<std::function<void(const Element&)>> listeners_;

private:
    void buildLayer(RenderPass& pass, const std::string& layerKey, const AnyView& content,
                    const EnvironmentValues& env, bool closing, const std::string& path,
                    std::vector<Element>& layers, std::map<std::string, bool>& built);
    void reconcile(RenderPass& pass, const std::string& layerKey, bool closing,
                   std::vector<PendingRequest>& requests);
    void index(const Element& e) {
        if (e.handlers)
            handlers_[e.id] = e.handlers;
        for (const auto& c : e.backgrounds)
            index(c);
        for (const auto& c : e.children)
            index(c);
        for (const auto& c : e.overlays)
            index(c);
    }
    std::vector<std::shared_ptr<PresentationRecord>> removeWithDescendants(const std::string& layerKey);
};

std::shared_ptr<ViewRecord> acquireRecord(RenderPass& pass, const std::string& key) {
    return pass.runtime.acquire(pass, key);
}
unsigned passNumber(const RenderPass& pass) {
    return pass.number;
}
std::string effectKey(RenderPass& pass, const std::string& path) {
    auto n = pass.effectCounters[path]++;
    return path + "@" + std::to_string(n);
}
EffectSlot* findEffect(RenderPass& pass, const std::string& key) {
    return pass.runtime.findEffect(pass, key);
}
void storeEffect(RenderPass& pass, const std::string& key, std::shared_ptr<EffectSlot> slot) {
    pass.runtime.storeEffect(pass, key, std::move(slot));
}
void afterRender(RenderPass& pass, std::function<void()> action) {
    pass.after.push_back(std::move(action));
}
void buildView(const AnyView& view, const Scope& scope, std::vector<Element>& out) {
    if (view.node())
        view.node()->build(scope, out);
}
void requestPresentation(RenderPass& pass, const std::string& key, const EnvironmentValues& env,
                         PresentationRequest request) {
    if (pass.requests)
        pass.requests->push_back(PendingRequest{key, env, std::move(request)});
}

void Runtime::reconcile(RenderPass& pass, const std::string& layerKey, bool closing,
                        std::vector<PendingRequest>& requests) {
    for (auto& pending : requests) {
        auto& req = pending.request;
        std::shared_ptr<PresentationRecord> same, other;
        for (auto& rec : presentations_) {
            if (rec->slotKey != pending.key)
                continue;
            if (req.active && rec->identity == req.identity && !(rec->closing && rec->seen != pass.number))
                same = rec;
            else
                other = rec;
        }
        if (same) {
            same->seen = pass.number;
            if (!same->closing && req.content) {
                same->content = req.content();
                same->env = pending.env;
                same->dismiss = req.dismiss;
                same->onDismiss = req.onDismiss;
            }
            continue;
        }
        if (closing || !req.active)
            continue;
        if (other) {
            // Another item in the same place: it leaves first; this one comes once it is gone.
            if (!other->closing && !other->isAlert()) {
                other->closing = true;
                other->seen = pass.number;
            } else if (other->isAlert()) {
                std::erase(presentations_, other);
                other = nullptr;
            }
            if (other)
                continue;
        }
        auto rec = std::make_shared<PresentationRecord>();
        rec->kind = req.kind;
        rec->slotKey = pending.key;
        rec->identity = req.identity;
        rec->parentLayer = layerKey;
        rec->seq = ++nextSeq_;
        rec->layerId = "layer" + std::to_string(rec->seq);
        rec->content = req.content ? req.content() : AnyView();
        rec->env = pending.env;
        rec->dismiss = req.dismiss;
        rec->onDismiss = req.onDismiss;
        rec->seen = pass.number;
        presentations_.push_back(rec);
    }
}

void Runtime::buildLayer(RenderPass& pass, const std::string& layerKey, const AnyView& content,
                         const EnvironmentValues& env, bool closing, const std::string& path,
                         std::vector<Element>& layers, std::map<std::string, bool>& built) {
    built[layerKey] = true;
    std::vector<PendingRequest> requests;
    ScreenInfo screen;
    auto* savedRequests = std::exchange(pass.requests, &requests);
    auto* savedNavigation = std::exchange(pass.navigation, nullptr);
    auto* savedScreen = std::exchange(pass.screen, &screen);
    Element layer;
    layer.kind = ElementKind::layer;
    layer.id = layerKey;
    buildView(content, Scope{&pass, path, env}, layer.children);
    pass.requests = savedRequests;
    pass.navigation = savedNavigation;
    pass.screen = savedScreen;
    if (screen.title)
        layer.text = *screen.title;
    std::size_t at = layers.size();
    layers.push_back(std::move(layer));

    reconcile(pass, layerKey, closing, requests);

    auto children = presentations_; // copy: building may add records
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a->isAlert() < b->isAlert(); });
    for (auto& rec : children) {
        if (rec->parentLayer != layerKey)
            continue;
        if (rec->seen != pass.number && !rec->closing) {
            if (rec->isAlert()) {
                std::erase(presentations_, rec);
                continue;
            }
            rec->closing = true;
        }
        auto recEnv = rec->env;
        std::weak_ptr<PresentationRecord> weak = rec;
        recEnv = recEnv.with<DismissKey>(DismissAction([weak] {
            if (auto r = weak.lock(); r && r->dismiss)
                r->dismiss();
        }));
        std::vector<Element> sub;
        buildLayer(pass, rec->layerId, rec->content, recEnv, closing || rec->closing,
                   "P" + std::to_string(rec->seq), sub, built);
        auto& top = sub.front();
        switch (rec->kind) {
        case PresentationRequest::Kind::sheet:
            top.setAttribute("presentation", "sheet");
            break;
        case PresentationRequest::Kind::fullScreenCover:
            top.setAttribute("presentation", "fullScreenCover");
            break;
        case PresentationRequest::Kind::alert:
            top.setAttribute("presentation", "alert");
            break;
        case PresentationRequest::Kind::confirmationDialog:
            top.setAttribute("presentation", "confirmationDialog");
            break;
        }
        if (!rec->closing && !rec->isAlert())
            top.on().dismiss = [weak] {
                if (auto r = weak.lock(); r && r->dismiss)
                    r->dismiss();
            };
        if (rec->closing) {
            top.setAttribute("closing", "true");
            std::weak_ptr<Runtime> self = weak_from_this();
            top.on().dismissed = [self, id = rec->layerId] {
                if (auto rt = self.lock())
                    rt->completeDismissal(id);
            };
        }
        for (auto& e : sub)
            layers.push_back(std::move(e));
    }
    (void)at;
}

std::vector<std::shared_ptr<PresentationRecord>> Runtime::removeWithDescendants(const std::string& layerKey) {
    std::vector<std::shared_ptr<PresentationRecord>> removed;
    std::vector<std::string> layersGone{layerKey};
    for (std::size_t i = 0; i < layersGone.size(); ++i)
        for (auto& rec : presentations_)
            if (rec->parentLayer == layersGone[i]) {
                removed.push_back(rec);
                layersGone.push_back(rec->layerId);
            }
    for (auto& rec : removed)
        std::erase(presentations_, rec);
    return removed;
}

void Runtime::render() {
    if (rendering_) {
        invalidate();
        return;
    }
    rendering_ = true;
    scheduled_ = false;
    RenderPass pass(*this, ++passNumber_);
    std::vector<Element> layers;
    std::map<std::string, bool> built;
    auto rootEnv = env_;
    buildLayer(pass, "root", root_, rootEnv, false, "r", layers, built);

    // Presentations whose presenter went away go with it.
    std::vector<std::shared_ptr<PresentationRecord>> orphans;
    for (auto& rec : presentations_)
        if (!built.count(rec->parentLayer))
            orphans.push_back(rec);
    std::vector<std::shared_ptr<PresentationRecord>> gone;
    for (auto& rec : orphans)
        if (std::find(gone.begin(), gone.end(), rec) == gone.end()) {
            std::erase(presentations_, rec);
            gone.push_back(rec);
        }
    std::sort(gone.begin(), gone.end(), [](const auto& a, const auto& b) { return a->seq > b->seq; });
    for (auto& rec : gone)
        if (rec->onDismiss && !rec->isAlert())
            pass.after.insert(pass.after.begin(), rec->onDismiss);

    tree_ = Element{};
    tree_.kind = ElementKind::window;
    tree_.id = "window";
    tree_.children = std::move(layers);
    handlers_.clear();
    index(tree_);
    rendered_ = true;
    ++renderCount_;

    // Forget what was not built this time (tabs that are not selected keep their state).
    for (auto it = records_.begin(); it != records_.end();) {
        bool keep = it->second.seen == pass.number;
        for (const auto& prefix : pass.retainedPrefixes)
            keep = keep || it->first.compare(0, prefix.size(), prefix) == 0;
        it = keep ? std::next(it) : records_.erase(it);
    }
    std::vector<std::pair<std::size_t, std::shared_ptr<EffectSlot>>> removed;
    for (auto it = effects_.begin(); it != effects_.end();) {
        if (it->second.seen != pass.number) {
            removed.emplace_back(it->second.order, std::move(it->second.slot));
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(removed.begin(), removed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    rendering_ = false;

    auto keepAlive = shared_from_this();
    for (auto& [order, slot] : removed)
        slot->removed();
    for (auto& action : pass.after)
        action();
    for (auto& listener : listeners_)
        listener(tree_);
}

void Runtime::completeDismissal(std::string_view layerId) {
    auto it = std::find_if(presentations_.begin(), presentations_.end(),
                           [&](const auto& rec) { return rec->layerId == layerId && rec->closing; });
    if (it == presentations_.end()) {
        uiDebug("dismissed: no closing presentation " + std::string(layerId));
        return;
    }
    auto rec = *it;
    auto removed = removeWithDescendants(rec->layerId);
    std::erase(presentations_, rec);
    std::sort(removed.begin(), removed.end(), [](const auto& a, const auto& b) { return a->seq > b->seq; });
    removed.push_back(rec);
    render();
    for (auto& r : removed)
        if (r->onDismiss && !r->isAlert())
            r->onDismiss();
}

} // namespace detail

ViewContext::~ViewContext() {
    // Stop observing what this render did not read.
    auto pass = detail::passNumber(pass_);
    for (auto it = record_->observedInPass.begin(); it != record_->observedInPass.end();) {
        if (it->second != pass) {
            record_->observations.erase(it->first);
            it = record_->observedInPass.erase(it);
        } else {
            ++it;
        }
    }
}

AnyCancellable ViewContext::subscribe(const ObservableObject& object) {
    std::weak_ptr<detail::ViewRecord> weak = record_;
    return object.objectWillChange().sink([weak](const Void&) {
        if (auto record = weak.lock())
            record->markDirty();
    });
}

void ViewContext::observe(const ObservableObject& object, std::shared_ptr<const void> keepAlive) {
    (void)keepAlive;
    const void* key = &object;
    record_->observedInPass[key] = detail::passNumber(pass_);
    if (!record_->observations.count(key))
        record_->observations.emplace(key, subscribe(object));
}

ViewHost::ViewHost(AnyView root, SchedulerPtr scheduler, EnvironmentValues environment)
    : runtime_(
          std::make_shared<detail::Runtime>(std::move(root), std::move(scheduler), std::move(environment))) {}

ViewHost::~ViewHost() {
    // State goes before the runtime: view models may still post to it while they end.
    runtime_->presentations_.clear();
    runtime_->effects_.clear();
    runtime_->records_.clear();
}

const Element& ViewHost::tree() {
    if (!runtime_->rendered_)
        runtime_->render();
    return runtime_->tree_;
}
void ViewHost::render() {
    runtime_->render();
}
bool ViewHost::renderPending() const {
    return runtime_->scheduled_;
}
std::size_t ViewHost::renderCount() const {
    return runtime_->renderCount_;
}
void ViewHost::setEnvironment(EnvironmentValues environment) {
    runtime_->env_ = std::move(environment);
    runtime_->invalidate();
}
void ViewHost::onRender(std::function<void(const Element&)> listener) {
    runtime_->listeners_.push_back(std::move(listener));
}
std::shared_ptr<ElementHandlers> ViewHost::handlers(std::string_view id) const {
    auto it = runtime_->handlers_.find(std::string(id));
    return it == runtime_->handlers_.end() ? nullptr : it->second;
}
std::vector<PresentedInfo> ViewHost::presented() const {
    std::vector<PresentedInfo> out;
    std::vector<const Element*> layers;
    for (const auto& layer : runtime_->tree_.children)
        if (auto* kind = layer.attribute("presentation")) {
            PresentedInfo info;
            info.kind = *kind == "sheet"             ? PresentedInfo::Kind::sheet
                        : *kind == "fullScreenCover" ? PresentedInfo::Kind::fullScreenCover
                        : *kind == "alert"           ? PresentedInfo::Kind::alert
                                                     : PresentedInfo::Kind::confirmationDialog;
            info.layerId = layer.id;
            info.closing = layer.attribute("closing") != nullptr;
            out.push_back(info);
        }
    return out;
}
void ViewHost::completeDismissal(std::string_view layerId) {
    runtime_->completeDismissal(layerId);
}
const SchedulerPtr& ViewHost::scheduler() const {
    return runtime_->scheduler_;
}

} // namespace hvk
