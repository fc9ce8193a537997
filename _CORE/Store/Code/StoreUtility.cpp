/*
 * Moves record text between its callers and the scene's key-value store. Reads, writes and
 * removals get the store through StoreFor, which logs an error and gives null when there is no
 * open one; a write is then dropped and a read comes back empty.
 */
#include "_CORE/Store/Code/StoreUtility.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace CORE::Store {
namespace {

// Without a store nothing is kept; the game still runs, on defaults.
platform::KeyValueStore* StoreFor(platform::Scene& scene, const std::string& key) {
    platform::KeyValueStore* store = scene.FindSystem<platform::KeyValueStore>();
    if (!store || !store->IsOpen()) {
        platform::Log::Error("store: the scene has no open store; \"" + key + "\" is not kept");
        return nullptr;
    }
    return store;
}

} // namespace

// One buffer per thread, kept between calls. Callers on the same thread share it, so its text
// holds only until the next one writes to it.
std::string& StoreUtility::SaveBuffer() {
    thread_local std::string buffer;
    return buffer;
}

void StoreUtility::Put(platform::Scene& scene, const std::string& key, const std::string& text) {
    if (platform::KeyValueStore* store = StoreFor(scene, key)) store->Set(key, text);
}

std::optional<std::string> StoreUtility::Fetch(platform::Scene& scene, const std::string& key) {
    platform::KeyValueStore* store = StoreFor(scene, key);
    return store ? store->Get(key) : std::nullopt;
}

void StoreUtility::SetAside(platform::Scene& scene, const std::string& key, const std::string& text,
                            const std::string& error) {
    platform::Log::Error("store: \"" + key + "\" holds an unreadable record (" + error + "); kept as \"" + key +
                         ".corrupt\", defaults used");
    // An unreadable record under "main" is copied to "main.corrupt", so a later save under "main"
    // does not overwrite that copy.
    if (platform::KeyValueStore* store = StoreFor(scene, key)) store->Set(key + ".corrupt", text);
}

void StoreUtility::Clear(platform::Scene& scene, const std::string& key) {
    platform::KeyValueStore* store = StoreFor(scene, key);
    if (!store) return;
    // An absent key is an ordinary outcome here, logged as information, and no removal is tried.
    if (!store->Has(key)) {
        platform::Log::Info(key + " --- not found");
        return;
    }
    if (store->Remove(key)) platform::Log::Info(key + " --- cleared"); // a failure has logged its error
}

} // namespace CORE::Store
