#pragma once
// Certificates from file names: a file URL, or the name of a ".cer" resource of the bundle.
#include "foundation/Bundle.h"
#include "security/Keys.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// One entry per name whose file can be read, in order; an entry is none when the bytes are not
/// a DER certificate. Names without a readable file are left out.
std::vector<std::optional<Certificate>> certificates(const std::vector<std::string>& names,
                                                     const Bundle& bundle = Bundle::main());

} // namespace hvk
