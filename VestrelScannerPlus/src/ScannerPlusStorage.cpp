/*
 * Clears the stored pairing when the authentication state moves from logged in, or logging out, to
 * not authenticated.
 */
#include "VestrelScannerPlus/ScannerPlusStorage.h"

namespace hvk {

void ScannerPlusInMemoryStorage::clearAtEndOfSession(AnyPublisher<AuthState, Never> authenticationStates) {
    endOfSession_ = authenticationStates.sink([this](const AuthState& next) {
        // The first state has no predecessor and so clears nothing.
        const bool wasInSession =
            previous_ && (previous_->isLoggedInCase() || previous_->is<AuthState::loadingLogout>());
        if (wasInSession && next.isNotAuthenticated())
            sessionUUID_.reset();
        previous_ = next;
    });
}

} // namespace hvk
