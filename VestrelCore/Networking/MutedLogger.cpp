#include "VestrelCore/Networking/MutedLogger.h"

#include <cstdio>

namespace hvk {

void writeDebugDiagnostic(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

} // namespace hvk
