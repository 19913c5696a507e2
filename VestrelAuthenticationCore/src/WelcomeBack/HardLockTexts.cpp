#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"

#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "di/Container.h"

#include <memory>

namespace hvk {

namespace {

std::string twoAppHardLockBiometryName() {
    static const std::shared_ptr<LAContextClient> client = Container::shared().resolve<LAContextClient>();
    return client && client->biometryType ? localizedName(client->biometryType()) : std::string();
}

} // namespace

TwoAppHardLockTexts::TwoAppHardLockTexts()
    : StoredHardLockTexts(L10n::authentication_login_permanent_error_title(),
                          L10n::authentication_hard_lock_copy(twoAppHardLockBiometryName())) {}

OneAppHardLockTexts::OneAppHardLockTexts()
    : StoredHardLockTexts(L10n::authentication_enter_app_pin_error_too_many_attempts_title(),
                          L10n::authentication_enter_app_pin_error_too_many_attempts_description()) {}

} // namespace hvk
