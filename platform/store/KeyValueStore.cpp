/*
 * Keeps string pairs in the kv table of one SQLite database. Open stores the connection in _db
 * only once the table is known to exist, and a null _db is what marks the store as closed for the
 * other methods. Get, Keys, IntegrityCheck and Execute prepare a statement for each call and drop
 * it on return, while Set keeps its own in _upsert until Close. Set and Remove test _readOnly
 * before _db, so in that mode they report success even with no store open.
 */
#include "platform/store/KeyValueStore.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/SqliteStatement.h"

namespace platform {
namespace {

// For log messages only: the key is not escaped here, and SQL receives its keys through binding.
std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

} // namespace

KeyValueStore::KeyValueStore(Scene& /*scene*/) {}

KeyValueStore::~KeyValueStore() { Close(); }

bool KeyValueStore::Open(const std::string& path) {
    // Comes before the new path is tried, so a failed Open leaves the store closed, even if
    // another file was open before.
    Close();
    if (path != ":memory:") {
        const std::filesystem::path file(path);
        // A bare name such as "store.sqlite" has no parent, so there is no folder to make.
        if (file.has_parent_path()) {
            std::error_code error;
            // The error_code form reports a failure instead of throwing, and a folder that already
            // exists is not an error.
            std::filesystem::create_directories(file.parent_path(), error);
            if (error) {
                Log::Error("store: cannot make the folder of \"" + path + "\": " + error.message());
                return false;
            }
        }
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // Another process (a second game window) may hold the file for a moment.
        sqlite3_busy_timeout(db, 2000);
        // Also the first read of the file: a file that is not a database fails here.
        rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr,
                          nullptr, nullptr);
    }
    // SQLite usually hands back a connection even when opening fails. Its message has to be read
    // before the close, and it must be closed; db is null only if SQLite could not allocate it,
    // and closing null does nothing.
    if (rc != SQLITE_OK) {
        Log::Error("store: cannot open \"" + path + "\": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        return false;
    }
    _db = db;
    _path = path;
    return true;
}

void KeyValueStore::Close() {
    if (!_db) return;
    // The statement goes before its connection, because sqlite3_close refuses while a prepared
    // statement is left. Nulling it makes the next Set prepare one for the new connection.
    sqlite3_finalize(_upsert);
    _upsert = nullptr;
    sqlite3_close(_db); // every other statement is finalised as it goes, so this cannot be refused
    _db = nullptr;
    _path.clear();
}

// Reads the whole value to answer, and a read that fails also counts as false.
bool KeyValueStore::Has(std::string_view key) const { return Get(key).has_value(); }

// An empty result means either an absent key or a failed read; only the failure is logged. A
// stored empty text comes back as an engaged optional holding "".
std::optional<std::string> KeyValueStore::Get(std::string_view key) const {
    if (!_db) {
        Log::Error("store: cannot read " + Quoted(key) + ": no store is open");
        return std::nullopt;
    }
    SqliteStatement statement(_db, "SELECT value FROM kv WHERE key = ?1");
    if (!statement.Bind(1, key)) {
        Log::Error("store: cannot read " + Quoted(key) + ": " + statement.Error());
        return std::nullopt;
    }
    const int rc = statement.Step();
    // The key is the primary key, so one step finds the only possible row. SQLITE_DONE without a
    // row just means that the key is absent.
    if (rc == SQLITE_ROW) return statement.Text(0);
    if (rc != SQLITE_DONE) Log::Error("store: cannot read " + Quoted(key) + ": " + statement.Error());
    return std::nullopt;
}

bool KeyValueStore::Set(std::string_view key, std::string_view value) {
    if (_readOnly) {
        LogDebug("store: kept as it is, not saved ", key);
        return true;
    }
    if (!_db) {
        LogFailure("save", key, "no store is open");
        return false;
    }
    // Prepared by the first Set after an Open and reused by later ones. If preparing fails,
    // _upsert stays null and the next Set tries again.
    if (!_upsert &&
        sqlite3_prepare_v2(_db,
                           "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &_upsert, nullptr) != SQLITE_OK) {
        sqlite3_finalize(_upsert);
        _upsert = nullptr;
        LogFailure("save", key, sqlite3_errmsg(_db));
        return false;
    }
    // Bound without a copy: both texts outlive the step, and the bindings are cleared after it.
    const bool ok =
        sqlite3_bind_text64(_upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK &&
        sqlite3_bind_text64(_upsert, 2, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK &&
        sqlite3_step(_upsert) == SQLITE_DONE;
    if (!ok) LogFailure("save", key, sqlite3_errmsg(_db)); // before the reset, which may set another
    // Without the reset the statement could not be bound again for the next save. Clearing drops
    // the pointers into the caller's key and value, which need not live beyond this call.
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    if (!ok) return false;
    LogDebug("store: saved ", key);
    return true;
}

bool KeyValueStore::Remove(std::string_view key) {
    if (_readOnly) return true;
    // A DELETE that matches no row still ends in SQLITE_DONE, which is why removing an absent key
    // succeeds.
    if (!Execute("DELETE FROM kv WHERE key = ?1", key, nullptr, "remove")) return false;
    LogDebug("store: removed ", key);
    return true;
}

// The order is SQLite's default byte order, so "Zoo" comes before "apple". If a step fails midway,
// the keys read so far are still returned.
std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    if (!_db) {
        Log::Error("store: cannot list the keys: no store is open");
        return keys;
    }
    SqliteStatement statement(_db, "SELECT key FROM kv ORDER BY key");
    int rc;
    while ((rc = statement.Step()) == SQLITE_ROW) keys.push_back(statement.Text(0));
    if (rc != SQLITE_DONE) Log::Error("store: cannot list the keys: " + statement.Error());
    return keys;
}

std::string KeyValueStore::IntegrityCheck() const {
    if (!_db) return "no store is open";
    SqliteStatement statement(_db, "PRAGMA integrity_check");
    std::string result;
    int rc;
    while ((rc = statement.Step()) == SQLITE_ROW) result += (result.empty() ? "" : "; ") + statement.Text(0);
    // A failed step discards the rows gathered so far and returns only SQLite's error text.
    if (rc != SQLITE_DONE) return statement.Error();
    return result;
}

// Runs a statement that returns no rows: a first step giving SQLITE_ROW would count as a failure.
// The key is bound to ?1, and a null value means the SQL has no ?2. The text in what is the verb
// of the log message.
bool KeyValueStore::Execute(const char* sql, std::string_view key, const std::string_view* value, const char* what) {
    if (!_db) {
        LogFailure(what, key, "no store is open");
        return false;
    }
    SqliteStatement statement(_db, sql);
    if (!statement.Bind(1, key) || (value && !statement.Bind(2, *value)) || statement.Step() != SQLITE_DONE) {
        LogFailure(what, key, statement.Error());
        return false;
    }
    return true;
}

// Built only when something failed.
void KeyValueStore::LogFailure(const char* what, std::string_view key, std::string_view reason) const {
    Log::Error(std::string("store: cannot ") + what + " " + Quoted(key) + ": " + std::string(reason));
}

// The message must bring its own trailing space: "store: saved " with the key sofa gives store:
// saved "sofa". Assigning into _line reuses its capacity from earlier calls.
void KeyValueStore::LogDebug(std::string_view message, std::string_view key) {
    _line.assign(message);
    _line += '"';
    _line += key;
    _line += '"';
    Log::Debug(_line);
}

std::filesystem::path KeyValueStore::DefaultPath() {
    // Relative values are invalid by the XDG rules and are ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // With XDG_DATA_HOME set to /data the result is /data/tidyroom/store.sqlite; an empty or
    // relative value falls through to HOME.
    if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "tidyroom" / "store.sqlite";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "tidyroom" / "store.sqlite";
    return std::filesystem::path("tidyroom") / "store.sqlite"; // no home at all: the working folder
}

} // namespace platform
