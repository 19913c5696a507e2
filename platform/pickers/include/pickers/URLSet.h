#pragma once
// A set of URLs (each held once, ordered by their text): what the pickers fill.
#include "foundation/URL.h"

#include <set>

namespace hvk {

struct URLTextOrder {
    bool operator()(const URL& a, const URL& b) const { return a.absoluteString() < b.absoluteString(); }
};
using URLSet = std::set<URL, URLTextOrder>;

} // namespace hvk
