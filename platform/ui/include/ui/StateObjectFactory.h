#pragma once
// How a view makes its view model: `cx.stateObject(makeViewModel)` calls it once, when the view
// first takes its place, and never again for that identity. A later description with another
// factory therefore shows exactly what the first one did, so factories compare equal: a view
// whose other members compare equal too (`bool operator==(const V&) const = default;`) is kept
// whole when its parent builds again, instead of running its body (and its list) once more.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace hvk {

template <class T> class StateObjectFactory {
public:
    using Make = std::function<std::shared_ptr<T>()>;

    StateObjectFactory() = default;
    StateObjectFactory(std::nullptr_t) {} // NOLINT: as a std::function, no factory yet
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, StateObjectFactory> && std::is_constructible_v<Make, F>)
    StateObjectFactory(F&& make) // NOLINT: any callable that makes the model
        : make_(std::forward<F>(make)) {}

    std::shared_ptr<T> operator()() const { return make_(); }
    explicit operator bool() const noexcept { return static_cast<bool>(make_); }

    friend bool operator==(const StateObjectFactory&, const StateObjectFactory&) noexcept { return true; }

private:
    Make make_;
};

} // namespace hvk
