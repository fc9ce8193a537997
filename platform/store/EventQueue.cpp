/*
 * Keeps a queue of texts in two SQLite tables, one for the entries and one for how far each named
 * reader has got. An append makes room under the bound, charges what it removes to the readers
 * that had not got that far, then inserts. A reader looks with Unread and Dropped, which change
 * nothing, and confirms with Take, which moves its place and trims entries. Open must come first,
 * then AddReader, because Close forgets the readers of the run. Append and Take roll back when a
 * step inside their transaction fails.
 */
#include "platform/store/EventQueue.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/SqliteStatement.h"

namespace platform {

EventQueue::~EventQueue() { Close(); }

bool EventQueue::Open(const std::string& path) {
    Close();
    if (path != ":memory:") {
        const std::filesystem::path file(path);
        std::error_code error;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            Log::Error("queue: cannot make the folder of \"" + path + "\": " + error.message());
            return false;
        }
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // The store's own connection may hold the shared file for a moment.
        sqlite3_busy_timeout(db, 2000);
        rc = sqlite3_exec(db,
                          "CREATE TABLE IF NOT EXISTS event_queue(seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "text TEXT NOT NULL);"
                          "CREATE TABLE IF NOT EXISTS event_readers(name TEXT PRIMARY KEY, "
                          "cursor INTEGER NOT NULL, dropped INTEGER NOT NULL)",
                          nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so the message comes from it
        // and it still has to be closed; closing null does nothing.
        Log::Error("queue: cannot open \"" + path + "\": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        return false;
    }
    _db = db;
    return true;
}

void EventQueue::Close() {
    if (!_db) return;
    // Statements go before the connection: sqlite3_close refuses to close while one is still
    // unfinalized. Finalizing one that was never prepared does nothing.
    for (sqlite3_stmt** kept : {&_begin, &_commit, &_insert, &_count}) {
        sqlite3_finalize(*kept);
        *kept = nullptr;
    }
    sqlite3_close(_db);
    _db = nullptr;
    _readers.clear();
}

bool EventQueue::Exec(const char* sql, const char* what) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::Error(std::string("queue: cannot ") + what + ": " + sqlite3_errmsg(_db));
    return false;
}

// Logs nothing itself; the caller reads the reason from the connection. A failure leaves `kept`
// null, so the next call tries again.
bool EventQueue::Prepare(sqlite3_stmt*& kept, const char* sql) const {
    if (kept) return true;
    if (sqlite3_prepare_v2(_db, sql, -1, &kept, nullptr) == SQLITE_OK) return true;
    sqlite3_finalize(kept);
    kept = nullptr;
    return false;
}

bool EventQueue::Run(sqlite3_stmt*& kept, const char* sql, const char* what) {
    if (!Prepare(kept, sql)) {
        Log::Error(std::string("queue: cannot ") + what + ": " + sqlite3_errmsg(_db));
        return false;
    }
    const int rc = sqlite3_step(kept);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) Log::Error(std::string("queue: cannot ") + what + ": " + sqlite3_errmsg(_db)); // before the reset
    sqlite3_reset(kept);
    return ok;
}

bool EventQueue::Append(std::string_view text, std::size_t capacity) {
    if (!_db) {
        Log::Error("queue: cannot append: no queue is open");
        return false;
    }
    if (capacity == 0) return false;
    // Takes the write lock at once, so no other connection can change the table between counting
    // the entries and inserting.
    if (!Run(_begin, "BEGIN IMMEDIATE", "append")) return false;
    const std::size_t size = Size();
    bool ok = true;
    if (size >= capacity) {
        // The newest entry that must go to leave room for one more.
        SqliteStatement last(_db, "SELECT seq FROM event_queue ORDER BY seq LIMIT 1 OFFSET ?1");
        // With 7 entries and a capacity of 5 the offset is 2, the third oldest: removing up to it
        // leaves 4, and the insert makes 5.
        ok = last.Bind(1, static_cast<std::int64_t>(size - capacity)) && last.Step() == SQLITE_ROW;
        const std::int64_t cutoff = ok ? last.Int(0) : 0;
        // Must run before the delete, as it counts the rows about to go. With entries 1 to 5, a
        // cutoff of 5 and a cursor of 3, the reader is charged 2.
        SqliteStatement count(_db, "UPDATE event_readers SET dropped = dropped + (SELECT COUNT(*) FROM event_queue "
                                   "WHERE seq <= ?1 AND seq > event_readers.cursor)");
        ok = ok && count.Bind(1, cutoff) && count.Step() == SQLITE_DONE;
        SqliteStatement drop(_db, "DELETE FROM event_queue WHERE seq <= ?1");
        ok = ok && drop.Bind(1, cutoff) && drop.Step() == SQLITE_DONE;
    }
    ok = ok && Prepare(_insert, "INSERT INTO event_queue(text) VALUES(?1)");
    // Bound without a copy: the text outlives the step, and the binding is cleared after it.
    ok = ok &&
         sqlite3_bind_text64(_insert, 1, text.data(), static_cast<sqlite3_uint64>(text.size()), SQLITE_STATIC,
                             SQLITE_UTF8) == SQLITE_OK &&
         sqlite3_step(_insert) == SQLITE_DONE;
    if (!ok) Log::Error(std::string("queue: cannot append: ") + sqlite3_errmsg(_db)); // before the reset
    if (_insert) {
        sqlite3_reset(_insert);
        sqlite3_clear_bindings(_insert);
    }
    if (!ok) {
        Exec("ROLLBACK", "roll back");
        return false;
    }
    return Run(_commit, "COMMIT", "append");
}

std::size_t EventQueue::Size() const {
    if (!_db) return 0;
    if (!Prepare(_count, "SELECT COUNT(*) FROM event_queue")) return 0;
    const std::size_t size =
        sqlite3_step(_count) == SQLITE_ROW ? static_cast<std::size_t>(sqlite3_column_int64(_count, 0)) : 0;
    // Without the reset the statement would stay on its row and hold its read open.
    sqlite3_reset(_count);
    return size;
}

bool EventQueue::AddReader(std::string_view name) {
    if (!_db) {
        Log::Error("queue: cannot add a reader: no queue is open");
        return false;
    }
    // A name already in the file keeps its cursor and dropped count, so the reader resumes where
    // it stopped.
    SqliteStatement add(_db, "INSERT OR IGNORE INTO event_readers(name, cursor, dropped) VALUES(?1, 0, 0)");
    if (!add.Bind(1, name) || add.Step() != SQLITE_DONE) {
        Log::Error("queue: cannot add a reader: " + add.Error());
        return false;
    }
    if (std::find(_readers.begin(), _readers.end(), name) == _readers.end()) _readers.emplace_back(name);
    return true;
}

std::vector<EventQueue::Entry> EventQueue::Unread(std::string_view reader, std::size_t limit) const {
    std::vector<Entry> entries;
    if (!_db) return entries;
    // An unknown reader gives a NULL cursor, which no seq compares greater than, so the result is
    // empty. The same entries come back until Take moves the cursor.
    SqliteStatement select(_db, "SELECT seq, text FROM event_queue WHERE seq > (SELECT cursor FROM event_readers "
                                "WHERE name = ?1) ORDER BY seq LIMIT ?2");
    if (!select.Bind(1, reader) || !select.Bind(2, static_cast<std::int64_t>(limit))) return entries;
    int rc;
    while ((rc = select.Step()) == SQLITE_ROW) entries.push_back(Entry{select.Int(0), select.Text(1)});
    if (rc != SQLITE_DONE) Log::Error("queue: cannot read: " + select.Error());
    return entries;
}

std::int64_t EventQueue::Dropped(std::string_view reader) const {
    if (!_db) return 0;
    SqliteStatement select(_db, "SELECT dropped FROM event_readers WHERE name = ?1");
    return select.Bind(1, reader) && select.Step() == SQLITE_ROW ? select.Int(0) : 0;
}

// Needs an open queue, which Take has checked. The 0 returned on failure is below any seq, so Take
// then trims nothing.
std::int64_t EventQueue::Cursor(std::string_view reader) const {
    SqliteStatement select(_db, "SELECT cursor FROM event_readers WHERE name = ?1");
    return select.Bind(1, reader) && select.Step() == SQLITE_ROW ? select.Int(0) : 0;
}

bool EventQueue::Take(std::string_view reader, std::int64_t seq, std::int64_t droppedPassedOn) {
    if (!_db) {
        Log::Error("queue: cannot take: no queue is open");
        return false;
    }
    if (!Run(_begin, "BEGIN IMMEDIATE", "take")) return false;
    // The cursor never moves back, even for an older seq. The dropped count is reduced, not
    // zeroed, so later drops survive: 3 passed on out of a count now at 5 leaves 2.
    SqliteStatement update(_db, "UPDATE event_readers SET cursor = MAX(cursor, ?2), "
                                "dropped = MAX(0, dropped - ?3) WHERE name = ?1");
    bool ok = update.Bind(1, reader) && update.Bind(2, seq) && update.Bind(3, droppedPassedOn) &&
              update.Step() == SQLITE_DONE;
    std::int64_t slowest = std::numeric_limits<std::int64_t>::max();
    // Read after the update, in the same transaction, so this reader's new place counts. Cursors
    // at 8 and 5 give 5, and entries 6 to 8 stay for the slower reader.
    for (const std::string& name : _readers) slowest = std::min(slowest, Cursor(name));
    // With no readers `slowest` is still the largest integer, and the delete would empty the
    // queue.
    if (ok && !_readers.empty()) {
        SqliteStatement trim(_db, "DELETE FROM event_queue WHERE seq <= ?1");
        ok = trim.Bind(1, slowest) && trim.Step() == SQLITE_DONE;
    }
    if (!ok) {
        Log::Error(std::string("queue: cannot take: ") + sqlite3_errmsg(_db));
        Exec("ROLLBACK", "roll back");
        return false;
    }
    return Run(_commit, "COMMIT", "take");
}

} // namespace platform
