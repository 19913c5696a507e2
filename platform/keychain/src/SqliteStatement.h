/*
 * Wraps a prepared SQLite statement so that it is finalized when it leaves scope and its errors
 * arrive as exceptions. The order of use is prepare, bind, step, then read columns while step()
 * returned true. Optionals stand for SQL NULL in both directions.
 */
#pragma once
// Thin RAII over sqlite3 statements for the keychain store.
#include "security/Bytes.h"

#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace hvk::keychain_detail {

struct SqliteFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    // If preparing fails, the constructor throws and the destructor does not run; SQLite leaves no
    // statement behind in that case. The connection is borrowed and must outlive this object.
    Statement(sqlite3* db, const std::string& sql)
        : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
            throw SqliteFailure(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1, unlike the column indexes below, which start at 0.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary may be passed.
    void bind(int index, const std::optional<std::string>& text) {
        check(text ? sqlite3_bind_text(stmt_, index, text->data(), int(text->size()), SQLITE_TRANSIENT)
                   : sqlite3_bind_null(stmt_, index));
    }
    void bind(int index, const std::optional<Data>& blob) {
        // An empty blob is a value, not NULL: bind it with a non-null pointer.
        static const std::uint8_t empty = 0;
        check(blob ? sqlite3_bind_blob(stmt_, index, blob->empty() ? &empty : blob->data(), int(blob->size()),
                                       SQLITE_TRANSIENT)
                   : sqlite3_bind_null(stmt_, index));
    }
    void bind(int index, std::optional<std::int64_t> value) {
        check(value ? sqlite3_bind_int64(stmt_, index, *value) : sqlite3_bind_null(stmt_, index));
    }

    /// True while rows come back.
    bool step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        // Anything but a row or the end is an error, including a busy database.
        throw SqliteFailure(sqlite3_errmsg(db_));
    }

    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    // Needed because sqlite3_column_int64 gives 0 for NULL, which would look like a stored zero.
    std::optional<std::int64_t> optionalInteger(int column) const {
        return isNull(column) ? std::nullopt : std::optional(integer(column));
    }
    std::optional<std::string> text(int column) const {
        if (isNull(column))
            return std::nullopt;
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // The length is asked for after the text, so it counts the bytes of the UTF-8 form. Using
        // it keeps embedded zero bytes.
        return std::string(p ? p : "", std::size_t(sqlite3_column_bytes(stmt_, column)));
    }
    std::optional<Data> blob(int column) const {
        if (isNull(column))
            return std::nullopt;
        auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
        int n = sqlite3_column_bytes(stmt_, column);
        // SQLite returns a null pointer for a blob of length zero. NULL was ruled out above, so
        // this is an empty value, and an empty Data that was bound comes back as empty, not as
        // nullopt.
        return p ? Data(p, p + n) : Data{};
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK)
            throw SqliteFailure(sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

inline void execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied and freed before the throw.
        std::string text = message ? message : "sqlite error";
        sqlite3_free(message);
        throw SqliteFailure(text);
    }
}

} // namespace hvk::keychain_detail
