#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneSystem.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Scene;

// A key/value store of strings kept in one SQLite file, table
// kv(key TEXT PRIMARY KEY, value TEXT NOT NULL).
//
// Every write is one statement and so one transaction of its own: a crash loses at
// most the write in progress, never half a record. Failures (a folder that cannot be
// made, a locked or broken file, a closed store) are logged as errors and reported
// through the results; nothing throws.
//
// The game's store belongs to its scene, scene.System<KeyValueStore>(), closed until
// the app or a test opens it; tools may also keep one of their own.
class KeyValueStore final : public SceneSystem {
public:
    KeyValueStore() = default;
    explicit KeyValueStore(Scene& scene);
    ~KeyValueStore() override;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (or creates) the file, making its parent folders; ":memory:" keeps the
    // store in memory for the life of this object. Closes any store opened before.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    const std::string& Path() const { return _path; }

    bool Has(std::string_view key) const;
    std::optional<std::string> Get(std::string_view key) const;
    // Both log the Debug line `store: saved "<key>"` / `store: removed "<key>"` on
    // success; removing an absent key succeeds.
    bool Set(std::string_view key, std::string_view value);
    bool Remove(std::string_view key);
    std::vector<std::string> Keys() const; // sorted
    // "ok", or what SQLite's integrity check found wrong with the file.
    std::string IntegrityCheck() const;

    // A store kept as it is (one written by a newer game): reads work, and Set and
    // Remove change nothing, on purpose, and say so only in a debug line, so the game
    // plays on without overwriting progress it may not understand.
    bool readOnly() const { return _readOnly; }
    void SetReadOnly(bool readOnly) { _readOnly = readOnly; }

    // $XDG_DATA_HOME/tidyroom/store.sqlite, else ~/.local/share/tidyroom/store.sqlite.
    static std::filesystem::path DefaultPath();

private:
    bool Execute(const char* sql, std::string_view key, const std::string_view* value, const char* what);
    void LogFailure(const char* what, std::string_view key, std::string_view reason) const;
    void LogDebug(std::string_view message, std::string_view key);

    sqlite3* _db = nullptr;
    // Set's statement, kept while the store is open: the periodic save runs it every time.
    sqlite3_stmt* _upsert = nullptr;
    std::string _line; // Set's debug line, kept for the same reason
    std::string _path;
    bool _readOnly = false;
};

} // namespace platform
