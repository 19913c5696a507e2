#pragma once
// The test login screen: user name and tenant, the further options of the test server, login and
// logout, and while a session runs since when it runs (ticking every second). Not the
// `hvk::LoginView` of the activated device's login.
#include "VestrelAuthentication/Login/LoginViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace hvk::testlogin {

struct LoginView {
    /// Runs the action at once when the screen is made: logout while logged in, else login.
    bool startActionImmediately = false;
    /// None: a view model over the container's services.
    std::function<std::shared_ptr<LoginViewModel>()> makeViewModel;

    /// The text of a picker entry: the raw text, or the "select" text for "default".
    static std::string optionTitle(std::string_view rawValue);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::testlogin
