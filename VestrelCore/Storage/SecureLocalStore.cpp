/*
 * Keeps values in the keychain as generic-password items, found by key, in two kinds: plain ones
 * without a service, and protected ones under `protectedItemService` with a biometric access
 * control. Saving either kind replaces every item of the key, so a key does not keep a plain and a
 * protected value side by side. Reads and existence checks share `readQuery` and differ in how
 * they treat items that need authentication: reads skip them, checks let them fail and judge by
 * the status.
 */
#include "VestrelCore/Storage/SecureLocalStore.h"

#include "VestrelCore/Configuration/FatalError.h"
#include "di/Container.h"

namespace hvk {

namespace {

// Without a service the query is not narrowed by it and matches both kinds of item.
KeychainQuery query(const std::string& key, std::optional<std::string> service) {
    KeychainQuery q;
    q.itemClass = SecClass::genericPassword;
    q.account = key;
    q.service = std::move(service);
    return q;
}

KeychainQuery readQuery(const std::string& key, std::optional<std::string> service, AuthenticationUI ui) {
    KeychainQuery q = query(key, std::move(service));
    q.returnData = true;
    q.matchLimit = MatchLimit::one;
    q.authenticationUI = ui;
    return q;
}

// The last two statuses mean that an item was found but may not be read now. Any other failure
// counts as absent.
bool countsAsPresent(OSStatus status) {
    return status == errSecSuccess || status == errSecInteractionNotAllowed || status == errSecAuthFailed;
}

// Not found, refused and failed all become none; the caller cannot tell them apart.
std::optional<Data> firstValue(OSStatus status, const std::vector<KeychainItem>& results) {
    if (status != errSecSuccess || results.empty())
        return std::nullopt;
    return results.front().valueData;
}

/// Every item of the key, of either kind: the one a new value replaces.
KeychainQuery everyItemOf(const std::string& key) {
    KeychainQuery q = query(key, std::nullopt);
    // A keychain query leaves out synchronised items unless told otherwise, and an old one would
    // survive the replacement.
    q.synchronizable = SynchronizableQuery::any;
    return q;
}

} // namespace

SecureLocalStore::SecureLocalStore()
    : SecureLocalStore(Container::shared().resolve<Keychain>(),
                       *Container::shared().resolve<LAContextClient>()) {}

SecureLocalStore::SecureLocalStore(std::shared_ptr<Keychain> keychain, LAContextClient client)
    : laContextClient(std::move(client))
    , keychain_(std::move(keychain)) {}

// Ties the item to this device, a set passcode and the biometrics enrolled now; a changed
// enrolment makes it unreadable.
SecAccessControl SecureLocalStore::accessControl() const {
    auto control = SecAccessControl::create(Accessibility::whenPasscodeSetThisDeviceOnly,
                                            AccessControlFlags::biometryCurrentSet);
    // Stops the app rather than storing the value with weaker protection.
    if (!control)
        fatalError("The access control of protected keychain items cannot be created");
    return *control;
}

OSStatus SecureLocalStore::save(const std::string& key, const Data& value) {
    KeychainItem item;
    item.itemClass = SecClass::genericPassword;
    item.account = key;
    item.valueData = value;
    // Plain items hold identifiers and other secrets too: kept on this device, never synchronised.
    item.synchronizable = false;
    item.accessible = Accessibility::whenUnlockedThisDeviceOnly;
    // In one step: a refused or failed write leaves the old value in place.
    return keychain_->replace(everyItemOf(key), item);
}

OSStatus SecureLocalStore::saveProtected(const std::string& key, const Data& value) {
    KeychainItem item;
    item.itemClass = SecClass::genericPassword;
    item.account = key;
    item.service = protectedItemService;
    item.valueData = value;
    // It already carries the accessibility class, so `accessible` is not set as well.
    item.accessControl = accessControl();
    // Replaces a plain item of the key too; left in place, that copy could be read without
    // biometrics.
    return keychain_->replace(everyItemOf(key), item);
}

std::optional<Data> SecureLocalStore::load(const std::string& key) {
    // No evaluated context and no prompt: a protected item is passed over.
    KeychainQuery q = readQuery(key, std::nullopt, AuthenticationUI::skip);
    q.synchronizable = SynchronizableQuery::any;
    std::vector<KeychainItem> results;
    OSStatus status = keychain_->copyMatching(q, &results);
    return firstValue(status, results);
}

// `context` must have been evaluated already: nothing prompts here, so without that the item is
// skipped and the result is none.
std::optional<Data> SecureLocalStore::loadProtected(const std::string& key, const LAContext& context) {
    KeychainQuery q = readQuery(key, protectedItemService, AuthenticationUI::skip);
    q.authenticationContext = context;
    std::vector<KeychainItem> results;
    OSStatus status = keychain_->copyMatching(q, &results);
    return firstValue(status, results);
}

// Removes the key's protected item as well, while `deleteProtected` leaves a plain one.
void SecureLocalStore::delete_(const std::string& key) {
    keychain_->delete_(everyItemOf(key));
}

void SecureLocalStore::deleteProtected(const std::string& key) {
    keychain_->delete_(query(key, protectedItemService));
}

// With `fail`, a protected item answers that interaction is not allowed, which counts as present;
// `skip` would hide it. So this can be true for a key for which `load` returns none.
bool SecureLocalStore::exists(const std::string& key) {
    KeychainQuery q = readQuery(key, std::nullopt, AuthenticationUI::fail);
    q.synchronizable = SynchronizableQuery::any;
    return countsAsPresent(keychain_->copyMatching(q));
}

// The service narrows the check, so a plain item under the same key does not count.
bool SecureLocalStore::existsProtected(const std::string& key) {
    return countsAsPresent(
        keychain_->copyMatching(readQuery(key, protectedItemService, AuthenticationUI::fail)));
}

// Only asks whether the policy could be evaluated, without prompting; the null argument drops the
// reason for a refusal.
bool SecureLocalStore::isBiometryAvailable() {
    return laContextClient.canEvaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, nullptr);
}

} // namespace hvk
