#pragma once
// The entries that modules contribute to the global search, shortcuts, tabs and menu. Only the
// fields the app state needs so far; the full record (icons, contexts, JSON form) grows here.
#include "foundation/URL.h"

#include <optional>
#include <string>

namespace hvk {

struct SearchModel {
    struct Result {
        std::string title{};
        std::string summary{};
        std::optional<std::string> resultValue = std::nullopt;
        float confidence = 0;
        std::string provider{};
        URL url;
        std::string keywords{};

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
        };

        /// title + summary + resultValue + provider + url, without separators.
        std::string id() const {
            return title + summary + resultValue.value_or("") + provider + url.absoluteString();
        }
        friend bool operator==(const Result& a, const Result& b) { return a.id() == b.id(); }
    };
};

} // namespace hvk
