#pragma once
// The record of a running activation, kept in the keychain beside the contracts so that a start
// after a crash knows what the activation had written: written before its first write, cleared
// after its last (the back-end's completion). Without a record nothing is pending.
#include "json/CodingKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

class SecureLocalStoreProtocol;

struct ActivationJournal {
    /// The keychain id of the activation's key pair.
    std::string keyId;
    /// What was current before, and the SDK's accounts then: the state a roll-back returns to.
    std::optional<std::string> priorCurrentContractId;
    std::vector<std::string> priorUserIds;
    /// Set just before the completion goes to the back-end: from then on the back-end may hold
    /// the device, and only it can tell.
    std::optional<std::string> completingContractId;
    std::optional<std::string> completingDeviceId;
    static constexpr auto codingKeys =
        json::keys(json::key("keyId", &ActivationJournal::keyId),
                   json::key("priorCurrentContractId", &ActivationJournal::priorCurrentContractId),
                   json::key("priorUserIds", &ActivationJournal::priorUserIds),
                   json::key("completingContractId", &ActivationJournal::completingContractId),
                   json::key("completingDeviceId", &ActivationJournal::completingDeviceId));
};

namespace journal {

/// The stored record; none without one (or with one that no longer decodes).
std::optional<ActivationJournal> load(SecureLocalStoreProtocol* store);
/// Throws `std::runtime_error` when the keychain refuses: an activation must not go on unrecorded.
void save(SecureLocalStoreProtocol* store, const ActivationJournal& record);
void clear(SecureLocalStoreProtocol* store);

/// The mark of a removal of every activation under way: set before its first step, cleared after
/// its last, so that a start after a crash finishes it.
void markReset(SecureLocalStoreProtocol* store);
bool resetPending(SecureLocalStoreProtocol* store);
void clearReset(SecureLocalStoreProtocol* store);

} // namespace journal

} // namespace hvk
