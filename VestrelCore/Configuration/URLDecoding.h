#pragma once
// URL-valued keys of hand-decoded models: a JSON text that must form a URL; anything else is a
// decoding error at that key, so a broken address is reported where it is written.
#include "foundation/URL.h"
#include "json/Containers.h"

#include <optional>
#include <string_view>
#include <vector>

namespace hvk::json {

URL decodeURL(const KeyedDecodingContainer& container, std::string_view key);
std::optional<URL> decodeURLIfPresent(const KeyedDecodingContainer& container, std::string_view key);
std::vector<URL> decodeURLList(const KeyedDecodingContainer& container, std::string_view key);

} // namespace hvk::json
