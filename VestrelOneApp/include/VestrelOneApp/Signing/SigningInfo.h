#pragma once
// The detail rows of the confirmation screens, built from a session's extra information.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

/// (label, value) pairs in the order of the session's details; labels may repeat.
using SigningInfo = std::vector<std::pair<std::string, std::string>>;

/// A row for every dictionary that has both a "key" and a "value" entry, texts as they are; other
/// entries are ignored.
SigningInfo makeSigningInfo(const std::optional<std::vector<std::map<std::string, std::string>>>& extraInfo);

} // namespace hvk
