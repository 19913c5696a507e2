#pragma once
// The phone's authentication hardware as the device shell simulates it: biometry kind, enrolment,
// lockout and passcode. Enrolment changes give a new domain state, so items bound to the old set of
// biometrics stop being readable; removing the passcode ends the passcode epoch, so items that need
// a passcode go away. Thread-safe. This is a simulation: nothing here is hardware-backed.
#include "localauth/LAError.h"
#include "security/Bytes.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace hvk {

struct BiometricPromptRequest {
    LAPolicy policy;
    std::string localizedReason;
    LABiometryType biometryType; // none: the passcode sheet
};

enum class BiometricPromptResult { approved, failed, cancelled, fallback, systemCancelled };

/// Shows the prompt (the device shell in the browser, a fake in tests) and answers once, on any thread.
class BiometricPromptPresenter {
public:
    virtual ~BiometricPromptPresenter() = default;
    virtual void present(const BiometricPromptRequest& request,
                         std::function<void(BiometricPromptResult)> answer) = 0;
};

class SimulatedDevice {
public:
    /// With a state file the state survives restarts (written on every change, read here when present).
    /// Without one every start is a new enrolment and a new passcode, so a persistent keychain would lose
    /// its protected items: the app gives a file next to its keychain.
    explicit SimulatedDevice(std::optional<std::filesystem::path> stateFile = std::nullopt);

    LABiometryType biometryType() const;
    bool biometricsEnrolled() const;
    bool biometryLockedOut() const;
    bool passcodeSet() const;
    /// Opaque token of the enrolled set of biometrics; empty when none is enrolled.
    Data biometryDomainState() const;
    /// Opaque token of the current passcode period; none while no passcode is set.
    std::optional<Data> passcodeEpoch() const;

    void setBiometryType(LABiometryType type);
    /// Enrolling or removing all biometrics; either gives a new domain state.
    void setBiometricsEnrolled(bool enrolled);
    /// A finger or face added or removed while others stay enrolled.
    void changeEnrolledBiometrics();
    void setBiometryLockedOut(bool lockedOut);
    void setPasscodeSet(bool set);

    void setPromptPresenter(std::shared_ptr<BiometricPromptPresenter> presenter);
    std::shared_ptr<BiometricPromptPresenter> promptPresenter() const;

private:
    void saveLocked() const;
    void loadLocked();

    mutable std::mutex mutex_;
    std::optional<std::filesystem::path> stateFile_;
    LABiometryType biometryType_ = LABiometryType::faceID;
    bool enrolled_ = true;
    bool lockedOut_ = false;
    Data domainState_;
    std::optional<Data> passcodeEpoch_;
    std::shared_ptr<BiometricPromptPresenter> presenter_;
};

} // namespace hvk
