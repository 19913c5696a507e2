#pragma once
// The items table: how an item is stored as a row, found by a query, and bound to its sealed value.
#include "keychain/Keychain.h"

#include "SqliteStatement.h"

#include <functional>
#include <string>
#include <vector>

namespace hvk::keychain_detail {

inline constexpr const char* schema = R"sql(
CREATE TABLE IF NOT EXISTS items (
    id INTEGER PRIMARY KEY,
    item_class INTEGER NOT NULL,
    account TEXT,
    service TEXT,
    label TEXT,
    application_label BLOB,
    application_tag BLOB,
    key_type INTEGER,
    synchronizable INTEGER NOT NULL,
    accessible INTEGER NOT NULL,
    access_flags INTEGER,
    biometry_state BLOB,
    passcode_epoch BLOB,
    sealed_value BLOB NOT NULL
);
CREATE INDEX IF NOT EXISTS items_by_account ON items (item_class, account);
)sql";

inline constexpr const char* columns =
    "id, item_class, account, service, label, application_label, application_tag, "
    "key_type, synchronizable, accessible, access_flags, biometry_state, "
    "passcode_epoch, sealed_value";

/// A row as stored: the public attributes plus what the value is bound to.
struct StoredItem {
    std::int64_t id = 0;
    KeychainItem item;
    std::optional<Data> biometryState;
    std::optional<Data> passcodeEpoch;
    Data sealedValue;
};

std::optional<std::int64_t> keyTypeCode(const std::optional<KeyType>& type);
StoredItem readRow(const Statement& row);
/// The attributes that say which item this is and how it is protected: a sealed value moved to any other
/// row, or a row whose protection was edited, no longer opens.
Data associatedData(const StoredItem& stored);
/// The attributes that make two items the same item, per class.
KeychainQuery uniquenessQuery(const KeychainItem& item);
/// Missing identifying attributes are stored as empty values, as the platform does.
void normalise(KeychainItem& item);

/// The WHERE clause and its bindings for the attributes a query names.
struct Filter {
    std::string where = "item_class = ?";
    std::vector<std::function<void(Statement&, int)>> binders;

    explicit Filter(const KeychainQuery& q) {
        binders.push_back(
            [c = std::int64_t(q.itemClass)](Statement& s, int i) { s.bind(i, std::optional(c)); });
        text("account", q.account);
        text("service", q.service);
        text("label", q.label);
        blob("application_label", q.applicationLabel);
        blob("application_tag", q.applicationTag);
        if (q.keyType) {
            where += " AND key_type = ?";
            binders.push_back([c = keyTypeCode(q.keyType)](Statement& s, int i) { s.bind(i, c); });
        }
        switch (q.synchronizable) {
        case SynchronizableQuery::absent:
        case SynchronizableQuery::false_:
            where += " AND synchronizable = 0";
            break;
        case SynchronizableQuery::true_:
            where += " AND synchronizable = 1";
            break;
        case SynchronizableQuery::any:
            break;
        }
    }
    void text(const char* column, const std::optional<std::string>& value) {
        if (!value)
            return;
        where += std::string(" AND ") + column + " = ?";
        binders.push_back([value](Statement& s, int i) { s.bind(i, value); });
    }
    void blob(const char* column, const std::optional<Data>& value) {
        if (!value)
            return;
        where += std::string(" AND ") + column + " = ?";
        binders.push_back([value](Statement& s, int i) { s.bind(i, value); });
    }
    void bindAll(Statement& statement) const {
        for (std::size_t i = 0; i < binders.size(); ++i)
            binders[i](statement, int(i + 1));
    }
};

class Transaction {
public:
    explicit Transaction(sqlite3* db)
        : db_(db) {
        execute(db_, "BEGIN IMMEDIATE");
    }
    ~Transaction() {
        if (!committed_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        execute(db_, "COMMIT");
        committed_ = true;
    }

private:
    sqlite3* db_;
    bool committed_ = false;
};

} // namespace hvk::keychain_detail
