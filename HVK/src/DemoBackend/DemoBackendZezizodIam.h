#pragma once
// The IAM calls of the two-app program's offline demo, answered below "/iam/api" as the IAM would:
// the activation opens with a login token, sets the app PIN and registers device tokens (P-256
// public keys as JWK); the login opens the two-app application, asks for the app-version data
// (and offers an optional update), then checks the app PIN as the password of the contract or the
// ES256 device token against the registered key (a challenge is signed once), and asks for the
// terms until they are accepted. Flows are tied to a session cookie. Its state lives in its own
// file of the data folder. Called under the back-end's lock.
#include "DemoBackend/DemoBackend.h"

#include <optional>
#include <string_view>

namespace hvk {

inline constexpr std::string_view demoIamPrefix = "/iam/api";
inline constexpr const char* demoIamStateFileName = "demo-iam.json";

/// The answer to an IAM call (a path below `demoIamPrefix`), or to the terms page; none for any
/// other path.
std::optional<DemoHTTPResponse> answerZezizodIamCall(const DemoBackendOptions& options,
                                                     const DemoHTTPRequest& request, std::string_view path);

/// Whether `jws` is a compact JWS with "alg" "ES256" whose raw r || s signature over its first two
/// parts verifies with the P-256 key of the standard-base64 JWK coordinates `x` and `y`.
bool demoIamES256Verifies(std::string_view jws, const std::string& x, const std::string& y);

/// Whether `jwt` is a compact ES256 token over header {"alg":"ES256",...} whose raw r || s
/// signature verifies with the P-256 key of the standard-base64 JWK coordinates `x` and `y`;
/// its payload's "challenge" when it does.
std::optional<std::string> demoIamVerifiedChallenge(std::string_view jwt, const std::string& x,
                                                    const std::string& y);

} // namespace hvk
