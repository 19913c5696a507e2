/*
 * Looks services up, makes them and keeps them as long as their scope asks. A resolution enters at
 * resolveAny, which takes the lock, runs a pending hook, follows parents and aliases to an entry,
 * gets the object from instance and casts it to the wanted type; instance calls make when it has
 * nothing to reuse. Factories may resolve again on the same thread, so the depth count, the graph
 * list and the construction stack describe one nested chain at a time.
 */
#include "di/Container.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace hvk {

using di_detail::AnyPtr;
using di_detail::Entry;
using di_detail::Key;

namespace {

// Aliases may point at aliases; a longer chain than this is a loop.
constexpr int maxAliasHops = 16;

ResolutionError errorFor(const Key& key, std::string reason = {}) {
    return ResolutionError(demangledName(key.type.name()), key.name, std::move(reason));
}

void stopProcess(const ResolutionError& error) {
    std::fprintf(stderr, "hvk: fatal error: %s\n", error.what());
    std::fflush(stderr);
    std::abort();
}

} // namespace

// The nearest registry wins, so a child's slot hides its parent's under the same key. No lock is
// taken here, and the pointer leads into the map: the caller must hold the container's mutex while
// using it.
std::pair<const di_detail::Slot*, Registry*> Registry::find(const Key& key) {
    for (Registry* registry = this; registry; registry = registry->parent_) {
        if (auto it = registry->slots_.find(key); it != registry->slots_.end())
            return {&it->second, registry};
    }
    return {nullptr, nullptr};
}

void Registry::put(Key key, di_detail::Slot slot) {
    // Declared before the lock, so it is destroyed after this function has released it.
    di_detail::Slot replaced;
    std::lock_guard lock(container_.mutex_);
    auto& place = slots_[std::move(key)];
    replaced = std::move(place); // the old registration's instance dies after the map is consistent
    place = std::move(slot);
}

// Counts nested resolutions; the instances of graph scope live until the outermost one ends.
struct Container::Depth {
    explicit Depth(Container& container)
        : container_(container) {
        ++container_.depth_;
    }
    // If A's factory resolves B, the depth goes 1, 2, 1, 0, and the graph is dropped only at 0.
    // resolveAny creates this object after its lock, so it ends while the mutex is still held.
    ~Depth() {
        if (--container_.depth_ > 0)
            return;
        auto ended = std::move(container_.graph_); // destroyed after the member is empty again
        container_.graph_.clear();
    }
    Container& container_;
};

Container::Container()
    : fatalHandler_(stopProcess) {
    registries_.push_back(std::unique_ptr<Registry>(new Registry(*this, nullptr)));
    root_ = registries_.front().get();
}

Container::~Container() = default;

Container& Container::shared() {
    // Never destroyed: services kept for the process may still be used while statics go away.
    static Container* const container = new Container();
    return *container;
}

Registry& Container::root() {
    std::lock_guard lock(mutex_);
    return *root_;
}

void Container::setRoot(Registry& registry) {
    std::lock_guard lock(mutex_);
    root_ = &registry;
}

Registry& Container::makeChildRegistry(Registry& parent) {
    std::lock_guard lock(mutex_);
    registries_.push_back(std::unique_ptr<Registry>(new Registry(*this, &parent)));
    return *registries_.back();
}

void Container::setRegistrationHook(RegistrationHook hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
    // Set again here so that a hook installed after an earlier one has run gets its turn too.
    registrationNeeded_ = true;
}

void Container::setFatalHandler(FatalHandler handler) {
    std::lock_guard lock(mutex_);
    // An empty handler brings back the default, so fail has something to call.
    fatalHandler_ = handler ? std::move(handler) : FatalHandler(stopProcess);
}

void Container::resetCachedScope() {
    // Declared before the lock, so the collected instances are released only after this function
    // has let go of it.
    std::vector<AnyPtr> dropped;
    std::lock_guard lock(mutex_);
    for (auto& registry : registries_) {
        for (auto& [key, slot] : registry->slots_) {
            // Alias slots keep no instance and are passed over. Moving kept out leaves it null,
            // which makes instance build a new one next time.
            if (auto* entry = std::get_if<std::shared_ptr<Entry>>(&slot);
                entry && (*entry)->scope == Scope::cached)
                dropped.push_back(std::move((*entry)->kept));
        }
    }
}

void Container::fail(const ResolutionError& error) {
    // A copy, so a handler that calls setFatalHandler does not replace the function it is running
    // in.
    FatalHandler handler;
    {
        std::lock_guard lock(mutex_);
        handler = fatalHandler_;
    }
    handler(error);
    throw error;
}

AnyPtr Container::resolveAny(Registry* start, const Key& key, std::optional<ResolutionError>& error) {
    std::lock_guard lock(mutex_);
    if (registrationNeeded_ && hook_) {
        // Cleared first: the hook's own factories may resolve, and must not run it again.
        registrationNeeded_ = false;
        auto hook = std::move(hook_);
        hook_ = nullptr;
        hook(*this);
    }
    // Starts after the hook, so resolutions made by the hook are not counted as nested in this
    // one.
    Depth depth(*this);

    Registry* from = start ? start : root_;
    Key wanted = key;
    std::optional<di_detail::Alias> via; // the alias that `key` itself names, if any
    for (int hop = 0;; ++hop) {
        auto [slot, owner] = from->find(wanted);
        if (!slot) {
            error =
                via ? errorFor(key, "nothing is registered as '" + demangledName(wanted.type.name()) + "'")
                    : errorFor(key);
            return nullptr;
        }
        if (const auto* alias = std::get_if<di_detail::Alias>(slot)) {
            // Hops count from 0, so 16 aliases are followed and a seventeenth is refused.
            if (hop == maxAliasHops) {
                error = errorFor(key, "its registrations refer to each other in a loop");
                return nullptr;
            }
            if (!via)
                via = *alias;
            wanted = alias->primary;
            from = owner; // the primary registration is looked up where the alias was declared
            continue;
        }
        // A copy: a factory may replace the registration while it runs.
        std::shared_ptr<Entry> entry = std::get<std::shared_ptr<Entry>>(*slot);
        AnyPtr made = instance(entry, key, error);
        if (!made)
            return nullptr;

        // made is an erased pointer to the concrete type. It must pass through a caster before it
        // is used as key's type, since a base class may lie at another address within the object.
        if (auto caster = entry->casters.find(key.type); caster != entry->casters.end())
            return caster->second(made);
        // The primary was registered again with the same concrete type but without declaring this
        // alias; the alias's own caster still fits.
        if (via && via->fromConcrete && entry->concrete == via->concrete)
            return via->fromConcrete(made);
        // A different concrete type is cast in two steps, first to the primary type and then to
        // the wanted one. The second may be a dynamic cast that gives null, which ends in the
        // error below.
        if (via && via->fromPrimary) {
            if (auto primary = entry->casters.find(via->primary.type); primary != entry->casters.end()) {
                if (AnyPtr cast = via->fromPrimary(primary->second(made)))
                    return cast;
            }
        }
        error = errorFor(key, "the registration found makes a '" + demangledName(entry->concrete.name()) +
                                  "', which is not one");
        return nullptr;
    }
}

AnyPtr Container::instance(const std::shared_ptr<Entry>& entry, const Key& key,
                           std::optional<ResolutionError>& error) {
    switch (entry->scope) {
    case Scope::application:
    case Scope::cached:
        // A failed make leaves kept null, so the next resolution tries again.
        if (!entry->kept)
            entry->kept = make(entry, key, error);
        return entry->kept;
    case Scope::shared: {
        if (AnyPtr alive = entry->held.lock())
            return alive;
        AnyPtr made = make(entry, key, error);
        // Only a weak reference stays here; once the last outside holder is gone, lock gives null
        // and a new instance is made.
        entry->held = made;
        return made;
    }
    case Scope::graph: {
        // Compared by entry and not by key, so two types served by one registration get the same
        // object within a graph.
        auto known =
            std::find_if(graph_.begin(), graph_.end(), [&](auto& item) { return item.first == entry; });
        if (known != graph_.end())
            return known->second;
        AnyPtr made = make(entry, key, error);
        if (made)
            graph_.emplace_back(entry, made);
        return made;
    }
    case Scope::unique:
        return make(entry, key, error);
    }
    return nullptr;
}

AnyPtr Container::make(const std::shared_ptr<Entry>& entry, const Key& key,
                       std::optional<ResolutionError>& error) {
    if (std::find(underConstruction_.begin(), underConstruction_.end(), entry.get()) !=
        underConstruction_.end()) {
        // Without this the factory would recurse until the stack overflows.
        error = errorFor(key, "its factory needs itself");
        return nullptr;
    }
    underConstruction_.push_back(entry.get());
    // Pops even when the factory throws; otherwise the entry would seem to be under construction
    // from then on.
    struct Pop {
        std::vector<const Entry*>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{underConstruction_};

    AnyPtr made = entry->factory(*this);
    if (!made)
        error = errorFor(key, "its factory made nothing");
    return made;
}

} // namespace hvk
