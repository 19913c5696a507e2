#pragma once
// A local stand-in for the platform keychain: items with attributes and an encrypted value, queried with
// typed structs and answered with the platform's status codes. Values are sealed with AES-256-GCM under
// a per-installation master key (a 0600 file in the data folder); nothing is hardware-backed and nothing
// synchronises, "synchronizable" and "this device only" are kept as attributes.
#include "localauth/LAContext.h"
#include "security/AccessControl.h"
#include "security/Bytes.h"
#include "security/Keys.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hvk {

using OSStatus = std::int32_t;
inline constexpr OSStatus errSecSuccess = 0;
inline constexpr OSStatus errSecIO = -36;
inline constexpr OSStatus errSecParam = -50;
inline constexpr OSStatus errSecAuthFailed = -25293;
inline constexpr OSStatus errSecDuplicateItem = -25299;
inline constexpr OSStatus errSecItemNotFound = -25300;
inline constexpr OSStatus errSecInteractionNotAllowed = -25308;
inline constexpr OSStatus errSecDecode = -26275;

/// An identity is not stored: it is a certificate whose application label (its public-key hash) equals
/// a private key's application label, found when queried.
enum class SecClass { genericPassword, key, certificate, identity };

/// The synchronizable attribute of a query. Absent matches only items that do not synchronise.
enum class SynchronizableQuery { absent, true_, false_, any };

enum class AuthenticationUI {
    allow, // a read that needs the user answers errSecInteractionNotAllowed: no prompt from inside a call
    fail,  // errSecInteractionNotAllowed (or errSecAuthFailed) instead of a prompt
    skip,  // items that need the user are passed over
};

enum class MatchLimit { one, all };

/// An item as added, and as returned by `copyMatching`.
struct KeychainItem {
    SecClass itemClass = SecClass::genericPassword;
    std::optional<std::string> account;
    std::optional<std::string> service;
    std::optional<std::string> label;
    std::optional<Data> applicationLabel; // for keys; a certificate's public-key hash
    std::optional<Data> applicationTag;
    std::optional<KeyType> keyType;
    bool synchronizable = false;
    Accessibility accessible = Accessibility::whenUnlocked;
    std::optional<SecAccessControl> accessControl; // its protection replaces `accessible`
    std::optional<Data> valueData;                 // for an identity: the private key's data
    std::optional<Data> certificateData;           // identities only
};

struct KeychainQuery {
    SecClass itemClass = SecClass::genericPassword;
    std::optional<std::string> account;
    std::optional<std::string> service;
    std::optional<std::string> label;
    std::optional<Data> applicationLabel;
    std::optional<Data> applicationTag;
    std::optional<KeyType> keyType;
    SynchronizableQuery synchronizable = SynchronizableQuery::absent;
    MatchLimit matchLimit = MatchLimit::one;
    bool returnData = false;
    bool returnAttributes = false;
    std::optional<LAContext> authenticationContext;
    AuthenticationUI authenticationUI = AuthenticationUI::allow;
};

/// The attributes `update` changes; unset fields stay as they are.
struct KeychainAttributesToUpdate {
    std::optional<std::string> account;
    std::optional<std::string> service;
    std::optional<std::string> label;
    std::optional<Data> valueData;
};

/// The store cannot be opened: the folder, the key file or the database is unusable.
class KeychainError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Keychain {
public:
    /// Opens (or creates) the store in `dataFolder`; a new folder is 0700, the files are 0600.
    /// Throws `KeychainError`.
    Keychain(const std::filesystem::path& dataFolder, std::shared_ptr<SimulatedDevice> device);
    ~Keychain();
    Keychain(const Keychain&) = delete;
    Keychain& operator=(const Keychain&) = delete;

    /// `$XDG_DATA_HOME/hvk`, else `~/.local/share/hvk`.
    static std::filesystem::path defaultDataFolder();

    OSStatus add(const KeychainItem& item);
    /// Removes the items matching `existing` and adds `item` in one transaction: when the add is
    /// refused or fails, the old items stay as they were. The add's status.
    OSStatus replace(const KeychainQuery& existing, const KeychainItem& item);
    /// Fills `results` (when given) with the matches, their data only when asked and allowed.
    OSStatus copyMatching(const KeychainQuery& query, std::vector<KeychainItem>* results = nullptr);
    OSStatus update(const KeychainQuery& query, const KeychainAttributesToUpdate& changes);
    OSStatus delete_(const KeychainQuery& query);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
