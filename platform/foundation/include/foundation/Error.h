#pragma once
// `Error`: any error value, like the platform's error existential. Holds a copy of the
// concrete error and lets callers ask for it back by type.
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace hvk {

namespace detail {
template <class E>
concept HasDescription = requires(const E& e) {
    { e.description() } -> std::convertible_to<std::string>;
};
template <class E>
concept HasWhat = requires(const E& e) {
    { e.what() } -> std::convertible_to<std::string>;
};
} // namespace detail

class Error {
public:
    template <class E>
    requires(!std::same_as<std::decay_t<E>, Error>)
        Error(E error) // NOLINT: implicit, as any error converts to the existential
        : box_(std::make_shared<Box<std::decay_t<E>>>(std::move(error))) {}

    /// The concrete error when it is an `E`, else null.
    template <class E> const E* as() const noexcept {
        if (auto* box = dynamic_cast<const Box<E>*>(box_.get()))
            return &box->value;
        return nullptr;
    }
    template <class E> bool is() const noexcept { return as<E>() != nullptr; }

    const std::type_info& type() const noexcept { return box_->type(); }
    /// A text for debug output: the error's own `description()` or `what()`, else its type name.
    std::string description() const { return box_->description(); }

private:
    struct BoxBase {
        virtual ~BoxBase() = default;
        virtual const std::type_info& type() const noexcept = 0;
        virtual std::string description() const = 0;
    };
    template <class E> struct Box final : BoxBase {
        explicit Box(E e)
            : value(std::move(e)) {}
        const std::type_info& type() const noexcept override { return typeid(E); }
        std::string description() const override {
            if constexpr (detail::HasDescription<E>)
                return value.description();
            else if constexpr (detail::HasWhat<E>)
                return value.what();
            else
                return typeid(E).name();
        }
        E value;
    };
    std::shared_ptr<const BoxBase> box_;
};

} // namespace hvk
