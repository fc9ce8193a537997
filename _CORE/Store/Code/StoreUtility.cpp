#include "_CORE/Store/Code/StoreUtility.h"

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace CORE::Store {
namespace {

// Without a store nothing is kept; the game still runs, on defaults.
platform::KeyValueStore* StoreFor(const std::string& key) {
    platform::KeyValueStore* store = platform::KeyValueStore::Current();
    if (!store) platform::Log::Error("store: no store is set; \"" + key + "\" is not kept");
    return store;
}

} // namespace

void StoreUtility::Put(const std::string& key, const std::string& text) {
    if (platform::KeyValueStore* store = StoreFor(key)) store->Set(key, text);
}

std::optional<std::string> StoreUtility::Fetch(const std::string& key) {
    platform::KeyValueStore* store = StoreFor(key);
    return store ? store->Get(key) : std::nullopt;
}

void StoreUtility::SetAside(const std::string& key, const std::string& text, const std::string& error) {
    platform::Log::Error("store: \"" + key + "\" holds an unreadable record (" + error + "); kept as \"" + key +
                         ".corrupt\", defaults used");
    if (platform::KeyValueStore* store = platform::KeyValueStore::Current()) store->Set(key + ".corrupt", text);
}

void StoreUtility::Clear(const std::string& key) {
    platform::KeyValueStore* store = StoreFor(key);
    if (!store) return;
    if (!store->Has(key)) {
        platform::Log::Info(key + " --- not found");
        return;
    }
    if (store->Remove(key)) platform::Log::Info(key + " --- cleared"); // a failure has logged its error
}

} // namespace CORE::Store
