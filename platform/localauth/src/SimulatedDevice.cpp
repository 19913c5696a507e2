/*
 * Keeps the state of a pretend device in memory and, when given a path, in a small text file. One
 * mutex guards all of it; a setter that changes persistent state also writes the file before it
 * releases the lock, and the constructor reads an existing file back. Two random tokens stand for
 * the current enrolment and the current passcode, so a caller that kept an earlier token can
 * compare it with the present one to notice a change.
 */
#include "localauth/SimulatedDevice.h"

#include "security/OwnerOnlyFiles.h"
#include "security/Random.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace hvk {

namespace {

// In bytes. loadLocked ignores a stored token of any other length.
constexpr std::size_t tokenSize = 16;

const char* typeName(LABiometryType type) {
    switch (type) {
    case LABiometryType::none:
        return "none";
    case LABiometryType::touchID:
        return "touchID";
    case LABiometryType::faceID:
        return "faceID";
    }
    return "none";
}

// Searches through typeName, so writing and reading share one spelling. An unknown name gives
// none, and the loader then keeps the type it already has.
std::optional<LABiometryType> typeNamed(const std::string& name) {
    for (auto type : {LABiometryType::none, LABiometryType::touchID, LABiometryType::faceID})
        if (name == typeName(type))
            return type;
    return std::nullopt;
}

} // namespace

SimulatedDevice::SimulatedDevice(std::optional<std::filesystem::path> stateFile)
    : stateFile_(std::move(stateFile)) {
    // A fresh device: Face ID enrolled, passcode set.
    domainState_ = secureRandomBytes(tokenSize);
    // Both tokens are drawn before the file is read, so a file that lacks one of them, or holds a
    // malformed one, still leaves a usable value.
    passcodeEpoch_ = secureRandomBytes(tokenSize);
    std::lock_guard lock(mutex_);
    if (stateFile_ && std::filesystem::exists(*stateFile_))
        loadLocked();
}

LABiometryType SimulatedDevice::biometryType() const {
    std::lock_guard lock(mutex_);
    return biometryType_;
}
bool SimulatedDevice::biometricsEnrolled() const {
    std::lock_guard lock(mutex_);
    return enrolled_;
}
bool SimulatedDevice::biometryLockedOut() const {
    std::lock_guard lock(mutex_);
    return lockedOut_;
}
bool SimulatedDevice::passcodeSet() const {
    std::lock_guard lock(mutex_);
    return passcodeEpoch_.has_value();
}
Data SimulatedDevice::biometryDomainState() const {
    std::lock_guard lock(mutex_);
    // The stored token stays hidden while nothing is enrolled; callers see empty data instead.
    return enrolled_ ? domainState_ : Data{};
}
std::optional<Data> SimulatedDevice::passcodeEpoch() const {
    std::lock_guard lock(mutex_);
    return passcodeEpoch_;
}

void SimulatedDevice::setBiometryType(LABiometryType type) {
    std::lock_guard lock(mutex_);
    if (type == biometryType_)
        return;
    // Other hardware means other enrolled biometrics.
    biometryType_ = type;
    domainState_ = secureRandomBytes(tokenSize);
    saveLocked();
}

void SimulatedDevice::setBiometricsEnrolled(bool enrolled) {
    std::lock_guard lock(mutex_);
    // Setting the same value again must not draw a new token, or callers would see an enrolment
    // change that did not happen.
    if (enrolled == enrolled_)
        return;
    enrolled_ = enrolled;
    // Drawn when switching off as well as on, so the token seen after enrolling again differs from
    // the one before.
    domainState_ = secureRandomBytes(tokenSize);
    saveLocked();
}

void SimulatedDevice::changeEnrolledBiometrics() {
    std::lock_guard lock(mutex_);
    domainState_ = secureRandomBytes(tokenSize);
    saveLocked();
}

void SimulatedDevice::setBiometryLockedOut(bool lockedOut) {
    std::lock_guard lock(mutex_);
    // The domain token is left alone, because a lockout does not change who is enrolled.
    lockedOut_ = lockedOut;
    saveLocked();
}

void SimulatedDevice::setPasscodeSet(bool set) {
    std::lock_guard lock(mutex_);
    // There is no separate flag: a passcode is set exactly when an epoch exists. Setting it twice
    // therefore keeps the first epoch.
    if (set == passcodeEpoch_.has_value())
        return;
    if (set)
        passcodeEpoch_ = secureRandomBytes(tokenSize);
    else
        passcodeEpoch_.reset();
    saveLocked();
}

void SimulatedDevice::setPromptPresenter(std::shared_ptr<BiometricPromptPresenter> presenter) {
    std::lock_guard lock(mutex_);
    presenter_ = std::move(presenter);
}

std::shared_ptr<BiometricPromptPresenter> SimulatedDevice::promptPresenter() const {
    std::lock_guard lock(mutex_);
    return presenter_;
}

// The state file: one "name value" pair per line. The tokens are not secrets; they only identify periods.
void SimulatedDevice::saveLocked() const {
    // The caller must hold mutex_, since the fields are read here without locking. Without a path
    // the state lives in memory only.
    if (!stateFile_)
        return;
    std::ostringstream out;
    out << "biometryType " << typeName(biometryType_) << "\n"
        << "enrolled " << enrolled_ << "\n"
        << "lockedOut " << lockedOut_ << "\n"
        << "domainState " << hexEncodedString(domainState_) << "\n"
        << "passcodeEpoch " << (passcodeEpoch_ ? hexEncodedString(*passcodeEpoch_) : "-") << "\n";
    try {
        replaceOwnerOnlyFile(*stateFile_, byteView(out.str()));
    } catch (const std::system_error&) {
        // The previous file stays; the state in memory stays right.
    }
}

void SimulatedDevice::loadLocked() {
    // Comes before the file is opened, so its permissions are already narrowed when the contents
    // are read.
    narrowEarlierFile(*stateFile_);
    std::ifstream in(*stateFile_);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, value;
        // A line with fewer than two words is skipped, and a name that matches no branch below is
        // ignored, so a partial file changes only the fields it names.
        if (!(fields >> name >> value))
            continue;
        if (name == "biometryType") {
            if (auto type = typeNamed(value))
                biometryType_ = *type;
        } else if (name == "enrolled") {
            enrolled_ = value == "1";
        } else if (name == "lockedOut") {
            lockedOut_ = value == "1";
        } else if (name == "domainState") {
            if (auto bytes = bytesFromHex(value); bytes && bytes->size() == tokenSize)
                domainState_ = *bytes;
        } else if (name == "passcodeEpoch") {
            // A lone "-" is what saveLocked writes for no passcode; it cannot be mistaken for a
            // token, which is 32 hex digits.
            if (value == "-")
                passcodeEpoch_.reset();
            else if (auto bytes = bytesFromHex(value); bytes && bytes->size() == tokenSize)
                passcodeEpoch_ = *bytes;
        }
    }
}

} // namespace hvk
