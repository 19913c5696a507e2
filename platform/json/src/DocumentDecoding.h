#pragma once
// The two ways a document is decoded: the fast one over a validated index of the whole text, and
// the one that walks the text while it decodes. The second is taken only for a text the first
// rejects, so that every malformed document fails exactly as it always has.
#include "json/JSONDecoder.h"

namespace hvk::json::detail {

void decodeWithOnDemand(std::string_view text, const DecodingOptions& options, const std::type_info& rootType,
                        DecodeRoot decodeRoot, void* result);

} // namespace hvk::json::detail
