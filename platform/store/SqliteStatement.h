#pragma once

// Only platform/store includes this header: it is the one place that sees SQLite.

#include <cstdint>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace platform {

// One prepared statement. Texts and numbers are always bound, never spliced into
// the SQL, since keys and values come from content and from callers.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) _stmt = nullptr;
    }
    ~SqliteStatement() { sqlite3_finalize(_stmt); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Bind(int index, std::string_view text) {
        return _stmt && sqlite3_bind_text64(_stmt, index, text.data(), static_cast<sqlite3_uint64>(text.size()),
                                            SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
    }
    bool Bind(int index, std::int64_t number) {
        return _stmt && sqlite3_bind_int64(_stmt, index, static_cast<sqlite3_int64>(number)) == SQLITE_OK;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return _stmt ? sqlite3_step(_stmt) : SQLITE_ERROR; }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        const int size = sqlite3_column_bytes(_stmt, column);
        return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
    }
    std::int64_t Int(int column) const { return static_cast<std::int64_t>(sqlite3_column_int64(_stmt, column)); }
    std::string Error() const { return sqlite3_errmsg(_db); }

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
};

} // namespace platform
