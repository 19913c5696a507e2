/*
 * Keeps every domain's values as rows of one SQLite table, keyed by domain and key, over a single
 * connection. Each query locks the connection's mutex, prepares a statement of its own and passes
 * the blob through the functions of defaults_detail. A write gives up that lock before notify runs
 * the change handlers on the writing thread. Registered values live apart in memory, and object
 * and dictionary here do not consult them; UserDefaults does the merging.
 */
#include "defaults/UserDefaults.h"
#include "foundation/DataDirectory.h"
#include "security/OwnerOnlyFiles.h"

#include "PropertyCoding.h"

#include <sqlite3.h>

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

namespace hvk {

namespace {

// Finalizes the statement on every way out of a method, exceptions included.
struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

} // namespace

// Three mutexes guard separate things: the connection, the handler list with its token counter,
// and the registered values. Adding a handler therefore does not wait for a running query.
struct DefaultsStore::Impl {
    sqlite3* db = nullptr;
    mutable std::mutex mutex;
    std::mutex handlersMutex;
    std::vector<std::pair<int, ChangeHandler>> handlers;
    mutable std::mutex registeredMutex;
    PropertyDictionary registered;
    int nextToken = 1;

    // Also runs when the store's constructor throws, as impl_ is complete by then; closing a null
    // handle does nothing. Statements are locals of the methods, so none is left open to make the
    // close fail.
    ~Impl() { sqlite3_close(db); }

    StatementPtr prepare(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw DefaultsStoreError(std::string("defaults query failed: ") + sqlite3_errmsg(db));
        return StatementPtr(statement);
    }
    // Parameter indexes start at 1. The explicit length keeps embedded zero bytes, and
    // SQLITE_TRANSIENT makes SQLite copy the text, so it need not outlive the call.
    static void bindText(sqlite3_stmt* s, int index, const std::string& text) {
        sqlite3_bind_text(s, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    // For statements that return no rows. Any other outcome than done throws, a lock still held
    // after the busy timeout included.
    void run(sqlite3_stmt* s) const {
        if (sqlite3_step(s) != SQLITE_DONE)
            throw DefaultsStoreError(std::string("defaults write failed: ") + sqlite3_errmsg(db));
    }
};

DefaultsStore::DefaultsStore(const std::filesystem::path& dataFolder)
    : impl_(std::make_unique<Impl>()) {
    const std::filesystem::path path = dataFolder / "defaults.sqlite";
    // SQLite gives the -wal and -shm files the main file's permissions, so the main file is made first.
    try {
        createOwnerOnlyFolder(dataFolder);
        ensureOwnerOnlyDatabaseFiles(path);
    } catch (const std::system_error& error) {
        // Callers get a single exception type, whether the file system or SQLite refused.
        throw DefaultsStoreError(error.what());
    }
    // There is no SQLITE_OPEN_CREATE, so the file has to exist already, which the step above takes
    // care of. After a failure the handle is still used for the error text and closed by Impl.
    if (sqlite3_open_v2(path.c_str(), &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK)
        throw DefaultsStoreError(std::string("cannot open the defaults database: ") +
                                 sqlite3_errmsg(impl_->db));
    // Waits up to 5 seconds for a lock held by another connection, such as that of another
    // process, before a statement fails as busy.
    sqlite3_busy_timeout(impl_->db, 5000);
    char* message = nullptr;
    // The primary key does more than speed up lookups: the ON CONFLICT clause in set needs that
    // unique pair.
    if (sqlite3_exec(impl_->db,
                     "PRAGMA journal_mode = WAL;"
                     "CREATE TABLE IF NOT EXISTS defaults (domain TEXT NOT NULL, key TEXT NOT NULL, "
                     "value BLOB NOT NULL, PRIMARY KEY (domain, key));",
                     nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        // SQLite allocated the message, so it is copied first and then freed with SQLite's own
        // function.
        sqlite3_free(message);
        throw DefaultsStoreError("cannot prepare the defaults database: " + text);
    }
}

DefaultsStore::~DefaultsStore() = default;

std::filesystem::path DefaultsStore::defaultDataFolder() {
    return appDataDirectory();
}

std::shared_ptr<DefaultsStore> DefaultsStore::shared() {
    // A function-local static is initialized once even when threads race for it. If the
    // constructor throws, the next call tries again.
    static const std::shared_ptr<DefaultsStore> store = std::make_shared<DefaultsStore>(defaultDataFolder());
    return store;
}

void DefaultsStore::registerDefaults(const PropertyDictionary& defaults) {
    std::lock_guard lock(impl_->registeredMutex);
    // Merges into what is registered: a repeated key takes the new value, other keys stay.
    for (const auto& [key, value] : defaults)
        impl_->registered.insert_or_assign(key, value);
}

PropertyDictionary DefaultsStore::registeredDefaults() const {
    std::lock_guard lock(impl_->registeredMutex);
    return impl_->registered;
}

int DefaultsStore::addChangeHandler(ChangeHandler handler) {
    std::lock_guard lock(impl_->handlersMutex);
    // Tokens count up from 1 and are not reused, so an old token cannot remove a newer handler.
    int token = impl_->nextToken++;
    impl_->handlers.emplace_back(token, std::move(handler));
    return token;
}

void DefaultsStore::removeChangeHandler(int token) {
    std::lock_guard lock(impl_->handlersMutex);
    std::erase_if(impl_->handlers, [token](const auto& entry) { return entry.first == token; });
}

// The handlers are copied under the lock and called without it, so a handler may add or remove
// handlers without deadlock. One removed meanwhile by another thread can still get this call.
void DefaultsStore::notify(const std::string& domain, const std::string& key) {
    std::vector<ChangeHandler> handlers;
    {
        std::lock_guard lock(impl_->handlersMutex);
        for (const auto& entry : impl_->handlers)
            handlers.push_back(entry.second);
    }
    for (const auto& handler : handlers)
        handler(domain, key);
}

std::optional<PropertyValue> DefaultsStore::object(const std::string& domain, const std::string& key) const {
    std::lock_guard lock(impl_->mutex);
    auto s = impl_->prepare("SELECT value FROM defaults WHERE domain = ? AND key = ?");
    Impl::bindText(s.get(), 1, domain);
    Impl::bindText(s.get(), 2, key);
    if (sqlite3_step(s.get()) != SQLITE_ROW)
        return std::nullopt;
    // The bytes belong to the statement, so they are decoded before it is finalized. SQLite gives
    // a null pointer for an empty blob, which reads as nothing; encode writes at least a tag byte.
    auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s.get(), 0));
    int n = sqlite3_column_bytes(s.get(), 0);
    if (!p)
        return std::nullopt;
    return defaults_detail::decode(ByteView(p, std::size_t(n)));
}

void DefaultsStore::set(const std::string& domain, const std::string& key, const PropertyValue& value) {
    // Encoded before locking, to hold the connection no longer than needed.
    Data encoded = defaults_detail::encode(value);
    {
        std::lock_guard lock(impl_->mutex);
        auto s = impl_->prepare("INSERT INTO defaults (domain, key, value) VALUES (?, ?, ?) "
                                "ON CONFLICT (domain, key) DO UPDATE SET value = excluded.value");
        Impl::bindText(s.get(), 1, domain);
        Impl::bindText(s.get(), 2, key);
        sqlite3_bind_blob(s.get(), 3, encoded.data(), int(encoded.size()), SQLITE_TRANSIENT);
        impl_->run(s.get());
    }
    // Runs after the block has released the mutex, which is not recursive, so a handler can read
    // the store. A write that threw does not get here.
    notify(domain, key);
}

void DefaultsStore::remove(const std::string& domain, const std::string& key) {
    {
        std::lock_guard lock(impl_->mutex);
        auto s = impl_->prepare("DELETE FROM defaults WHERE domain = ? AND key = ?");
        Impl::bindText(s.get(), 1, domain);
        Impl::bindText(s.get(), 2, key);
        impl_->run(s.get());
        // The count belongs to the connection's latest change, so it must be read before the lock
        // is released. Removing a key that was not there notifies nobody.
        if (sqlite3_changes(impl_->db) == 0)
            return;
    }
    notify(domain, key);
}

void DefaultsStore::removeDomain(const std::string& domain) {
    {
        std::lock_guard lock(impl_->mutex);
        auto s = impl_->prepare("DELETE FROM defaults WHERE domain = ?");
        Impl::bindText(s.get(), 1, domain);
        impl_->run(s.get());
    }
    // Unlike remove, this notifies even when the domain held no rows.
    notify(domain, "");
}

PropertyDictionary DefaultsStore::dictionary(const std::string& domain) const {
    std::lock_guard lock(impl_->mutex);
    auto s = impl_->prepare("SELECT key, value FROM defaults WHERE domain = ?");
    Impl::bindText(s.get(), 1, domain);
    PropertyDictionary result;
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s.get(), 1));
        int n = sqlite3_column_bytes(s.get(), 1);
        if (!key || !p)
            continue;
        // A row that does not decode is left out and the others are still returned. The key's
        // length comes from SQLite rather than from a terminating zero, so keys with embedded
        // zeros survive.
        if (auto value = defaults_detail::decode(ByteView(p, std::size_t(n))))
            result.insert_or_assign(std::string(key, std::size_t(sqlite3_column_bytes(s.get(), 0))),
                                    std::move(*value));
    }
    return result;
}

} // namespace hvk
