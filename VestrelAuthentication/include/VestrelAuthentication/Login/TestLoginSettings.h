#pragma once
// The test account the login screen offers first: a setting, not a name built into the app
// (HVK_TEST_LOGIN_USERNAME; "UJC459", the test back-end's demonstration account, when unset).
#include "foundation/DataDirectory.h"

#include <string>

namespace hvk::testlogin {

inline constexpr const char* testLoginUsernameVariable = "HVK_TEST_LOGIN_USERNAME";
inline constexpr const char* defaultTestLoginUsername = "UJC459";

/// The setting from `environment`; an empty value counts as unset.
std::string testLoginUsername(const Environment& environment = processEnvironment());

} // namespace hvk::testlogin
