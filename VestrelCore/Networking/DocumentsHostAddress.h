#pragma once
// The address of a file the back-end names by a link relative to the documents host
// (`eDocumentsBase`): the link is appended to the base's text as the back-end means it, and the
// result must still name the documents host with its scheme and port and carry no user
// information, whatever the link holds ("@other.host/x" would otherwise make a new host).
#include "foundation/URL.h"

#include <optional>
#include <string_view>

namespace hvk {

std::optional<URL> addressOnDocumentsHost(const URL& documentsBase, std::string_view downloadPath);

} // namespace hvk
