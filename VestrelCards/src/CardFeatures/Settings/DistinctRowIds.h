#pragma once
// Row identities from the back-end's ids, which it may send twice: a repeated id gets the count
// of its earlier uses, so every row keeps an identity of its own and none is lost.
#include <map>
#include <string>
#include <vector>

namespace hvk {

inline std::vector<std::string> distinctRowIds(const std::vector<std::string>& ids) {
    std::map<std::string, int> seen;
    std::vector<std::string> result;
    result.reserve(ids.size());
    for (const auto& id : ids) {
        const int earlier = seen[id]++;
        result.push_back(earlier == 0 ? id : id + "\n" + std::to_string(earlier));
    }
    return result;
}

} // namespace hvk
