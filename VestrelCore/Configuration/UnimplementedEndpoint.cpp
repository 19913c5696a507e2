#include "VestrelCore/Configuration/UnimplementedEndpoint.h"

#include "VestrelCore/Configuration/FatalError.h"

namespace hvk {

std::string unimplementedEndpointMessage(std::string_view member) {
    return "`" + std::string(member) +
           "` was called but is not implemented. Be sure to provide an implementation for\n"
           "this endpoint when creating the mock.";
}

void unimplementedEndpoint(std::string_view member, SourceLocation location) {
    fatalError(unimplementedEndpointMessage(member), location);
}

} // namespace hvk
