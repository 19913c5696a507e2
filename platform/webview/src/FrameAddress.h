#pragma once
// How a page's addresses appear in its frame: "https://bank.example:8443/a/b?q" is
// "<prefix>https/bank.example:8443/a/b?q", so that the page's relative addresses resolve inside
// the frame's prefix. Also the small form codec of the frame's talk with the app.
#include "foundation/URL.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk::webview_detail {

/// The frame path of an http or https URL (fragment dropped); none for any other URL.
std::optional<std::string> framePathFor(const URL& url);
/// The URL a frame path stands for; none unless it is "<http|https>/<authority>/..." with a
/// plain host name, an IPv4 or a bracketed IPv6 address and an optional port.
std::optional<URL> urlForFramePath(std::string_view rest);

/// Whether the host is the loopback address (127.0.0.0/8, ::1, localhost).
bool isLoopbackHost(std::string_view host);
/// https, or http to the loopback address: a secure context as browsers count it.
bool isSecureURL(const URL& url);

using FormFields = std::vector<std::pair<std::string, std::string>>;
/// "a=1&b=x%20y" (also "+" for space); malformed escapes are kept as they stand.
FormFields decodeForm(std::string_view text);
std::string encodeForm(const FormFields& fields);
std::optional<std::string> formValue(const FormFields& fields, std::string_view name);
std::string percentDecode(std::string_view text, bool plusIsSpace);

/// Splits "path?query" at the first "?".
std::pair<std::string_view, std::string_view> splitQuery(std::string_view target);

} // namespace hvk::webview_detail
