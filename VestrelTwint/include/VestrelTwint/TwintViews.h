#pragma once
// The TWINT screens: the consent screen, the error screen of a request that cannot be served and
// the short loading screen that answers a valid request.
#include "VestrelTwint/OAuthParameters.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

class TwintViewModel;

struct TwintView {
    OAuthParameters oAuthParameters;
    /// Tests give a view model of their own; none: made from the parameters at first install.
    std::function<std::shared_ptr<TwintViewModel>(const OAuthParameters&)> makeViewModel = nullptr;
    AnyView body(ViewContext& cx) const;
};

struct TwintErrorView {
    /// Runs before the screen closes: the error answer to the TWINT app, when there is one.
    std::function<void()> dismissAction = nullptr;
    AnyView body(ViewContext& cx) const;
};

/// Closes its own presentation two seconds after it is shown, once nothing is presented above it;
/// gone earlier, it does nothing.
struct TwintLoadingView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
