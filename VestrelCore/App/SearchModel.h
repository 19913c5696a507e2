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

        /// title + summary + resultValue + provider + url, without separators.
        std::string id() const {
            return title + summary + resultValue.value_or("") + provider + url.absoluteString();
        }
        friend bool operator==(const Result& a, const Result& b) { return a.id() == b.id(); }
    };
};

} // namespace hvk
