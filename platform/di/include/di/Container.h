#pragma once
// The dependency container: services registered by type (and optional name) with a factory and a
// lifetime, resolved on first use through the root registry. One recursive lock serialises
// registration and resolution; factories run under it and may resolve other services.
#include "di/ResolutionError.h"
#include "di/TypeName.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace hvk {

/// How long a resolved instance is kept.
enum class Scope {
    application, ///< one instance for the life of the process
    cached,      ///< one instance until `Container::resetCachedScope()`
    graph,       ///< a new instance per top-level resolution, shared by its nested resolutions (default)
    shared,      ///< the same instance while anybody holds it (kept weakly)
    unique,      ///< a new instance every time
};

using ServiceName = std::optional<std::string_view>;

class Container;
class Registry;

namespace di_detail {

using AnyPtr = std::shared_ptr<void>;
/// Turns a pointer to one type (erased) into a pointer to another (erased); null when it cannot.
using Caster = AnyPtr (*)(const AnyPtr&);

template <class From, class To> AnyPtr upcast(const AnyPtr& p) {
    std::shared_ptr<To> to = std::static_pointer_cast<From>(p);
    return to;
}
template <class From, class To> AnyPtr crossCast(const AnyPtr& p) {
    return std::dynamic_pointer_cast<To>(std::static_pointer_cast<From>(p));
}
template <class From, class To> constexpr Caster casterBetween() {
    if constexpr (std::is_convertible_v<From*, To*>)
        return &upcast<From, To>;
    else if constexpr (std::is_polymorphic_v<From> && std::is_polymorphic_v<To>)
        return &crossCast<From, To>;
    else
        return nullptr;
}

struct Key {
    std::type_index type;
    std::optional<std::string> name;
    friend bool operator<(const Key& a, const Key& b) {
        if (a.type != b.type)
            return a.type < b.type;
        return a.name < b.name;
    }
    friend bool operator==(const Key&, const Key&) = default;
};

template <class T> Key keyOf(ServiceName name) {
    return Key{typeid(T), name ? std::optional<std::string>(std::string(*name)) : std::nullopt};
}

/// One registration: the factory, its lifetime, the types it serves and the instance it keeps.
struct Entry {
    Key key;
    std::type_index concrete;
    std::function<AnyPtr(Container&)> factory;
    Scope scope = Scope::graph;
    std::map<std::type_index, Caster> casters; // from the concrete type to each type it serves
    AnyPtr kept;                               // application and cached
    std::weak_ptr<void> held;                  // shared
};

/// A type declared through `implements`: resolved through the registration under `primary`.
struct Alias {
    Key primary;
    std::type_index concrete; // the concrete type of the declaring registration
    Caster fromConcrete;      // valid while the primary registration makes that concrete type
    Caster fromPrimary;       // for a newer primary registration that did not declare this type
};

using Slot = std::variant<std::shared_ptr<Entry>, Alias>;

template <class F> decltype(auto) invokeFactory(F& factory, Container& container) {
    if constexpr (std::is_invocable_v<F&, Container&>)
        return factory(container);
    else
        return factory();
}

template <class R> struct Product {
    using type = R;
    static std::shared_ptr<R> share(R&& value) { return std::make_shared<R>(std::move(value)); }
};
template <class C> struct Product<std::shared_ptr<C>> {
    using type = C;
    static std::shared_ptr<C> share(std::shared_ptr<C>&& value) { return std::move(value); }
};

template <class F>
using ProductOf = std::decay_t<decltype(invokeFactory(std::declval<F&>(), std::declval<Container&>()))>;

} // namespace di_detail

/// The handle a registration returns: set its lifetime and the further types it serves.
template <class T, class C> class Registration {
public:
    Registration(Registry& registry, std::shared_ptr<di_detail::Entry> entry)
        : registry_(registry)
        , entry_(std::move(entry)) {}

    Registration& scope(Scope scope);
    /// The same registration also resolves as `I` (under `name`); cached instances are shared.
    template <class I> Registration& implements(ServiceName name = std::nullopt);

private:
    Registry& registry_;
    std::shared_ptr<di_detail::Entry> entry_;
};

/// A set of registrations. A lookup that finds nothing here continues in the parent.
class Registry {
public:
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    /// Registers `T` (under `name`). The factory takes `Container&` or nothing and returns a
    /// `std::shared_ptr` to something that is a `T`, or a value that is copied into one.
    /// A newer registration under the same type and name replaces the older one.
    template <class T, class F> auto register_(F factory, ServiceName name = std::nullopt);

    /// Resolves starting in this registry (then its parents).
    template <class T> std::shared_ptr<T> resolve(ServiceName name = std::nullopt);
    template <class T> std::shared_ptr<T> optional(ServiceName name = std::nullopt);

    Registry* parent() const noexcept { return parent_; }

private:
    friend class Container;
    template <class T, class C> friend class Registration;

    Registry(Container& container, Registry* parent)
        : container_(container)
        , parent_(parent) {}
    /// The slot under `key` here or in a parent, and the registry that holds it.
    std::pair<const di_detail::Slot*, Registry*> find(const di_detail::Key& key);
    void put(di_detail::Key key, di_detail::Slot slot);

    Container& container_;
    Registry* parent_;
    std::map<di_detail::Key, di_detail::Slot> slots_;
};

class Container {
public:
    using RegistrationHook = std::function<void(Container&)>;
    using FatalHandler = std::function<void(const ResolutionError&)>;

    Container();
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    /// The process-wide container.
    static Container& shared();

    /// The registry that `register_` fills.
    Registry& main() noexcept { return *registries_.front(); }
    /// The registry through which resolutions go (`main()` until switched).
    Registry& root();
    void setRoot(Registry& registry);
    /// A new registry, owned by this container, whose lookups fall back to `parent`.
    Registry& makeChildRegistry(Registry& parent);

    template <class T, class F> auto register_(F factory, ServiceName name = std::nullopt) {
        return main().register_<T>(std::move(factory), name);
    }

    /// The service `T` (under `name`). When no registry can produce it the fatal handler runs;
    /// the default one stops the process, and if a replaced handler returns, the error is thrown.
    template <class T> std::shared_ptr<T> resolve(ServiceName name = std::nullopt) {
        return resolveFrom<T>(nullptr, name);
    }
    /// The service `T`, or null when no registry can produce it.
    template <class T> std::shared_ptr<T> optional(ServiceName name = std::nullopt) {
        return optionalFrom<T>(nullptr, name);
    }

    /// Called once, under the lock, at the next resolution (normally the first of the process),
    /// before that resolution's lookup.
    void setRegistrationHook(RegistrationHook hook);
    void setFatalHandler(FatalHandler handler);
    /// Drops every instance of cached scope; the next resolution makes a new one.
    void resetCachedScope();

    /// Holds the container's lock, for several registrations that must appear together.
    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(mutex_); }

private:
    friend class Registry;
    template <class T, class C> friend class Registration;
    struct Depth;

    template <class T> std::shared_ptr<T> resolveFrom(Registry* start, ServiceName name) {
        std::optional<ResolutionError> error;
        auto found = resolveAny(start, di_detail::keyOf<T>(name), error);
        if (!found)
            fail(*error);
        return std::static_pointer_cast<T>(found);
    }
    template <class T> std::shared_ptr<T> optionalFrom(Registry* start, ServiceName name) {
        std::optional<ResolutionError> error;
        return std::static_pointer_cast<T>(resolveAny(start, di_detail::keyOf<T>(name), error));
    }

    /// A pointer to the `key.type` part of the instance; null with `error` set when there is none.
    di_detail::AnyPtr resolveAny(Registry* start, const di_detail::Key& key,
                                 std::optional<ResolutionError>& error);
    di_detail::AnyPtr instance(const std::shared_ptr<di_detail::Entry>& entry, const di_detail::Key& key,
                               std::optional<ResolutionError>& error);
    di_detail::AnyPtr make(const std::shared_ptr<di_detail::Entry>& entry, const di_detail::Key& key,
                           std::optional<ResolutionError>& error);
    [[noreturn]] void fail(const ResolutionError& error);

    std::recursive_mutex mutex_;
    std::vector<std::unique_ptr<Registry>> registries_;
    Registry* root_;
    RegistrationHook hook_;
    bool registrationNeeded_ = true;
    FatalHandler fatalHandler_;
    int depth_ = 0;
    std::vector<std::pair<std::shared_ptr<di_detail::Entry>, di_detail::AnyPtr>> graph_;
    std::vector<const di_detail::Entry*> underConstruction_;
};

template <class T, class F> auto Registry::register_(F factory, ServiceName name) {
    using Made = di_detail::ProductOf<F>;
    using C = typename di_detail::Product<Made>::type;
    static_assert(std::is_convertible_v<C*, T*>, "the factory must make something that is a T");

    auto entry = std::make_shared<di_detail::Entry>(di_detail::Entry{
        di_detail::keyOf<T>(name),
        typeid(C),
        [factory = std::move(factory)](Container& container) mutable -> di_detail::AnyPtr {
            return di_detail::Product<Made>::share(di_detail::invokeFactory(factory, container));
        },
        Scope::graph,
        {{std::type_index(typeid(T)), &di_detail::upcast<C, T>}},
        nullptr,
        {},
    });
    put(entry->key, entry);
    return Registration<T, C>(*this, std::move(entry));
}

template <class T> std::shared_ptr<T> Registry::resolve(ServiceName name) {
    return container_.resolveFrom<T>(this, name);
}

template <class T> std::shared_ptr<T> Registry::optional(ServiceName name) {
    return container_.optionalFrom<T>(this, name);
}

template <class T, class C> Registration<T, C>& Registration<T, C>::scope(Scope scope) {
    std::lock_guard lock(registry_.container_.mutex_);
    entry_->scope = scope;
    return *this;
}

template <class T, class C>
template <class I>
Registration<T, C>& Registration<T, C>::implements(ServiceName name) {
    static_assert(std::is_convertible_v<C*, I*>, "a registration can only serve types its product is");
    auto key = di_detail::keyOf<I>(name);
    std::lock_guard lock(registry_.container_.mutex_);
    entry_->casters[key.type] = &di_detail::upcast<C, I>;
    if (key == entry_->key)
        return *this;
    registry_.put(std::move(key), di_detail::Alias{entry_->key, typeid(C), &di_detail::upcast<C, I>,
                                                   di_detail::casterBetween<T, I>()});
    return *this;
}

} // namespace hvk
