#pragma once
// The confirmation that the app PIN is set: on to biometrics, or skip them and finish the
// enrolment (or hand over to the first login when the client asks for further steps).
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>

namespace hvk {

class AppPinSetSuccessfullyViewModel : public ObservableObject {
public:
    /// Resolves `OneAppAuthenticationProtocol` from the container; starts nothing.
    AppPinSetSuccessfullyViewModel();

    std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    Published<bool> setUpBiometricsView{this, false};
    Published<bool> activationSuccessView{this, false};
    Published<bool> firstLoginView{this, false};
    Published<bool> isLoading{this, false};
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    std::function<void()> retryAction;
    CancellableSet cancellables;

    void setUpBiometrics();
    void skipBiometrics();
};

struct AppPinSetSuccessfullyView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
