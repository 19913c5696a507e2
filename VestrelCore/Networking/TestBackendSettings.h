#pragma once
// What builds for the test back-end are given at run time: the token's signing key (never a
// resource of the app), the issuer name and the tenant number.
#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

struct TestBackendSettings {
    /// The HS256 key in base64url form; none outside the test back-end, and then no token is made.
    std::optional<std::string> signingKey;
    std::string issuer;
    std::int64_t tenant = 0;

    /// From HVK_TEST_BACKEND_SIGNING_KEY, HVK_TEST_BACKEND_ISSUER and HVK_TEST_BACKEND_TENANT
    /// (a tenant that is no decimal number reads as 0).
    static TestBackendSettings fromEnvironment();
    /// The process's settings: from the environment on first use, or as last set.
    static TestBackendSettings current();
    static void setCurrent(TestBackendSettings settings);
};

} // namespace hvk
