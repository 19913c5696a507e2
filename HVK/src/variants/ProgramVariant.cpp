// Which variant this program registers: the build compiles this file once per program, naming the
// variant's accessor in HVK_PROGRAM_VARIANT (see HVK/CMakeLists.txt).
#include "variants/AuthVariant.h"

#ifndef HVK_PROGRAM_VARIANT
#error "HVK_PROGRAM_VARIANT names the variant's accessor, e.g. oneAppVariant"
#endif

namespace hvk {

const AuthVariant& programVariant() {
    return HVK_PROGRAM_VARIANT();
}

} // namespace hvk
