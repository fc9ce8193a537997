#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A persistent, bounded first-in-first-out queue of texts in SQLite, read by named
// readers that each keep their own place. It may share the store's file: its
// tables are event_queue(seq, text) and event_readers(name, cursor, dropped).
//
// Every change is one transaction, committed before the call returns, so a crash or
// a kill loses nothing that was appended. Entries are numbered in append order and
// numbers are never reused, so a reader's place survives restarts. An entry goes
// once every reader of this run has taken it; with no readers, only the bound
// removes entries. Failures are logged as errors and reported through the results.
class EventQueue {
public:
    struct Entry {
        std::int64_t seq = 0;
        std::string text;
    };

    EventQueue() = default;
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // Opens (or creates) the file and its tables; ":memory:" keeps the queue for the
    // life of this object.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return _db != nullptr; }

    // Appends `text`. When `capacity` entries are queued already, the oldest go first;
    // every reader that had not taken one of them counts it as dropped.
    bool Append(std::string_view text, std::size_t capacity);
    std::size_t Size() const;

    // Makes `name` a reader of this run. A reader new to the file starts before the
    // oldest entry, with nothing dropped.
    bool AddReader(std::string_view name);
    // Up to `limit` entries that the reader has not taken, oldest first.
    std::vector<Entry> Unread(std::string_view reader, std::size_t limit) const;
    // Entries dropped before the reader could take them, not yet passed on.
    std::int64_t Dropped(std::string_view reader) const;
    // The reader has taken every entry up to `seq` and passed on `droppedPassedOn` of
    // its dropped count. Entries that every reader of this run has taken are removed.
    bool Take(std::string_view reader, std::int64_t seq, std::int64_t droppedPassedOn);

private:
    bool Exec(const char* sql, const char* what);
    // Prepares one of the kept statements below unless it is already; false if it cannot be.
    bool Prepare(sqlite3_stmt*& kept, const char* sql) const;
    // Runs one of the kept statements below, prepared on first use; false, logged as
    // Exec does, on failure.
    bool Run(sqlite3_stmt*& kept, const char* sql, const char* what);
    std::int64_t Cursor(std::string_view reader) const;

    sqlite3* _db = nullptr;
    // What every append runs, kept prepared while the queue is open: parsing them anew
    // cost more than the append itself, and a level's end appends an event.
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _insert = nullptr;
    mutable sqlite3_stmt* _count = nullptr;
    std::vector<std::string> _readers;
};

} // namespace platform
