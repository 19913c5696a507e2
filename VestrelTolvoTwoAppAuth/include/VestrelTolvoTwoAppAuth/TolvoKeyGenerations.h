#pragma once
// The device's two identities come in generations, so that a reactivation can make and store new
// ones beside the old and let the old go only once the new certificates are in the keychain. The
// first generation has the names every activation has used; the second the same names with a
// suffix of its own. Which one is current is noted in the keychain, so a restart finds it.
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelAuthenticationCore/IdentityConfiguration.h"
#include "dispatch/Scheduler.h"
#include "keychain/Keychain.h"

#include <memory>
#include <utility>

namespace hvk {

class TolvoKeyGenerations {
public:
    TolvoKeyGenerations(std::shared_ptr<Keychain> keychain, SchedulerPtr mainQueue)
        : keychain_(std::move(keychain))
        , mainQueue_(std::move(mainQueue)) {}

    /// 0 or 1; 0 when nothing is noted (a device activated before generations existed).
    int current() const;
    /// The one a reactivation makes: the other of the two.
    int next() const { return 1 - current(); }

    static IdentityConfiguration clientNames(int generation);
    static IdentityConfiguration appPinNames(int generation);

    /// The keychain operations over one generation's names.
    CryptoClient crypto(int generation) const;
    /// The keychain operations over the current generation, looked up at every call; its
    /// `clearKeychain` removes every generation and the note.
    CryptoClient currentCrypto() const;

    /// Removes one generation's keys and certificates.
    void remove(int generation) const;
    /// Notes `generation` as current, then removes the other one. Throws
    /// `ActivationError::certificateStoring` when the note cannot be written (nothing changed then).
    void makeCurrent(int generation) const;

private:
    std::shared_ptr<Keychain> keychain_;
    SchedulerPtr mainQueue_;
};

} // namespace hvk
