#include "keychain/Keychain.h"
#include "foundation/DataDirectory.h"

#include "ItemRows.h"
#include "MasterKey.h"

#include "security/AES.h"
#include "security/CryptoError.h"
#include "security/OwnerOnlyFiles.h"

#include <cstdlib>
#include <functional>
#include <mutex>
#include <openssl/crypto.h>
#include <system_error>

namespace hvk {

using namespace keychain_detail;

namespace {

enum class Access { granted, needsUser, unreadable };

} // namespace

struct Keychain::Impl {
    std::shared_ptr<SimulatedDevice> device;
    MasterKey masterKey;
    sqlite3* db = nullptr;
    std::mutex mutex;

    Impl(std::shared_ptr<SimulatedDevice> d, MasterKey key)
        : device(std::move(d))
        , masterKey(std::move(key)) {}
    ~Impl() { sqlite3_close(db); }

    /// Items that needed the passcode go with it.
    void purgeItemsOfEndedPasscode() {
        Statement purge(db, "DELETE FROM items WHERE passcode_epoch IS NOT NULL AND "
                            "(?1 IS NULL OR passcode_epoch != ?1)");
        purge.bind(1, device->passcodeEpoch());
        purge.step();
    }

    std::vector<StoredItem> select(const KeychainQuery& query) {
        Filter filter(query);
        Statement statement(db, std::string("SELECT ") + columns + " FROM items WHERE " + filter.where +
                                    " ORDER BY id");
        filter.bindAll(statement);
        std::vector<StoredItem> rows;
        while (statement.step())
            rows.push_back(readRow(statement));
        return rows;
    }

    Access accessTo(const StoredItem& stored, const KeychainQuery& query) const {
        const auto& control = stored.item.accessControl;
        if (!control || !control->requiresAuthentication())
            return Access::granted;
        std::optional<LAEvaluation> evaluation;
        if (query.authenticationContext)
            evaluation = query.authenticationContext->evaluation();
        if (!evaluation || evaluation->device != device.get())
            return Access::needsUser;
        if (control->bindsBiometrySet()) {
            if (stored.biometryState != device->biometryDomainState())
                return Access::unreadable;
            if (!evaluation->usedBiometry)
                return Access::needsUser;
            if (evaluation->biometryDomainState != stored.biometryState)
                return Access::unreadable;
        } else if (control->requiresBiometry() && !evaluation->usedBiometry) {
            return Access::needsUser;
        }
        return Access::granted;
    }

    /// The status for an item the caller may not read, or none when the item is just passed over.
    static std::optional<OSStatus> refusal(Access access, AuthenticationUI ui) {
        if (ui == AuthenticationUI::skip)
            return std::nullopt;
        return access == Access::unreadable ? errSecAuthFailed : errSecInteractionNotAllowed;
    }

    std::optional<Data> open(const StoredItem& stored) const {
        try {
            return AESGCM::open(masterKey.bytes(), AESGCMSealedBox::fromCombined(stored.sealedValue),
                                associatedData(stored));
        } catch (const CryptoError&) {
            return std::nullopt;
        }
    }

    Data seal(const StoredItem& stored, const Data& value) const {
        return AESGCM::seal(masterKey.bytes(), value, associatedData(stored)).combined();
    }

    /// Binds and seals a new item inside the caller's transaction; nothing is written when it is refused.
    OSStatus insertNewItem(const KeychainItem& item) {
        StoredItem stored;
        stored.item = item;
        normalise(stored.item);
        stored.item.valueData.reset();
        const auto& control = stored.item.accessControl;
        if (control)
            stored.item.accessible = control->protection();
        if (stored.item.accessible == Accessibility::whenPasscodeSetThisDeviceOnly) {
            stored.passcodeEpoch = device->passcodeEpoch();
            if (!stored.passcodeEpoch)
                return errSecAuthFailed; // no passcode, no such item
        }
        if (control && control->bindsBiometrySet()) {
            Data state = device->biometryDomainState();
            if (state.empty())
                return errSecAuthFailed; // nothing enrolled to bind to
            stored.biometryState = state;
        }
        if (!select(uniquenessQuery(stored.item)).empty())
            return errSecDuplicateItem;
        stored.sealedValue = seal(stored, *item.valueData);
        insert(stored);
        return errSecSuccess;
    }

    void insert(const StoredItem& stored) {
        Statement insert(
            db, "INSERT INTO items (item_class, account, service, label, application_label, "
                "application_tag, key_type, synchronizable, accessible, access_flags, biometry_state, "
                "passcode_epoch, sealed_value) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        bindAttributes(insert, stored);
        insert.step();
    }

    void replace(const StoredItem& stored) {
        Statement update(db, "UPDATE items SET item_class = ?, account = ?, service = ?, label = ?, "
                             "application_label = ?, application_tag = ?, key_type = ?, synchronizable = ?, "
                             "accessible = ?, access_flags = ?, biometry_state = ?, passcode_epoch = ?, "
                             "sealed_value = ? WHERE id = ?");
        bindAttributes(update, stored);
        update.bind(14, std::optional(stored.id));
        update.step();
    }

    static void bindAttributes(Statement& s, const StoredItem& stored) {
        const KeychainItem& item = stored.item;
        s.bind(1, std::optional<std::int64_t>(std::int64_t(item.itemClass)));
        s.bind(2, item.account);
        s.bind(3, item.service);
        s.bind(4, item.label);
        s.bind(5, item.applicationLabel);
        s.bind(6, item.applicationTag);
        s.bind(7, keyTypeCode(item.keyType));
        s.bind(8, std::optional<std::int64_t>(item.synchronizable));
        s.bind(9, std::optional<std::int64_t>(std::int64_t(item.accessible)));
        s.bind(10, item.accessControl
                       ? std::optional<std::int64_t>(std::uint32_t(item.accessControl->flags()))
                       : std::nullopt);
        s.bind(11, stored.biometryState);
        s.bind(12, stored.passcodeEpoch);
        s.bind(13, std::optional(stored.sealedValue));
    }
};

Keychain::Keychain(const std::filesystem::path& dataFolder, std::shared_ptr<SimulatedDevice> device) {
    if (!device)
        throw KeychainError("a keychain needs a device");
    try {
        createOwnerOnlyFolder(dataFolder);
    } catch (const std::system_error& error) {
        throw KeychainError(error.what());
    }
    impl_ = std::make_unique<Impl>(std::move(device), MasterKey::loadOrCreate(dataFolder / "keychain.key"));
    const std::filesystem::path path = dataFolder / "keychain.sqlite";
    // Attributes (accounts, labels) are not encrypted: the file, and with it the WAL, is its owner's
    // alone before SQLite first opens it.
    try {
        ensureOwnerOnlyDatabaseFiles(path);
    } catch (const std::system_error& error) {
        throw KeychainError(error.what());
    }
    if (sqlite3_open_v2(path.c_str(), &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK)
        throw KeychainError(std::string("cannot open the keychain database: ") + sqlite3_errmsg(impl_->db));
    try {
        sqlite3_busy_timeout(impl_->db, 5000);
        execute(impl_->db,
                "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA secure_delete = ON;");
        execute(impl_->db, schema);
    } catch (const SqliteFailure& failure) {
        throw KeychainError(std::string("cannot prepare the keychain database: ") + failure.what());
    }
}

Keychain::~Keychain() = default;

std::filesystem::path Keychain::defaultDataFolder() {
    return appDataDirectory();
}

namespace {

/// The checks of an item before it is stored; none when it may be stored.
std::optional<OSStatus> refusedItem(const KeychainItem& item) {
    if (!item.valueData || item.itemClass == SecClass::identity)
        return errSecParam; // an identity is added as its certificate and its key
    const auto& control = item.accessControl;
    bool thisDeviceOnly = isThisDeviceOnly(control ? control->protection() : item.accessible);
    if (control && control->requiresAuthentication() && item.synchronizable)
        return errSecParam;
    if (thisDeviceOnly && item.synchronizable)
        return errSecParam;
    return std::nullopt;
}

} // namespace

OSStatus Keychain::add(const KeychainItem& item) {
    if (auto refused = refusedItem(item))
        return *refused;
    std::lock_guard lock(impl_->mutex);
    try {
        Transaction transaction(impl_->db);
        impl_->purgeItemsOfEndedPasscode();
        OSStatus status = impl_->insertNewItem(item);
        if (status == errSecSuccess)
            transaction.commit();
        return status;
    } catch (const SqliteFailure&) {
        return errSecIO;
    }
}

OSStatus Keychain::replace(const KeychainQuery& existing, const KeychainItem& item) {
    if (existing.itemClass == SecClass::identity)
        return errSecParam;
    if (auto refused = refusedItem(item))
        return *refused;
    std::lock_guard lock(impl_->mutex);
    try {
        Transaction transaction(impl_->db);
        impl_->purgeItemsOfEndedPasscode();
        Filter filter(existing);
        Statement remove(impl_->db, "DELETE FROM items WHERE " + filter.where);
        filter.bindAll(remove);
        remove.step();
        OSStatus status = impl_->insertNewItem(item);
        // Without a commit the old items are still there: a refused or failed write loses nothing.
        if (status == errSecSuccess)
            transaction.commit();
        return status;
    } catch (const SqliteFailure&) {
        return errSecIO;
    }
}

OSStatus Keychain::copyMatching(const KeychainQuery& query, std::vector<KeychainItem>* results) {
    if (results)
        results->clear();
    std::vector<KeychainItem> found;
    std::lock_guard lock(impl_->mutex);
    try {
        Transaction transaction(impl_->db);
        impl_->purgeItemsOfEndedPasscode();
        bool identities = query.itemClass == SecClass::identity;
        KeychainQuery selection = query;
        if (identities) {
            // A tag or key type names the key half of an identity, not its certificate.
            selection.itemClass = SecClass::certificate;
            selection.applicationTag.reset();
            selection.keyType.reset();
        }
        std::vector<StoredItem> rows = impl_->select(selection);
        for (StoredItem& row : rows) {
            std::optional<std::string> identityLabel;
            std::optional<Data> certificate;
            if (identities) {
                // Pair the certificate with its private key; a certificate without one is no identity.
                KeychainQuery keyQuery;
                keyQuery.itemClass = SecClass::key;
                keyQuery.applicationLabel = row.item.applicationLabel;
                keyQuery.applicationTag = query.applicationTag;
                keyQuery.keyType = query.keyType;
                keyQuery.synchronizable = SynchronizableQuery::any;
                std::vector<StoredItem> keys = impl_->select(keyQuery);
                if (keys.empty())
                    continue;
                if (query.returnData) {
                    certificate = impl_->open(row);
                    if (!certificate)
                        return errSecDecode;
                }
                identityLabel = row.item.label;
                row = std::move(keys.front()); // the key's protection governs the identity
            }
            if (query.returnData) {
                Access access = impl_->accessTo(row, query);
                if (access != Access::granted) {
                    if (auto status = Impl::refusal(access, query.authenticationUI))
                        return *status;
                    continue;
                }
                row.item.valueData = impl_->open(row);
                if (!row.item.valueData)
                    return errSecDecode;
            }
            if (identities) {
                row.item.itemClass = SecClass::identity;
                row.item.label = std::move(identityLabel);
                row.item.certificateData = std::move(certificate);
            }
            found.push_back(std::move(row.item));
            if (query.matchLimit == MatchLimit::one)
                break;
        }
        transaction.commit();
    } catch (const SqliteFailure&) {
        return errSecIO;
    }
    if (found.empty())
        return errSecItemNotFound;
    if (results)
        *results = std::move(found);
    return errSecSuccess;
}

OSStatus Keychain::update(const KeychainQuery& query, const KeychainAttributesToUpdate& changes) {
    if (query.itemClass == SecClass::identity)
        return errSecParam;
    std::lock_guard lock(impl_->mutex);
    try {
        Transaction transaction(impl_->db);
        impl_->purgeItemsOfEndedPasscode();
        std::vector<StoredItem> rows = impl_->select(query);
        if (rows.empty())
            return errSecItemNotFound;
        for (StoredItem& row : rows) {
            Access access = impl_->accessTo(row, query);
            if (access != Access::granted) {
                // Changing an item is using it: the same rule as reading its value, and never silently.
                return Impl::refusal(access, query.authenticationUI).value_or(errSecInteractionNotAllowed);
            }
            std::optional<Data> value = changes.valueData ? changes.valueData : impl_->open(row);
            if (!value)
                return errSecDecode;
            if (changes.account)
                row.item.account = changes.account;
            if (changes.service)
                row.item.service = changes.service;
            if (changes.label)
                row.item.label = changes.label;
            for (const StoredItem& other : impl_->select(uniquenessQuery(row.item)))
                if (other.id != row.id)
                    return errSecDuplicateItem;
            row.sealedValue = impl_->seal(row, *value);
            OPENSSL_cleanse(value->data(), value->size());
            impl_->replace(row);
        }
        transaction.commit();
        return errSecSuccess;
    } catch (const SqliteFailure&) {
        return errSecIO;
    }
}

OSStatus Keychain::delete_(const KeychainQuery& query) {
    std::lock_guard lock(impl_->mutex);
    try {
        Transaction transaction(impl_->db);
        impl_->purgeItemsOfEndedPasscode();
        int removed = 0;
        if (query.itemClass == SecClass::identity) {
            // Both halves go: the certificates and the keys they pair with.
            KeychainQuery certificates = query;
            certificates.itemClass = SecClass::certificate;
            for (const StoredItem& certificate : impl_->select(certificates)) {
                Statement deleteKeys(impl_->db,
                                     "DELETE FROM items WHERE item_class = ? AND application_label = ?");
                deleteKeys.bind(1, std::optional<std::int64_t>(std::int64_t(SecClass::key)));
                deleteKeys.bind(2, certificate.item.applicationLabel);
                deleteKeys.step();
                Statement deleteCertificate(impl_->db, "DELETE FROM items WHERE id = ?");
                deleteCertificate.bind(1, std::optional(certificate.id));
                deleteCertificate.step();
                ++removed;
            }
        } else {
            Filter filter(query);
            Statement statement(impl_->db, "DELETE FROM items WHERE " + filter.where);
            filter.bindAll(statement);
            statement.step();
            removed = sqlite3_changes(impl_->db);
        }
        transaction.commit();
        return removed > 0 ? errSecSuccess : errSecItemNotFound;
    } catch (const SqliteFailure&) {
        return errSecIO;
    }
}

} // namespace hvk
