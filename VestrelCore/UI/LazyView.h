#pragma once
// A view that builds its content only when its body is built, never when it is made: the
// destinations of navigation links are made only when the link is followed.
//
//     NavigationLink(row, [account] { return AnyView(LazyView([account] { return AccountDetails(account); })); })
#include "ui/View.h"

#include <functional>
#include <utility>

namespace hvk {

template <class Content> struct LazyView {
    std::function<Content()> build;

    template <class F>
    requires std::is_invocable_r_v<Content, F&>
    explicit LazyView(F make)
        : build(std::move(make)) {}

    AnyView body() const { return AnyView(build()); }
};

template <class F> LazyView(F) -> LazyView<std::invoke_result_t<F&>>;

} // namespace hvk
