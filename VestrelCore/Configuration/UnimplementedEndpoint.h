#pragma once
// The body of a member that only specialisations or test doubles provide: calling it on the base
// type is a programming error and stops the program with a message naming the member.
#include "VestrelCore/Configuration/FatalError.h"

#include <string>
#include <string_view>

namespace hvk {

/// "`<member>` was called but is not implemented. Be sure to provide an implementation for\n
/// this endpoint when creating the mock."
std::string unimplementedEndpointMessage(std::string_view member);

/// `member` as written in its declaration, e.g. "remove(contract:)".
[[noreturn]] void unimplementedEndpoint(std::string_view member,
                                        SourceLocation location = SourceLocation::current());

} // namespace hvk
