#pragma once
// The views with an `.id` inside a scroll view reader, by that id: what `scrollTo` aims at.
#include "Internal.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace hvk::detail {

struct ScrollTargets {
    std::unordered_map<std::string, std::string> elements; // id value -> element id
};

struct ScrollTargetsKey {
    using Value = std::shared_ptr<ScrollTargets>;
    static Value defaultValue() { return nullptr; }
};

/// After a view with `.id(value)` made out[first, ...): the first of them is the target.
void noteScrollTarget(const Scope& scope, const std::string& value, std::vector<Element>& out,
                      std::size_t first);

} // namespace hvk::detail
