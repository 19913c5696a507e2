#pragma once
// The pairing of this phone with an e-banking web session: the identifier of the paired session,
// kept in memory only, so a pairing ends with the process. The pairing screen is its only
// writer; it holds an identifier only once the back-end approved the pairing. Used on the main
// queue only.
#include "VestrelCore/Session/AuthState.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"

#include <optional>
#include <string>

namespace hvk {

class ScannerPlusStorageProtocol {
public:
    virtual ~ScannerPlusStorageProtocol() = default;
    virtual const std::optional<std::string>& sessionUUID() const = 0;
    virtual void setSessionUUID(std::optional<std::string> sessionUUID) = 0;
};

class ScannerPlusInMemoryStorage final : public ScannerPlusStorageProtocol {
public:
    const std::optional<std::string>& sessionUUID() const override { return sessionUUID_; }
    void setSessionUUID(std::optional<std::string> sessionUUID) override {
        sessionUUID_ = std::move(sessionUUID);
    }

    /// Forgets the pairing when a logged-in session ends (logout or expiry): the next user of the
    /// phone must not send bills into the web session of the one before.
    void clearAtEndOfSession(AnyPublisher<AuthState, Never> authenticationStates);

private:
    std::optional<std::string> sessionUUID_;
    std::optional<AuthState> previous_;
    AnyCancellable endOfSession_;
};

} // namespace hvk
