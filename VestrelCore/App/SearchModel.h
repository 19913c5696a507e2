#pragma once
// The entries that modules contribute to the global search, shortcuts, tabs, menu and to-dos.
// A result is identified by its `id` alone: equality and hashing ignore every other field.
#include "foundation/URL.h"
#include "reactive/Published.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

namespace json {
class Decoder;
class KeyedDecodingContainer;
class KeyedEncodingContainer;
} // namespace json

class SearchModel : public ObservableObject {
public:
    struct Result {
        /// The category of an entry.
        enum class ResultType { action, settings, overview, list, transactions, information, documents };
        static const std::array<ResultType, 7> allResultTypes;
        /// Exactly the seven raw values, case-sensitive.
        static std::optional<ResultType> resultType(std::string_view rawValue);
        static std::string_view rawValue(ResultType type);

        /// The two places of the global menu where an entry can appear.
        enum class GlobalMenuContext { item, drillDown };
        /// A place besides the search list where the entry is shown.
        struct Context {
            enum class Kind { shortcut, tab, globalMenu, todoItem, contovista };
            Kind kind = Kind::shortcut;
            /// Set only for `globalMenu`.
            std::optional<GlobalMenuContext> subContext = std::nullopt;

            static Context shortcut() { return {Kind::shortcut}; }
            static Context tab() { return {Kind::tab}; }
            static Context globalMenu(GlobalMenuContext place) { return {Kind::globalMenu, place}; }
            static Context todoItem() { return {Kind::todoItem}; }
            static Context contovista() { return {Kind::contovista}; }
            friend bool operator==(const Context&, const Context&) = default;

            /// An object with exactly one known member, named after the case.
            static Context decode(const json::Decoder& decoder);
            void encode(json::KeyedEncodingContainer& container) const;
        };

        std::string title{};
        std::string summary{};
        std::optional<std::string> icon = std::nullopt;
        std::optional<std::string> tabBarIcon = std::nullopt;
        std::optional<std::string> selectedIcon = std::nullopt;
        std::optional<std::string> shortcutIcon = std::nullopt;
        std::optional<URL> iconBaseUrl = std::nullopt;
        std::optional<std::string> resultValue = std::nullopt;
        std::optional<std::string> value = std::nullopt;
        float confidence = 0;
        std::string provider{};
        URL url;
        std::optional<std::int64_t> numUpdates = std::nullopt;
        std::optional<ResultType> type = std::nullopt;
        std::string keywords{};
        std::optional<bool> dismissible = std::nullopt;
        std::vector<Context> contexts{};

        /// The result as modules build it: each absent tab-bar, selected and shortcut icon takes
        /// `icon`, and `dismissible` is always set (false unless given).
        static Result make(Result fields);

        /// title + summary + resultValue + provider + url, without separators.
        std::string id() const;
        /// summary + icon + tabBarIcon + selectedIcon + resultValue + provider + url: the title
        /// (which carries a to-do's count) is left out.
        std::string updateKey() const;
        friend bool operator==(const Result& a, const Result& b) { return a.id() == b.id(); }

        /// Absent values are left out when written; a read result keeps its icons as read.
        static Result decode(json::KeyedDecodingContainer& container);
        void encode(json::KeyedEncodingContainer& container) const;
    };

    Published<std::vector<Result>> results{this, {}};
};

} // namespace hvk

template <> struct std::hash<hvk::SearchModel::Result> {
    std::size_t operator()(const hvk::SearchModel::Result& result) const noexcept {
        return std::hash<std::string>{}(result.id());
    }
};
template <> struct std::hash<hvk::SearchModel::Result::Context> {
    std::size_t operator()(const hvk::SearchModel::Result::Context& context) const noexcept {
        auto sub = context.subContext ? static_cast<std::size_t>(*context.subContext) + 1 : 0;
        return static_cast<std::size_t>(context.kind) * 3 + sub;
    }
};
