#include "VestrelAuthentication/Login/TestLoginSettings.h"

namespace hvk::testlogin {

std::string testLoginUsername(const Environment& environment) {
    auto value = environment ? environment(testLoginUsernameVariable) : std::nullopt;
    return value && !value->empty() ? *value : std::string(defaultTestLoginUsername);
}

} // namespace hvk::testlogin
