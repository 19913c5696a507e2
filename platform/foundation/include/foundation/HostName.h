#pragma once
// Checks of the host of an address given from outside (a command line, a setting) before anything
// connects to it.
#include <string_view>

namespace hvk {

/// A DNS name of letters, digits and hyphens (labels of 1 to 63 characters, none starting or
/// ending with a hyphen, 253 characters in all, an "xn--" label a valid encoded name), a dotted
/// IPv4 address, or an IPv6 address (without its brackets). Percent escapes, control characters
/// and empty labels are refused.
bool isValidHostName(std::string_view host);

/// "localhost", an address of 127.0.0.0/8 or ::1: a host only this machine can answer for.
bool isLoopbackHost(std::string_view host);

} // namespace hvk
