#pragma once
// Applying a transformation, or showing a view, depending on a condition or an optional value,
// while the expression stays one view:
//
//     if_(row, isSelected, [](AnyView v) { return v.background(ColorAssets::backgroundElement()); })
//     ifLet(title, subtitle, [](AnyView v, const std::string& s) { return VStack({v, Text(s)}); })
//     VStack({header, visible(Text(hint), showsHint), footer})
//
// A condition (or optional value) is either a value or a callable that yields one. A callable is
// evaluated once each time the result is built, not when the expression is written, so a view
// whose body is replayed still decides afresh. The transformed case is always the first branch
// and the other case the second; each branch keeps its own identity, so a change of the
// condition swaps one view for the other instead of updating it in place.
#include "ui/View.h"
#include "ui/Views.h"

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace hvk {

namespace detail {

/// Builds its content only when it is built itself.
struct DeferredView {
    std::function<AnyView()> make;
    AnyView body() const { return make(); }
};

template <class C> constexpr bool isDeferred = std::is_invocable_v<const C&>;

template <class C> decltype(auto) evaluateCondition(const C& condition) {
    if constexpr (isDeferred<C>)
        return condition();
    else
        return (condition);
}

/// The two-branch conditional view: `first` is built only when `takeFirst`, else `second`.
template <class First, class Second> AnyView branches(bool takeFirst, First&& first, Second&& second) {
    if (takeFirst)
        return If(true, AnyView(std::forward<First>(first)()), AnyView());
    return If(false, AnyView(), AnyView(std::forward<Second>(second)()));
}

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

} // namespace detail

/// The transformed view when `condition` holds, else the view unchanged.
template <class Condition, class Transform> AnyView if_(const AnyView& view, Condition condition, Transform transform) {
    if constexpr (detail::isDeferred<Condition>) {
        return AnyView(detail::DeferredView{[view, condition, transform] {
            return if_(view, static_cast<bool>(condition()), transform);
        }});
    } else {
        return detail::branches(
            static_cast<bool>(condition), [&] { return transform(view); }, [&] { return view; });
    }
}

/// `whenTrue(view)` when `condition` holds, else `whenFalse(view)`; never both.
template <class Condition, class TrueTransform, class FalseTransform>
AnyView ifElse(const AnyView& view, Condition condition, TrueTransform whenTrue, FalseTransform whenFalse) {
    if constexpr (detail::isDeferred<Condition>) {
        return AnyView(detail::DeferredView{[view, condition, whenTrue, whenFalse] {
            return ifElse(view, static_cast<bool>(condition()), whenTrue, whenFalse);
        }});
    } else {
        return detail::branches(
            static_cast<bool>(condition), [&] { return whenTrue(view); }, [&] { return whenFalse(view); });
    }
}

/// `transform(view, value)` when the optional value is present, else the view unchanged.
template <class Value, class Transform> AnyView ifLet(const AnyView& view, Value value, Transform transform) {
    if constexpr (detail::IsOptional<Value>::value) {
        return detail::branches(
            value.has_value(), [&] { return transform(view, *value); }, [&] { return view; });
    } else {
        static_assert(detail::isDeferred<Value>, "ifLet takes an optional or a callable that yields one");
        return AnyView(detail::DeferredView{[view, value, transform] { return ifLet(view, value(), transform); }});
    }
}

/// `transform(view, value)` when the optional value is present, else `alternative(view)`.
template <class Value, class Transform, class Alternative>
AnyView ifLetElse(const AnyView& view, Value value, Transform transform, Alternative alternative) {
    if constexpr (detail::IsOptional<Value>::value) {
        return detail::branches(
            value.has_value(), [&] { return transform(view, *value); }, [&] { return alternative(view); });
    } else {
        static_assert(detail::isDeferred<Value>, "ifLetElse takes an optional or a callable that yields one");
        return AnyView(detail::DeferredView{
            [view, value, transform, alternative] { return ifLetElse(view, value(), transform, alternative); }});
    }
}

/// The view when `flag` is true; nothing, taking no space, when it is false.
inline std::optional<AnyView> visible(const AnyView& view, bool flag) {
    if (!flag)
        return std::nullopt;
    return view;
}

/// Nothing, taking no space, when `flag` is true; the view when it is false. Unlike the
/// `hidden` modifier of a view, which keeps the view's place.
inline std::optional<AnyView> hidden(const AnyView& view, bool flag) {
    return visible(view, !flag);
}

} // namespace hvk
