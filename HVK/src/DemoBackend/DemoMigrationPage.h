#pragma once
// The loopback stand-in of the bank's migration web login: a page that takes the device's public
// key ("fmctxt") and, once the user logs in, sends an activation code encrypted for that key
// (RSA-OAEP with SHA-256) back to the app's URL scheme.
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// The value of `name` in a query or form text ("a=1&b=2"), percent-decoded ("+" is a plus sign:
/// base64 keeps it); none when absent or badly escaped.
std::optional<std::string> formValue(std::string_view text, std::string_view name);

/// The login page for the key `fmctxt` (as the app sent it), in English or German; after a wrong
/// password it says so.
std::string migrationLoginPage(std::string_view fmctxt, std::string_view language, bool wrongPassword = false);
/// A page that tells what went wrong.
std::string migrationErrorPage(std::string_view message);

/// `code` encrypted with the DER SubjectPublicKeyInfo in standard base64, as base64url without
/// padding; none when the key is not an RSA key.
std::optional<std::string> encryptedActivationCode(std::string_view code, std::string_view publicKeyBase64);

/// Percent-encodes everything but letters, digits and "-_.~".
std::string queryEncoded(std::string_view text);

} // namespace hvk
