#pragma once
// `Binding<T>`: read and write access to a value that someone else owns (a view's state, a
// view model's property). Derived bindings transform the value on the way in and out.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace hvk {

template <class T> class Binding {
public:
    Binding() = default;
    Binding(std::function<T()> get, std::function<void(T)> set)
        : get_(std::move(get))
        , set_(std::move(set)) {}

    /// A binding that always reads `value` and ignores writes (previews, read-only uses).
    static Binding constant(T value) {
        return Binding([value] { return value; }, [](T) {});
    }
    /// A binding over its own storage, for tests and previews.
    static Binding variable(T initial) {
        auto box = std::make_shared<T>(std::move(initial));
        return Binding([box] { return *box; }, [box](T v) { *box = std::move(v); });
    }

    T get() const { return get_ ? get_() : T{}; }
    void set(T value) const {
        if (set_)
            set_(std::move(value));
    }
    T operator()() const { return get(); }
    explicit operator bool() const noexcept { return static_cast<bool>(get_); }

    /// A binding of another type: `to` converts what this one holds, `from` converts back.
    template <class To, class From, class U = std::decay_t<std::invoke_result_t<To&, const T&>>>
    Binding<U> map(To to, From from) const {
        auto self = *this;
        return Binding<U>([self, to] { return to(self.get()); },
                          [self, from](U value) { self.set(from(std::move(value))); });
    }
    /// The same value, with `transform` applied to everything written.
    template <class Fn> Binding onSet(Fn transform) const {
        auto self = *this;
        return Binding(get_, [self, transform](T value) { self.set(transform(std::move(value))); });
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
};

/// True while the optional holds a value; writing false clears it, writing true does nothing.
template <class T> Binding<bool> isPresent(Binding<std::optional<T>> binding) {
    return Binding<bool>([binding] { return binding.get().has_value(); },
                         [binding](bool present) {
                             if (!present)
                                 binding.set(std::nullopt);
                         });
}

/// True while the binding holds `value`; writing true stores it, writing false does nothing.
template <class T> Binding<bool> isEqual(Binding<T> binding, T value) {
    return Binding<bool>([binding, value] { return binding.get() == value; },
                         [binding, value](bool equal) {
                             if (equal)
                                 binding.set(value);
                         });
}

} // namespace hvk
