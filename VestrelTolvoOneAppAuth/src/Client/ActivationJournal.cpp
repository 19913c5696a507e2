/*
 * Keeps two independent entries in the keychain store: the JSON record of a running activation and
 * the mark of a pending reset. Each function accepts a null store, for which reads report nothing
 * and writes do nothing.
 */
#include "ActivationJournal.h"

#include "VestrelCore/Storage/SecureLocalStore.h"
#include "foundation/Data.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <stdexcept>

namespace hvk::journal {

namespace {
// Contract ids are the SDK's user ids; this key is never one.
constexpr const char* journalKey = "oneapp.pendingActivation";
constexpr const char* resetKey = "oneapp.pendingReset";
} // namespace

std::optional<ActivationJournal> load(SecureLocalStoreProtocol* store) {
    if (!store)
        return std::nullopt;
    auto bytes = store->load(journalKey);
    if (!bytes)
        return std::nullopt;
    // An undecodable record counts as none, so a damaged entry can't make the caller fail.
    try {
        return JSONDecoder().decode<ActivationJournal>(stringFromData(*bytes));
    } catch (...) {
        return std::nullopt;
    }
}

// Throws only when an existing store refuses; with a null store the activation goes on unrecorded.
void save(SecureLocalStoreProtocol* store, const ActivationJournal& record) {
    if (!store)
        return;
    if (store->save(journalKey, dataFromString(JSONEncoder().encode(record))) != errSecSuccess)
        throw std::runtime_error("the activation could not be recorded in the keychain");
}

void clear(SecureLocalStoreProtocol* store) {
    if (store)
        store->delete_(journalKey);
}

void markReset(SecureLocalStoreProtocol* store) {
    if (store)
        store->save(resetKey, dataFromString("1"));
}

// Presence alone counts; the stored "1" is not read.
bool resetPending(SecureLocalStoreProtocol* store) {
    return store && store->exists(resetKey);
}

void clearReset(SecureLocalStoreProtocol* store) {
    if (store)
        store->delete_(resetKey);
}

} // namespace hvk::journal
