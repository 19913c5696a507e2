#pragma once
// What a two-app activation shows before the login: the second-factor app must confirm by push.
// The disclaimer lets the user go on, install the app or read the details page, which the two-app
// modules serve for "//authentication/secondFactorAuthDisclaimerDetails". Logo, store link and
// the configurable texts come from the container's `SecondFactorTextsConfiguration`, read when
// the screen is built.
#include "VestrelAuthenticationCore/Contracts/SecondFactorConfiguration.h"
#include "VestrelCore/App/AppCoreClient.h"
#include "foundation/URL.h"
#include "reactive/Published.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <any>
#include <functional>
#include <memory>

namespace hvk {

/// The container's configuration, else the generic second-factor app's.
SecondFactorTextsConfiguration secondFactorTextsConfiguration();

class SecondFactorAuthDisclaimerViewModel final : public ObservableObject {
public:
    explicit SecondFactorAuthDisclaimerViewModel(std::function<void()> active2FACompletion);
    SecondFactorAuthDisclaimerViewModel(std::function<void()> active2FACompletion, AppCoreClient appCoreClient,
                                        SecondFactorTextsConfiguration secondFactorTextsConfig);

    std::function<void()> active2FACompletion;
    const URL secondFactorDisclaimerDetailsURL;
    Published<bool> present2FAPushDisclaimer{this, false};
    AppCoreClient appCoreClient;
    SecondFactorTextsConfiguration secondFactorTextsConfig;

    /// Opens the second-factor app's store page when one is configured and the system can open it.
    void openAuthenticationAppStore() const;
};

struct SecondFactorAuthenticationDisclaimerView {
    std::shared_ptr<SecondFactorAuthDisclaimerViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

class SecondFADisclaimerDetailsViewModel final : public ObservableObject {
public:
    SecondFADisclaimerDetailsViewModel();
    explicit SecondFADisclaimerDetailsViewModel(SecondFactorTextsConfiguration secondFactorTextsConfig);

    Published<bool> showContactSheet{this, false};
    SecondFactorTextsConfiguration secondFactorTextsConfig;
};

/// Needs a `NavigationModel` in the environment.
struct SecondFactorAuthDisclaimerDetailsView {
    Binding<bool> isPresented;

    AnyView body(ViewContext& cx) const;
};

/// What a two-app module answers for "//authentication/secondFactorAuthDisclaimerDetails": the
/// details page, presented through the route data when that is a Bool binding, else a constant false.
AnyView secondFactorAuthDisclaimerDetailsScreen(const std::any& data);

} // namespace hvk
