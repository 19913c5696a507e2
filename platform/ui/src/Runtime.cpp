#include "Internal.h"
#include "RuntimeHandlerIndex.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>
#include <tuple>
#include <typeindex>
#include <unordered_set>

namespace hvk {

namespace {
std::function<void(const std::string&)>& debugSink() {
    static std::function<void(const std::string&)> sink = [](const std::string& message) {
        if (std::getenv("HVK_DEBUG"))
            writeUiDebugLine(message);
    };
    return sink;
}
} // namespace

void writeUiDebugLine(const std::string& message) {
    // One write for the whole line: other threads write their lines to the same output, and a
    // line written in pieces could take one of theirs into its middle.
    std::string line;
    line.reserve(message.size() + 6);
    line.append("[ui] ").append(message).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void setUiDebugSink(std::function<void(const std::string&)> sink) {
    debugSink() = std::move(sink);
}
void uiDebug(const std::string& message) {
    if (debugSink())
        debugSink()(message);
}

std::size_t EnvironmentValues::nextSlot() noexcept {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

bool EnvironmentValues::equals(const EnvironmentValues& other) const noexcept {
    if (table_ == other.table_)
        return true;
    const std::size_t a = table_ ? table_->size() : 0, b = other.table_ ? other.table_->size() : 0;
    for (std::size_t c = 0; c < std::max(a, b); ++c) {
        const Chunk* cx = c < a ? (*table_)[c].get() : nullptr;
        const Chunk* cy = c < b ? (*other.table_)[c].get() : nullptr;
        if (cx == cy)
            continue;
        for (std::size_t i = 0; i < chunkSize; ++i) {
            const Entry* x = cx ? &(*cx)[i] : nullptr;
            const Entry* y = cy ? &(*cy)[i] : nullptr;
            const void* vx = x ? x->value.get() : nullptr;
            const void* vy = y ? y->value.get() : nullptr;
            if (vx == vy)
                continue;
            if (!vx || !vy || !x->equal || x->equal != y->equal || !x->equal(vx, vy))
                return false;
        }
    }
    return true;
}

namespace detail {

namespace {
constexpr std::uint64_t mix(std::uint64_t x) noexcept {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}
std::uint64_t hashText(std::string_view text) noexcept {
    std::uint64_t h = 0xcbf29ce484222325ULL; // FNV-1a, then mixed
    for (char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return h;
}
// The id 0 means "none": a hash that lands on it is moved off.
std::uint64_t nonZero(std::uint64_t v) noexcept {
    return v ? v : 0x9e3779b97f4a7c15ULL;
}
} // namespace

Identity::Identity(std::string_view text) noexcept
    : value_(nonZero(mix(hashText(text) ^ 0x2545f4914f6cdd1dULL))) {}

Identity Identity::child(std::size_t index) const noexcept {
    Identity id;
    id.value_ = nonZero(mix(value_ ^ (0x9e3779b97f4a7c15ULL * (static_cast<std::uint64_t>(index) + 1))));
    return id;
}

Identity Identity::child(std::string_view segment) const noexcept {
    Identity id;
    id.value_ = nonZero(mix(value_ + 0x632be59bd9b4e019ULL + mix(hashText(segment))));
    return id;
}

std::string Identity::str() const {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuv";
    char buf[14];
    buf[0] = 'v';
    auto v = value_;
    for (int i = 13; i >= 1; --i, v >>= 5)
        buf[i] = digits[v & 31];
    return std::string(buf, sizeof buf);
}

[[noreturn]] void uiFatalError(const std::string& message) {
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
    Identity slotKey;
    std::string identity, parentLayer, layerId;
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
        , env_(std::move(env))
        , thread_(std::this_thread::get_id()) {}

    void invalidate() override {
        if (scheduled_)
            return;
        scheduled_ = true;
        std::weak_ptr<Runtime> weak = shared_from_this();
        scheduler_->schedule([weak] {
            if (auto self = weak.lock(); self && self->scheduled_)
                self->render(false);
        });
    }

    /// Rebuilds what changed since the last render; `everything` rebuilds all of it.
    void render(bool everything = false);
    void completeDismissal(std::string_view layerId);

    // Pass hooks
    std::shared_ptr<ViewRecord> acquire(RenderPass& pass, Identity key) {
        auto& record = records_[key];
        if (!record) {
            record = std::make_shared<ViewRecord>();
            record->invalidator = weak_from_this();
            record->identity = key;
        }
        record->seen = pass.number;
        record->boundary = pass.boundary;
        record->parent = pass.current;
        if (pass.journal)
            pass.journal->push_back(JournalEntry::ofRecord(record));
        else
            pass.topRecords.push_back(record);
        return record;
    }
    EffectSlot* findEffect(RenderPass& pass, Identity key) {
        auto it = effects_.find(key);
        if (it == effects_.end())
            return nullptr;
        note(pass, JournalEntry::Kind::effect, key);
        touch(pass, key, it->second);
        return it->second.slot.get();
    }
    void storeEffect(RenderPass& pass, Identity key, std::shared_ptr<EffectSlot> slot) {
        note(pass, JournalEntry::Kind::effect, key);
        auto& entry = effects_[key];
        entry = EffectEntry{std::move(slot)};
        entry.shows = dynamic_cast<ShownSlot*>(entry.slot.get()) != nullptr;
        touch(pass, key, entry);
    }
    struct EffectEntry;
    static void touch(RenderPass& pass, Identity key, EffectEntry& entry) {
        entry.seen = pass.number;
        entry.order = pass.effectOrder++;
        entry.owner = pass.current.get();
        pass.touched.push_back(key);
        if (!pass.current)
            pass.topEffects.push_back(key);
    }
    static void note(RenderPass& pass, JournalEntry::Kind kind, Identity key) {
        if (pass.journal)
            pass.journal->push_back(JournalEntry(kind, key));
    }

    /// Does again what a reused build did: keeps its effects, asks for its presentations, links
    /// and screen settings. The records and environments it made stay as they are (they stay
    /// while the build does): a part with nothing else in it is not gone through at all.
    void replay(RenderPass& pass, const BuildCache& cache) {
        for (const auto index : cache.replayed) {
            const auto& entry = cache.journal[index];
            switch (entry.kind) {
            case JournalEntry::Kind::record:
                reuse(pass, entry.sharedRecord());
                break;
            case JournalEntry::Kind::effect:
                ++pass.visitedEffects;
                if (auto it = effects_.find(entry.key); it != effects_.end())
                    touch(pass, entry.key, it->second);
                else
                    ++pass.effectOrder; // gone with its tab: its place in the order stays
                break;
            case JournalEntry::Kind::presentation:
                if (pass.requests) {
                    auto request = entry.request();
                    request.replayed = true;
                    pass.requests->push_back(std::move(request));
                }
                break;
            case JournalEntry::Kind::link:
                addNavigationLink(pass, entry.link());
                break;
            case JournalEntry::Kind::screen: {
                Scope scope = entry.screen().second;
                scope.pass = &pass;
                writeScreen(pass, entry.screen().first, scope);
                break;
            }
            case JournalEntry::Kind::retain:
                retainPart(pass, entry.key);
                break;
            case JournalEntry::Kind::environment:
                break;
            case JournalEntry::Kind::coverBegin:
                pass.coverStarts.push_back(pass.effectOrder);
                break;
            case JournalEntry::Kind::coverEnd:
                if (!pass.coverStarts.empty()) {
                    pass.covered.emplace_back(pass.coverStarts.back(), pass.effectOrder);
                    pass.coverStarts.pop_back();
                }
                break;
            case JournalEntry::Kind::stackBegin:
                // The stack's screens come with the reused elements: what their links and
                // settings did then is in them, and none of it reaches the level outside.
                pass.outerLevels.emplace_back(std::exchange(pass.navigation, nullptr),
                                              std::exchange(pass.screen, nullptr));
                break;
            case JournalEntry::Kind::stackEnd:
                if (!pass.outerLevels.empty()) {
                    std::tie(pass.navigation, pass.screen) = pass.outerLevels.back();
                    pass.outerLevels.pop_back();
                }
                break;
            }
        }
    }

    /// Puts back the build of `record`, reused as it was: does again what must be done again.
    /// Effects that stand where they stood need nothing: they are still current, and whether
    /// their screen is covered is looked at once for all of them after the pass.
    void reuse(RenderPass& pass, const std::shared_ptr<ViewRecord>& record) {
        const auto& cache = record->cache;
        if (cache->replayed.empty())
            return;
        if (!cache->mustReplay && cache->orderStart == pass.effectOrder) {
            pass.effectOrder += cache->effectSpan;
            pass.unmoved.push_back(record);
            return;
        }
        goThrough(pass, record);
    }
    void goThrough(RenderPass& pass, const std::shared_ptr<ViewRecord>& record, bool passDone = false) {
        const auto& cache = record->cache;
        ++pass.visitedRecords;
        cache->orderStart = pass.effectOrder;
        pass.placed.push_back(cache);
        if (!cache->mustReplay && cache->effectSpan >= stepsFrom) {
            if (!cache->steps) {
                cache->steps = std::make_unique<std::vector<BuildCache::Step>>();
                makeSteps(*cache, record.get(), *cache->steps);
            }
            walkSteps(pass, *cache->steps, passDone);
            return;
        }
        auto saved = std::exchange(pass.current, record);
        replay(pass, *cache);
        pass.current = saved;
    }

    /// Builds with at least this many effects are walked as their steps.
    static constexpr std::size_t stepsFrom = 64;
    /// The steps of a build with effects only, in the order `replay` takes them.
    static void makeSteps(const BuildCache& cache, ViewRecord* owner, std::vector<BuildCache::Step>& steps) {
        for (const auto index : cache.replayed) {
            const auto& entry = cache.journal[index];
            if (entry.kind == JournalEntry::Kind::effect) {
                steps.push_back({BuildCache::Step::Kind::effect, 0, entry.key, owner, nullptr, nullptr});
            } else if (entry.kind == JournalEntry::Kind::record) {
                auto* nested = entry.record();
                const auto& inner = nested->cache;
                if (!inner || inner->replayed.empty())
                    continue;
                const auto at = steps.size();
                steps.push_back({BuildCache::Step::Kind::enter, 0, {}, nested, inner.get(), &entry});
                makeSteps(*inner, nested, steps);
                steps[at].end = static_cast<std::uint32_t>(steps.size());
            }
        }
    }
    /// What `replay` does for a build with effects only, and `reuse` for each composite in it.
    /// `passDone`: the pass is over and what it covered is known, so a composite left where it
    /// stood is looked at now instead of after the pass.
    void walkSteps(RenderPass& pass, const std::vector<BuildCache::Step>& steps, bool passDone) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const auto& step = steps[i];
            if (step.kind == BuildCache::Step::Kind::effect) {
                ++pass.visitedEffects;
                if (auto it = effects_.find(step.key); it != effects_.end()) {
                    it->second.seen = pass.number;
                    it->second.order = pass.effectOrder++;
                    it->second.owner = step.owner;
                    pass.touched.push_back(step.key);
                } else {
                    ++pass.effectOrder; // gone with its tab: its place in the order stays
                }
                continue;
            }
            auto& cache = *step.owner->cache;
            if (&cache != step.cache) {
                // Built again since, which no build of the composite around it did: gone through
                // as a reuse goes through it.
                assert(!"a composite inside a kept build was built again on its own");
                reuse(pass, step.entry->sharedRecord());
                i = step.end - 1;
                continue;
            }
            if (cache.orderStart == pass.effectOrder) {
                if (!passDone) {
                    // As `reuse` does: looked at after the pass.
                    pass.effectOrder += cache.effectSpan;
                    pass.unmoved.push_back(step.entry->sharedRecord());
                    i = step.end - 1;
                    continue;
                }
                if (coveredAt(pass, cache.orderStart) == cache.covered) {
                    pass.effectOrder += cache.effectSpan;
                    i = step.end - 1;
                    continue;
                }
            }
            ++pass.visitedRecords;
            cache.orderStart = pass.effectOrder;
            pass.placed.push_back(step.owner->cache);
        }
    }

    bool coveredAt(const RenderPass& pass, std::size_t order) const {
        for (const auto& [from, to] : pass.covered)
            if (order >= from && order < to)
                return true;
        return false;
    }
    /// After the pass: the effects of composites left where they stood are gone through only
    /// when their screen was covered or uncovered.
    void placeUnmoved(RenderPass& pass) {
        for (std::size_t i = 0; i < pass.unmoved.size(); ++i) {
            auto record = pass.unmoved[i];
            auto& cache = *record->cache;
            if (coveredAt(pass, cache.orderStart) == cache.covered)
                continue;
            // Only effects and composites: going through it again asks for nothing new.
            const auto saved = std::exchange(pass.effectOrder, cache.orderStart);
            goThrough(pass, record, true);
            pass.effectOrder = saved;
        }
        for (const auto& cache : pass.placed)
            cache->covered = coveredAt(pass, cache->orderStart);
    }

    /// After a build of `record`: what must be done again when it is reused, and what its last
    /// build made that this one did not (it may have left the tree).
    void ended(RenderPass& pass, ViewRecord& record, BuildCache& fresh) {
        for (std::size_t i = 0; i < fresh.journal.size(); ++i) {
            const auto& e = fresh.journal[i];
            const bool nested = e.kind == JournalEntry::Kind::record;
            if (nested ? e.record()->cache && !e.record()->cache->replayed.empty()
                       : e.kind != JournalEntry::Kind::environment)
                fresh.replayed.push_back(i);
            if (nested ? e.record()->cache && e.record()->cache->mustReplay
                       : e.kind != JournalEntry::Kind::environment && e.kind != JournalEntry::Kind::effect)
                fresh.mustReplay = true;
        }
        if (!record.cache)
            return;
        for (const auto& e : record.cache->journal)
            if (e.kind == JournalEntry::Kind::record && e.record()->seen != pass.number &&
                e.record()->parent.lock().get() == &record)
                pass.leftOut.push_back(e.sharedRecord());
            else if (e.kind == JournalEntry::Kind::environment)
                pass.leftOutEnvironments.push_back(e.key);
            else if (e.kind == JournalEntry::Kind::effect)
                pass.mayHaveGone.emplace_back(e.key, &record);
    }

    /// Forgets the records and environments that left the tree in `pass`: of those that may have
    /// (`pass.leftOut`, those made outside any composite, and hidden ones kept until now), the
    /// ones not built and not kept, with all that their builds made.
    void forgetGone(RenderPass& pass, std::vector<std::shared_ptr<ViewRecord>>& forgotten);

    struct EffectEntry {
        std::shared_ptr<EffectSlot> slot;
        unsigned seen = 0; // the last pass that found it or went through it
        std::size_t order = 0;
        const ViewRecord* owner = nullptr; // the composite whose build holds it
        bool told = false;   // the slot has been told whether it is shown
        bool covered = false; // what it was told
        bool shows = false;   // the slot is a `ShownSlot`: asked once, not on each cover
    };
    struct EnvironmentMemo {
        EnvironmentValues input, output;
        unsigned seen = 0;
        /// The modifier that made `output` from `input` (`keepEnvironmentOf`), if one did. Watched,
        /// not held: a new one at the address of one gone is not taken for it.
        std::weak_ptr<const ViewNode> maker;
    };

    AnyView root_;
    SchedulerPtr scheduler_;
    EnvironmentValues env_;
    std::thread::id thread_;
    Element tree_;
    bool rendered_ = false;
    bool scheduled_ = false;
    bool rendering_ = false;
    std::size_t renderCount_ = 0;
    std::size_t lastReused_ = 0, lastBuilt_ = 0, lastVisited_ = 0, lastVisitedEffects_ = 0;
    std::unordered_map<std::type_index, std::size_t> bodyRuns_; // since the host began
    std::unordered_map<std::type_index, std::size_t> compositeBuilds_;
    unsigned passNumber_ = 0;
    std::uint64_t nextSeq_ = 0;
    std::unordered_map<Identity, std::shared_ptr<ViewRecord>, IdentityHash> records_;
    std::unordered_map<Identity, EffectEntry, IdentityHash> effects_;
    std::unordered_map<Identity, EnvironmentMemo, IdentityHash> environments_;
    /// Which kept-while-hidden part each one was built in.
    std::unordered_map<Identity, Identity, IdentityHash> boundaryParents_;
    /// Records marked dirty while a render ran: their ancestors are marked again after it.
    std::vector<Identity> dirtiedWhileRendering_;
    /// Records made outside any composite in the last pass, and environments so.
    std::vector<std::shared_ptr<ViewRecord>> topRecords_;
    std::vector<Identity> topEnvironments_;
    std::vector<Identity> topEffects_;
    /// Records not built but kept (in a tab not shown), with the composite they were built in.
    std::vector<std::pair<std::shared_ptr<ViewRecord>, std::weak_ptr<ViewRecord>>> hidden_;
    std::vector<std::shared_ptr<PresentationRecord>> presentations_; // by seq
    HandlerIndex handlers_;
    std::vector<std::function<void(const Element&)>> listeners_;

private:
    void buildLayer(RenderPass& pass, const std::string& layerKey, const AnyView& content,
                    const EnvironmentValues& env, bool closing, const Identity& path,
                    std::vector<Element>& layers, std::map<std::string, bool>& built);
    void reconcile(RenderPass& pass, const std::string& layerKey, bool closing,
                   std::vector<PendingRequest>& requests);
    bool isRetained(const RenderPass& pass, Identity boundary) const {
        std::size_t guard = 0;
        while (boundary && guard++ < 64) {
            if (std::find(pass.retained.begin(), pass.retained.end(), boundary) != pass.retained.end())
                return true;
            auto it = boundaryParents_.find(boundary);
            if (it == boundaryParents_.end())
                return false;
            boundary = it->second;
        }
        return false;
    }
    std::vector<std::shared_ptr<PresentationRecord>> removeWithDescendants(const std::string& layerKey);

    friend Identity detail::enterBoundary(RenderPass& pass, Identity boundary);
};

void ViewRecord::markDirty() {
    auto target = invalidator.lock();
    if (auto* runtime = dynamic_cast<Runtime*>(target.get())) {
        if (std::this_thread::get_id() != runtime->thread_)
            uiFatalError("a view's state changed off the main queue (at " + identity.str() +
                       "); change UI state on the main queue only");
        if (runtime->rendering_)
            runtime->dirtiedWhileRendering_.push_back(identity);
    }
    dirty = true;
    subtreeDirty = true;
    // Up to the first composite already marked: its own ancestors are marked too. (This record
    // may be no composite, whose marks no build clears, so its own mark says nothing.)
    for (auto p = parent.lock(); p && !p->subtreeDirty; p = p->parent.lock())
        p->subtreeDirty = true;
    if (target)
        target->invalidate();
}

std::shared_ptr<ViewRecord> acquireRecord(RenderPass& pass, Identity key) {
    return pass.runtime.acquire(pass, key);
}
unsigned passNumber(const RenderPass& pass) {
    return pass.number;
}
Identity effectKey(RenderPass& pass, Identity path) {
    auto n = pass.effectCounters[path]++;
    return path.child("@").child(n);
}
EffectSlot* findEffect(RenderPass& pass, Identity key) {
    return pass.runtime.findEffect(pass, key);
}
void storeEffect(RenderPass& pass, Identity key, std::shared_ptr<EffectSlot> slot) {
    pass.runtime.storeEffect(pass, key, std::move(slot));
}
void afterRender(RenderPass& pass, std::function<void()> action) {
    pass.after.push_back(std::move(action));
}
void buildView(const AnyView& view, const Scope& scope, std::vector<Element>& out) {
    if (view.node())
        view.node()->build(scope, out);
}
void requestPresentation(RenderPass& pass, Identity key, const EnvironmentValues& env,
                         PresentationRequest request) {
    auto pending = std::make_shared<const PendingRequest>(PendingRequest{key, env, std::move(request), false});
    if (pass.requests)
        pass.requests->push_back(*pending);
    if (pass.journal)
        pass.journal->push_back(JournalEntry(JournalEntry::Kind::presentation, key, std::move(pending)));
}
void addNavigationLink(RenderPass& pass, NavigationLevel::Link link) {
    auto shared = std::make_shared<const NavigationLevel::Link>(std::move(link));
    if (pass.navigation)
        pass.navigation->links.push_back(*shared);
    if (pass.journal)
        pass.journal->push_back(JournalEntry(JournalEntry::Kind::link, {}, std::move(shared)));
}
void beginStackLevels(RenderPass& pass) {
    if (pass.journal)
        pass.journal->push_back(JournalEntry(JournalEntry::Kind::stackBegin));
}
void endStackLevels(RenderPass& pass) {
    if (pass.journal)
        pass.journal->push_back(JournalEntry(JournalEntry::Kind::stackEnd));
}
void writeScreen(RenderPass& pass, const ScreenWrite& write, const Scope& scope) {
    if (pass.screen)
        write(*pass.screen, scope);
    if (pass.journal) {
        Scope kept = scope;
        kept.pass = nullptr;
        pass.journal->push_back(
            JournalEntry(JournalEntry::Kind::screen, {},
                         std::make_shared<const std::pair<ScreenWrite, Scope>>(write, kept)));
    }
}
void retainPart(RenderPass& pass, Identity part) {
    pass.retained.push_back(part);
    Runtime::note(pass, JournalEntry::Kind::retain, part);
}
CoverMark coverMark(const RenderPass& pass) {
    return {pass.effectOrder, pass.journal ? pass.journal->size() : 0};
}
void coverBetween(RenderPass& pass, CoverMark from, CoverMark to) {
    if (from.order < to.order)
        pass.covered.emplace_back(from.order, to.order);
    // A reuse of the enclosing build replays its journal: the marks say again what was covered.
    if (pass.journal && from.journalAt <= to.journalAt && to.journalAt <= pass.journal->size()) {
        auto& journal = *pass.journal;
        journal.insert(journal.begin() + static_cast<std::ptrdiff_t>(to.journalAt),
                       JournalEntry(JournalEntry::Kind::coverEnd));
        journal.insert(journal.begin() + static_cast<std::ptrdiff_t>(from.journalAt),
                       JournalEntry(JournalEntry::Kind::coverBegin));
    }
}
Identity enterBoundary(RenderPass& pass, Identity boundary) {
    if (boundary)
        pass.runtime.boundaryParents_[boundary] = pass.boundary;
    return std::exchange(pass.boundary, boundary);
}
EnvironmentValues keepEnvironment(RenderPass& pass, Identity key, const EnvironmentValues& input,
                                  EnvironmentValues output) {
    auto& memo = pass.runtime.environments_[key];
    // An output equal to the last one is kept also when the input changed (an environment set
    // anew above that this modifier sets again): what is built below sees the same environment
    // and is reused.
    if (memo.seen == 0 || !memo.output.equals(output))
        memo.output = std::move(output);
    memo.input = input;
    memo.seen = pass.number;
    Runtime::note(pass, JournalEntry::Kind::environment, key);
    if (!pass.journal)
        pass.topEnvironments.push_back(key);
    return memo.output;
}
EnvironmentValues keepEnvironmentOf(RenderPass& pass, Identity key, const EnvironmentValues& input,
                                    const ViewNode& maker,
                                    const std::function<EnvironmentValues(const EnvironmentValues&)>& make) {
    auto& memo = pass.runtime.environments_[key];
    const bool made = memo.seen != 0 && memo.input.sameAs(input) && memo.maker.lock().get() == &maker;
    auto kept = keepEnvironment(pass, key, input, made ? memo.output : make(input));
    memo.maker = maker.weak_from_this();
    return kept;
}
EnvironmentValues memoEnvironment(RenderPass& pass, Identity key, const EnvironmentValues& input,
                                  const std::function<EnvironmentValues(const EnvironmentValues&)>& make) {
    auto& memo = pass.runtime.environments_[key];
    if (memo.seen == 0 || !memo.input.sameAs(input)) {
        memo.input = input;
        memo.output = make(input);
    }
    memo.seen = pass.number;
    Runtime::note(pass, JournalEntry::Kind::environment, key);
    if (!pass.journal)
        pass.topEnvironments.push_back(key);
    return memo.output;
}

CompositeStep beginComposite(RenderPass& pass, const std::shared_ptr<ViewRecord>& record, const ViewNode& node,
                             const Scope& inner, SameViewFn same, const std::type_info& type,
                             std::vector<Element>& out) {
    ++pass.runtime.compositeBuilds_[std::type_index(type)];
    auto* cache = record->cache.get();
    const bool sameView = cache && !pass.everything && inner.env.sameAs(cache->env) &&
                          (cache->node.get() == &node || same(*cache->node, node));
    if (sameView && !record->subtreeDirty) {
        // The record's own entry in the enclosing journal stands for all of this.
        if (!cache->replayed.empty()) {
            auto* savedJournal = std::exchange(pass.journal, nullptr);
            pass.runtime.reuse(pass, record);
            pass.journal = savedJournal;
        }
        if (pass.preferences)
            for (const auto& e : cache->preferences.entries)
                pass.preferences->write(e.key, e.value);
        out.insert(out.end(), cache->output.begin(), cache->output.end());
        ++pass.reusedCount;
        return CompositeStep::reused;
    }
    ++pass.builtCount;
    auto fresh = std::make_shared<BuildCache>();
    // What the build hands up is gathered apart, so a later reuse can hand it up again.
    const bool replayBody = sameView && !record->dirty;
    // What the build reads is its own, not the enclosing composite's.
    auto reads = std::make_unique<BuildReads>();
    auto* reader = reads.get();
    pass.frames.push_back(RenderPass::Frame{std::exchange(pass.current, record), pass.journal, fresh, &type,
                                            std::exchange(pass.preferences, &fresh->preferences), std::move(reads),
                                            std::exchange(currentPropertyReader, reader), !replayBody});
    pass.journal = &fresh->journal;
    fresh->orderStart = pass.effectOrder;
    record->dirty = false;
    record->building = true;
    if (!replayBody)
        ++pass.runtime.bodyRuns_[std::type_index(type)];
    return replayBody ? CompositeStep::replayBody : CompositeStep::callBody;
}

void endComposite(RenderPass& pass, const std::shared_ptr<ViewRecord>& record, const ViewNode& node,
                  const Scope& inner, AnyView body, const std::vector<Element>& out, std::size_t first) {
    auto frame = std::move(pass.frames.back());
    pass.frames.pop_back();
    currentPropertyReader = frame.outerReader;
    record->building = false;
    applyReads(record, *frame.reads, pass.number, frame.bodyRuns);
    pass.current = std::move(frame.current);
    pass.journal = frame.journal;
    pass.preferences = frame.preferences;
    auto& cache = *frame.cache;
    if (pass.preferences)
        for (const auto& e : cache.preferences.entries)
            pass.preferences->write(e.key, e.value);
    cache.node = node.shared_from_this();
    cache.env = inner.env;
    cache.body = std::move(body);
    cache.output.assign(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    cache.effectSpan = pass.effectOrder - cache.orderStart;
    pass.runtime.ended(pass, *record, cache);
    pass.placed.push_back(frame.cache);
    record->cache = std::move(frame.cache);
    record->subtreeDirty = false;
}

std::string readablePath(const RenderPass& pass) {
    std::string path;
    for (const auto& frame : pass.frames) {
        if (!path.empty())
            path += " > ";
        int status = 0;
        char* name = abi::__cxa_demangle(frame.type->name(), nullptr, nullptr, &status);
        path += status == 0 && name ? name : frame.type->name();
        std::free(name);
    }
    return path.empty() ? "the root" : path;
}

const AnyView& lastBody(const ViewRecord& record) {
    return record.cache->body;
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
            if (!same->closing && req.content && !pending.replayed) {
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
                         const EnvironmentValues& env, bool closing, const Identity& path,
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
    const auto contentFrom = coverMark(pass);
    buildView(content, Scope{&pass, path, env}, layer.children);
    const auto contentTo = coverMark(pass);
    pass.requests = savedRequests;
    pass.navigation = savedNavigation;
    pass.screen = savedScreen;
    if (screen.title)
        layer.text = *screen.title;
    if (screen.colorScheme)
        layer.setAttribute("colorScheme", *screen.colorScheme == ColorScheme::dark ? "dark" : "light");
    std::size_t at = layers.size();
    layers.push_back(std::move(layer));

    reconcile(pass, layerKey, closing, requests);

    auto children = presentations_; // copy: building may add records
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a->isAlert() < b->isAlert(); });
    bool covered = false;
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
        // A full-screen cover hides its presenter, as a sheet or an alert does not.
        if (rec->kind == PresentationRequest::Kind::fullScreenCover && !rec->closing && !covered) {
            covered = true;
            coverBetween(pass, contentFrom, contentTo);
        }
        std::weak_ptr<PresentationRecord> weak = rec;
        // The same environment object while the presenter's is: the content can be reused.
        auto recEnv = memoEnvironment(pass, Identity("P" + std::to_string(rec->seq)).child("env"), rec->env,
                                      [weak](const EnvironmentValues& env) {
                                          return env.with<DismissKey>(DismissAction([weak] {
                                              if (auto r = weak.lock(); r && r->dismiss)
                                                  r->dismiss();
                                          }));
                                      });
        std::vector<Element> sub;
        buildLayer(pass, rec->layerId, rec->content, recEnv, closing || rec->closing,
                   Identity("P" + std::to_string(rec->seq)), sub, built);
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

void Runtime::forgetGone(RenderPass& pass, std::vector<std::shared_ptr<ViewRecord>>& forgotten) {
    std::vector<std::pair<std::shared_ptr<ViewRecord>, std::weak_ptr<ViewRecord>>> hidden;
    std::vector<Identity> environments = std::move(pass.leftOutEnvironments);
    environments.insert(environments.end(), topEnvironments_.begin(), topEnvironments_.end());
    topEnvironments_ = std::move(pass.topEnvironments);
    // The environments made in a part that goes out of sight are made again when it comes back.
    // So are its effects: they end while it is out of sight.
    auto environmentsIn = [&](auto& self, const ViewRecord& record) -> void {
        if (!record.cache)
            return;
        for (const auto& e : record.cache->journal) {
            if (e.kind == JournalEntry::Kind::record && e.record()->parent.lock().get() == &record)
                self(self, *e.record());
            else if (e.kind == JournalEntry::Kind::environment)
                environments.push_back(e.key);
            else if (e.kind == JournalEntry::Kind::effect)
                pass.mayHaveGone.emplace_back(e.key, &record);
        }
    };
    // `from`: the composite it was built in; one built elsewhere since is not this one's to forget.
    auto forget = [&](auto& self, const std::shared_ptr<ViewRecord>& record, const ViewRecord* from,
                      bool wasHidden) -> void {
        ++pass.visitedRecords;
        if (record->seen == pass.number)
            return;
        if (auto parent = record->parent.lock(); parent && parent.get() != from)
            return;
        auto it = records_.find(record->identity);
        if (it == records_.end() || it->second != record)
            return;
        if (isRetained(pass, record->boundary)) {
            if (!wasHidden)
                environmentsIn(environmentsIn, *record);
            hidden.emplace_back(record, record->parent);
            return;
        }
        forgotten.push_back(std::move(it->second));
        records_.erase(it);
        if (!record->cache)
            return;
        for (const auto& e : record->cache->journal) {
            if (e.kind == JournalEntry::Kind::record)
                self(self, e.sharedRecord(), record.get(), false);
            else if (e.kind == JournalEntry::Kind::environment)
                environments.push_back(e.key);
            else if (e.kind == JournalEntry::Kind::effect)
                pass.mayHaveGone.emplace_back(e.key, record.get());
        }
    };
    for (const auto& record : std::exchange(pass.leftOut, {})) {
        auto parent = record->parent.lock();
        forget(forget, record, parent.get(), false);
    }
    for (const auto& record : std::exchange(topRecords_, std::move(pass.topRecords)))
        forget(forget, record, nullptr, false);
    for (const auto& [record, parent] : std::exchange(hidden_, {})) {
        auto from = parent.lock();
        forget(forget, record, from.get(), true);
    }
    hidden_ = std::move(hidden);
    for (auto key : environments)
        if (auto it = environments_.find(key); it != environments_.end() && it->second.seen != pass.number)
            environments_.erase(it);
}

void Runtime::render(bool everything) {
    if (rendering_) {
        invalidate();
        return;
    }
    rendering_ = true;
    scheduled_ = false;
    RenderPass pass(*this, ++passNumber_);
    pass.everything = everything || !rendered_;
    std::vector<Element> layers;
    std::map<std::string, bool> built;
    auto rootEnv = env_;
    buildLayer(pass, "root", root_, rootEnv, false, Identity("r"), layers, built);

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
    handlers_.rebuild(tree_);
    rendered_ = true;
    ++renderCount_;

    lastReused_ = pass.reusedCount;
    lastBuilt_ = pass.builtCount;
    // Forget what was not built this time (tabs that are not selected keep their state).
    std::vector<std::shared_ptr<ViewRecord>> forgotten; // released once the maps are consistent
    forgetGone(pass, forgotten);
    lastVisited_ = pass.visitedRecords;
    // A record dirtied while this pass ran may have had its ancestors' marks cleared since.
    for (auto id : std::exchange(dirtiedWhileRendering_, {}))
        if (auto it = records_.find(id); it != records_.end() && it->second->dirty) {
            auto& record = *it->second;
            record.subtreeDirty = true;
            for (auto p = record.parent.lock(); p; p = p->parent.lock())
                p->subtreeDirty = true;
        }
    // An effect goes when the build that held it made it no more, or left the tree (or a tab
    // not shown); one not found again in a build of its composite is gone.
    for (auto key : std::exchange(topEffects_, std::move(pass.topEffects)))
        pass.mayHaveGone.emplace_back(key, nullptr);
    std::vector<std::pair<std::size_t, std::shared_ptr<EffectSlot>>> removed;
    for (const auto& [key, owner] : pass.mayHaveGone) {
        ++pass.visitedEffects;
        auto it = effects_.find(key);
        if (it != effects_.end() && it->second.seen != pass.number && it->second.owner == owner) {
            removed.emplace_back(it->second.order, std::move(it->second.slot));
            effects_.erase(it);
        }
    }
    placeUnmoved(pass);
    std::sort(removed.begin(), removed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // New effects, and those whose screen was covered or uncovered, are told so.
    std::vector<std::pair<std::size_t, std::shared_ptr<EffectSlot>>> coveredNow, uncovered;
    for (auto key : pass.touched) {
        ++pass.visitedEffects;
        auto it = effects_.find(key);
        if (it == effects_.end())
            continue;
        auto& entry = it->second;
        const bool covered = coveredAt(pass, entry.order);
        if (entry.told && entry.covered == covered)
            continue;
        entry.told = true;
        entry.covered = covered;
        if (entry.shows)
            (covered ? coveredNow : uncovered).emplace_back(entry.order, entry.slot);
    }
    lastVisitedEffects_ = pass.visitedEffects;
    for (auto* list : {&coveredNow, &uncovered})
        std::sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    rendering_ = false;

    auto keepAlive = shared_from_this();
    for (auto& [order, slot] : removed)
        slot->removed();
    // What goes out of sight goes before what comes back into it.
    for (auto& [order, slot] : coveredNow)
        static_cast<ShownSlot&>(*slot).shown(false);
    for (auto& [order, slot] : uncovered)
        static_cast<ShownSlot&>(*slot).shown(true);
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
    render(false);
    for (auto& r : removed)
        if (r->onDismiss && !r->isAlert())
            r->onDismiss();
}

} // namespace detail

ViewContext::~ViewContext() {
    // A body asks for the same state every time; one that asks for less or more has a bug that
    // hands state to the wrong slot sooner or later.
    const auto asked = static_cast<int>(next_);
    if (record_->slotCount >= 0 && record_->slotCount != asked)
        uiDebug("the body of " + detail::readablePath(pass_) + " asked for " + std::to_string(asked) + " state slots, " +
                std::to_string(record_->slotCount) + " the time before");
    record_->slotCount = asked;
    // A composite's build ends the observations it no longer needs once it has read all it
    // reads; a body run on its own (a style's) ends them here.
    if (!record_->building)
        detail::endUnusedObservations(*record_, detail::passNumber(pass_));
}

void ViewContext::keep(const ObservableObject& object) {
    observe(object, true);
}

void ViewContext::observe(const ObservableObject& object, bool kept) {
    const auto pass = detail::passNumber(pass_);
    auto& observation = detail::observation(record_, object, pass);
    observation.kept = observation.kept || kept;
    observation.observedPass = pass;
    // Until the build says what it read of it, every change counts.
    observation.reads->whole = observation.reads->properties.empty();
}

ViewHost::ViewHost(AnyView root, SchedulerPtr scheduler, EnvironmentValues environment)
    : runtime_(
          std::make_shared<detail::Runtime>(std::move(root), std::move(scheduler), std::move(environment))) {}

ViewHost::~ViewHost() {
    // State goes before the runtime: view models may still post to it while they end.
    runtime_->presentations_.clear();
    runtime_->effects_.clear();
    runtime_->hidden_.clear();
    runtime_->topRecords_.clear();
    runtime_->records_.clear();
}

const Element& ViewHost::tree() {
    if (!runtime_->rendered_)
        runtime_->render(true);
    return runtime_->tree_;
}
void ViewHost::render() {
    runtime_->render(true);
}
void ViewHost::update() {
    runtime_->render(false);
}
ViewHost::RenderStatistics ViewHost::lastRenderStatistics() const {
    return {runtime_->lastReused_, runtime_->lastBuilt_, runtime_->lastVisited_, runtime_->lastVisitedEffects_};
}
bool ViewHost::renderPending() const {
    return runtime_->scheduled_;
}
std::size_t ViewHost::renderCount() const {
    return runtime_->renderCount_;
}
std::size_t ViewHost::bodyRuns(const std::type_info& type) const {
    const auto it = runtime_->bodyRuns_.find(std::type_index(type));
    return it == runtime_->bodyRuns_.end() ? 0 : it->second;
}
std::size_t ViewHost::compositeBuilds(const std::type_info& type) const {
    const auto it = runtime_->compositeBuilds_.find(std::type_index(type));
    return it == runtime_->compositeBuilds_.end() ? 0 : it->second;
}
void ViewHost::setEnvironment(EnvironmentValues environment) {
    runtime_->env_ = std::move(environment);
    runtime_->invalidate();
}
void ViewHost::onRender(std::function<void(const Element&)> listener) {
    runtime_->listeners_.push_back(std::move(listener));
}
std::shared_ptr<ElementHandlers> ViewHost::handlers(std::string_view id) const {
    return runtime_->handlers_.find(id);
}
const Element* ViewHost::elementWithHandlers(std::string_view id) const {
    return runtime_->handlers_.findElement(id);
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
