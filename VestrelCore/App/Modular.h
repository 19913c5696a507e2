#pragma once
// Feature modules and their answers to routes. A module is a type with static functions:
//
//     struct AccountsModule {
//         static std::optional<ModularResponse> response(const URL& url, const std::any& data);
//         static bool canHandle(const URL& url, const std::any& data);
//         static void registerDependencies();
//         static void prepareForSearch();
//     };
//     AppCore::shared().register_<AccountsModule>();
//
// The registry keeps one `Modular` entry (function pointers) per module type. A module that also
// has `static SearchPublisher search(text, context)` takes part in the federated search; one with
// work of its own in the background has `static void endWork()`, which the app calls as it exits.
#include "VestrelCore/App/Searchable.h"
#include "foundation/URL.h"
#include "ui/View.h"

#include <any>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>

namespace hvk {

/// The answer to a route. Route data is "any value"; an empty `std::any` is no data.
class ModularResponse {
public:
    /// A screen to show.
    struct view {
        AnyView content;
    };
    /// Resolve this other route, with this data, instead.
    struct redirect {
        URL url;
        std::any data;
    };
    /// A value for the requester, as a rule a publisher; the requester knows its type.
    struct data {
        std::any value;
    };
    /// The module performed the route as an action; nothing is to be shown.
    struct confirm {};
    using Case = std::variant<view, redirect, data, confirm>;

    ModularResponse(view value) // NOLINT: a case is a response
        : case_(std::move(value)) {}
    ModularResponse(redirect value) // NOLINT
        : case_(std::move(value)) {}
    ModularResponse(data value) // NOLINT
        : case_(std::move(value)) {}
    ModularResponse(confirm value) // NOLINT
        : case_(value) {}

    /// The `view` case from anything that makes a view (a closure or a view value).
    template <class F> static ModularResponse makeView(F&& make) {
        if constexpr (std::is_invocable_v<F&>)
            return view{AnyView(make())};
        else
            return view{AnyView(std::forward<F>(make))};
    }
    /// The `data` case with `value` as its payload.
    template <class T> static ModularResponse makeData(T value) { return data{std::any(std::move(value))}; }

    const Case& value() const noexcept { return case_; }
    template <class C> bool is() const noexcept { return std::holds_alternative<C>(case_); }
    template <class C> const C* as() const noexcept { return std::get_if<C>(&case_); }

    /// The payload of a `data` answer when it holds a T; none for any other answer or type.
    template <class T> std::optional<T> dataAs() const {
        if (auto* answer = as<data>())
            if (auto* payload = std::any_cast<T>(&answer->value))
                return *payload;
        return std::nullopt;
    }

private:
    Case case_;
};

/// What a module type offers: the four static requirements.
template <class M>
concept ModularType = requires(const URL& url, const std::any& data) {
    { M::response(url, data) } -> std::convertible_to<std::optional<ModularResponse>>;
    { M::canHandle(url, data) } -> std::convertible_to<bool>;
};

/// One entry of the module registry.
struct Modular {
    using ResponseFunction = std::optional<ModularResponse> (*)(const URL& url, const std::any& data);
    using CanHandleFunction = bool (*)(const URL& url, const std::any& data);
    using Action = void (*)();
    using SearchFunction = SearchPublisher (*)(std::string_view text,
                                               const std::optional<SearchModel::Result::Context>& context);

    std::type_index type = typeid(void);
    ResponseFunction response = nullptr;
    CanHandleFunction canHandle = nullptr;
    Action registerDependencies = nullptr;
    Action prepareForSearch = nullptr;
    /// Ends the module's background work as the app exits, while everything it uses is still
    /// there: none of it runs afterwards. Empty for a module without any.
    Action endWork = nullptr;
    /// Null for a module that does not take part in the search.
    SearchFunction search = nullptr;

    /// The entry of module type M. A module without `registerDependencies`, `prepareForSearch` or
    /// `endWork` gets an empty one; `search` is set when M is searchable.
    template <ModularType M> static Modular of() {
        Modular entry;
        entry.type = typeid(M);
        entry.response = [](const URL& url, const std::any& data) -> std::optional<ModularResponse> {
            return M::response(url, data);
        };
        entry.canHandle = [](const URL& url, const std::any& data) -> bool {
            return M::canHandle(url, data);
        };
        if constexpr (requires { M::registerDependencies(); })
            entry.registerDependencies = [] { M::registerDependencies(); };
        else
            entry.registerDependencies = [] {};
        if constexpr (requires { M::prepareForSearch(); })
            entry.prepareForSearch = [] { M::prepareForSearch(); };
        else
            entry.prepareForSearch = [] {};
        if constexpr (requires { M::endWork(); })
            entry.endWork = [] { M::endWork(); };
        else
            entry.endWork = [] {};
        if constexpr (SearchableType<M>)
            entry.search = [](std::string_view text,
                              const std::optional<SearchModel::Result::Context>& context) -> SearchPublisher {
                return M::search(text, context);
            };
        return entry;
    }
};

} // namespace hvk
