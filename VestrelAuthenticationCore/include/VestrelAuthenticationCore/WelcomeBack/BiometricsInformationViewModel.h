#pragma once
// The activation step that enrols biometrics: the system checks the user's biometrics against the
// secure store's biometry-bound access control, and the same checked context goes to the variant,
// which activates biometrics with it. The flow learns the outcome through `onFinish` only.
#include "foundation/Error.h"
#include "localauth/LAError.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class AuthenticationProtocol;
class LAContext;
class SecureLocalStoreProtocol;

class BiometricsInformationViewModel : public ObservableObject,
                                       public std::enable_shared_from_this<BiometricsInformationViewModel> {
public:
    /// Resolves the secure store, the authentication client and the device from the dependency
    /// container; no error in `onFinish` means biometrics are active.
    explicit BiometricsInformationViewModel(std::function<void(std::optional<Error>)> onFinish);

    std::shared_ptr<SecureLocalStoreProtocol> secureLocalStore;
    std::shared_ptr<AuthenticationProtocol> authClient;
    Published<bool> isLoading{this, false};
    CancellableSet subscriptions;
    /// Used for every evaluation of this screen.
    std::shared_ptr<LAContext> context;
    std::function<void(std::optional<Error>)> onFinish;

    LABiometryType biometryType() const;
    /// The second body text by biometry kind.
    std::string biometryBodyText() const;
    /// The confirm button's action: check biometrics, then activate them.
    void activate();

private:
    void evaluated(bool success, std::optional<LAError> error);
};

} // namespace hvk
