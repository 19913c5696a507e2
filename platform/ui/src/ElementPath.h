#pragma once

#include "ui/Element.h"

#include <string>
#include <vector>

namespace hvk::detail {

/// Fills `path` with the elements from `root` down to the one with `id`; false when it is not there.
bool pathTo(const Element& root, const std::string& id, std::vector<const Element*>& path);

} // namespace hvk::detail
