/*
 * Loads libcurl while the program runs and fills a table of pointers to its functions. The first
 * call of Get does the work: it opens the library, looks up each function, runs the global
 * initialisation and keeps the result. Later calls return that same result, so callers must be
 * ready for null.
 */
#include "platform/services/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

template <typename F> bool Resolve(void* library, const char* name, F& function) {
    // The pointer's own type F sets the cast, so each field's declaration must match the signature
    // of the function it is looked up under.
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// Opened once and kept: libcurl's global state lives until the process ends.
const CurlLibrary* Open() {
    static constexpr const char* kName = "libcurl.so.4";
    // RTLD_NOW makes unresolved functions fail here and not at a later call; RTLD_LOCAL keeps the
    // library's symbols from libraries loaded afterwards.
    void* library = dlopen(kName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        Log::Warning(std::string("analytics: cannot load ") + kName + " (" + (why ? why : "unknown") +
                     "); nothing reaches the collector");
        return nullptr;
    }
    static CurlLibrary curl;
    // The chain stops at the first missing name and leaves the later fields null, so the table is
    // handed out only when every lookup succeeded.
    const bool all = Resolve(library, "curl_global_init", curl.global_init) &&
                     Resolve(library, "curl_easy_init", curl.easy_init) &&
                     Resolve(library, "curl_easy_setopt", curl.easy_setopt) &&
                     Resolve(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                     Resolve(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                     Resolve(library, "curl_easy_strerror", curl.easy_strerror) &&
                     Resolve(library, "curl_multi_init", curl.multi_init) &&
                     Resolve(library, "curl_multi_add_handle", curl.multi_add_handle) &&
                     Resolve(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
                     Resolve(library, "curl_multi_perform", curl.multi_perform) &&
                     Resolve(library, "curl_multi_poll", curl.multi_poll) &&
                     Resolve(library, "curl_multi_info_read", curl.multi_info_read) &&
                     Resolve(library, "curl_multi_cleanup", curl.multi_cleanup) &&
                     Resolve(library, "curl_slist_append", curl.slist_append) &&
                     Resolve(library, "curl_slist_free_all", curl.slist_free_all);
    if (!all) {
        Log::Warning(std::string("analytics: ") + kName + " lacks a function the collector needs; nothing reaches it");
        return nullptr;
    }
    // Runs before the table is returned, so no caller can reach another curl function ahead of it.
    curl.global_init(CURL_GLOBAL_DEFAULT);
    Log::Info(std::string("analytics: loaded ") + kName + " for the HTTP collector");
    return &curl;
}

} // namespace

const CurlLibrary* CurlLibrary::Get() {
    // A failure is kept as null too, so later calls neither try again nor repeat the warning.
    static const CurlLibrary* const curl = Open(); // thread-safe, and tried only once
    return curl;
}

} // namespace platform
