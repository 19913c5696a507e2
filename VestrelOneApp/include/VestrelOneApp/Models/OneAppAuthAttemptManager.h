#pragma once
// The attempt that the one-app back-end client and the activation screens share between the
// steps of one activation or login: its id, the activation code and how it was obtained, and the
// user ids of SDK accounts that can be migrated. One instance for the process, kept in memory
// only; like every user of it, it lives on the main queue (it has no lock of its own).
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "foundation/UUID.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

class OneAppAuthAttemptManager {
public:
    /// Made on first use with no attempt, and kept until the process ends.
    static OneAppAuthAttemptManager& shared();

    OneAppAuthAttemptManager(std::optional<UUID> attemptUuid = std::nullopt,
                             std::optional<std::string> activationCode = std::nullopt,
                             std::optional<ActivationCodeType> codeType = std::nullopt,
                             std::vector<std::string> migrationUserIds = {});
    virtual ~OneAppAuthAttemptManager() = default;

    /// As the back-end returned it.
    std::optional<UUID> attemptUuid;
    std::optional<std::string> activationCode;
    std::optional<ActivationCodeType> codeType;
    std::vector<std::string> migrationUserIds;
    /// The keychain id of the key pair made for the running activation: a random identifier,
    /// never the activation code. Requests without a named contract are signed with it while it
    /// is set.
    std::optional<std::string> activationKeyId;

    /// Set when a start undid an activation that a crash had interrupted, until the not-activated
    /// screen has told the user; `reset` leaves it.
    bool interruptedActivationUndone = false;

    /// 8-4-4-4-12 with lower-case hexadecimal digits; none (never empty) without an attempt id.
    std::optional<std::string> attemptUuidString() const;

    virtual void setAttemptUuid(UUID uuid);
    /// A new enrolment attempt.
    virtual void startAttempt(std::string activationCode, UUID attemptUuid, ActivationCodeType codeType);
    /// Keeps the attempt id.
    virtual void setActivationCode(std::string activationCode, ActivationCodeType codeType);
    virtual void setMigrationUserIds(std::vector<std::string> userIds);
    /// No attempt id, code, code type or activation key id, and no migration user ids (an empty list).
    virtual void reset();
};

} // namespace hvk
