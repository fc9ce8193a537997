/*
 * Carries one analytics batch at a time over HTTP without blocking: Send builds the request and
 * hands it to the multi handle, Poll drives it and turns its end into a result, and Finish repeats
 * Poll with short waits until a deadline. A set _easy marks a transfer in flight; Release clears
 * it, after which Poll keeps returning the last result. A Send during a transfer abandons that
 * transfer.
 */
#include "platform/services/HttpCollectorSink.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/CurlLibrary.h"

namespace platform {
namespace {

// Returning the full size tells libcurl the bytes were consumed; a smaller count would fail the
// transfer, and with no callback the answer would go to stdout.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }
CURL* Easy(void* p) { return static_cast<CURL*>(p); }

// For example 204 is taken, 404 refused and 503 retried; a 302 is retried too, because redirects
// are not followed.
AnalyticsSink::Result Classify(long status) {
    using Outcome = AnalyticsSink::Outcome;
    const std::string why = "HTTP " + std::to_string(status);
    if (status >= 200 && status < 300) return {Outcome::Taken, why};
    if (status >= 400 && status < 500 && status != 429) return {Outcome::Refused, why};
    return {Outcome::Retry, why};
}

} // namespace

HttpCollectorSink::HttpCollectorSink(std::string url, std::string apiKey)
    : _url(std::move(url)), _apiKey(std::move(apiKey)), _curl(CurlLibrary::Get()) {
    if (_curl) _multi = _curl->multi_init();
    if (!_apiKey.empty() && !KeyMayGoTo(_url)) {
        Log::Warning("analytics: the collector key is sent only over https; posting to " + _url + " without it");
        // Dropping the key once here lets Send decide on the header by testing for an empty key
        // alone.
        _apiKey.clear();
    }
}

HttpCollectorSink::~HttpCollectorSink() {
    Release();
    if (_multi) _curl->multi_cleanup(Multi(_multi));
}

// Compares prefixes exactly as written, so an upper-case scheme, or a loopback host followed by
// neither port nor slash, gets no key.
bool HttpCollectorSink::KeyMayGoTo(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return true;
    for (const char* loopback : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/",
                                 "http://[::1]:", "http://[::1]/"})
        if (url.rfind(loopback, 0) == 0) return true;
    return false;
}

// Events are spliced in unparsed, so each must already be valid JSON text; only the id is quoted
// by the library.
std::string HttpCollectorSink::Body(const AnalyticsBatch& batch) {
    std::string body = "{\"batch\":" + nlohmann::json(batch.id).dump() + ",\"dropped\":" +
                       std::to_string(batch.dropped) + ",\"events\":[";
    for (std::size_t i = 0; i < batch.events.size(); ++i) body += (i ? "," : "") + batch.events[i];
    return body + "]}";
}

void HttpCollectorSink::Release() {
    if (!_curl) return; // nothing was ever started
    if (_easy) {
        // The handle must leave the multi handle before it is destroyed, and the header list is
        // freed last because the handle refers to it.
        _curl->multi_remove_handle(Multi(_multi), Easy(_easy));
        _curl->easy_cleanup(Easy(_easy));
        _easy = nullptr;
    }
    _curl->slist_free_all(static_cast<curl_slist*>(_headers));
    _headers = nullptr;
}

void HttpCollectorSink::Send(const AnalyticsBatch& batch) {
    Release();
    _body = Body(batch);
    if (!_multi) {
        _result = {Outcome::Retry, "cannot start a transfer"};
        return;
    }
    const CurlLibrary& curl = *_curl;
    CURL* easy = curl.easy_init();
    curl_slist* headers = curl.slist_append(nullptr, "Content-Type: application/json");
    headers = curl.slist_append(headers, "Expect:"); // no 100-continue round trip
    if (!_apiKey.empty()) headers = curl.slist_append(headers, ("X-Api-Key: " + _apiKey).c_str());
    if (!easy || !headers) {
        if (easy) curl.easy_cleanup(easy);
        curl.slist_free_all(headers);
        _result = {Outcome::Retry, "cannot start a transfer"};
        return;
    }
    curl.easy_setopt(easy, CURLOPT_URL, _url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl keeps only this pointer, so _body may change only after Release, which is why Send
    // calls that first.
    curl.easy_setopt(easy, CURLOPT_POSTFIELDS, _body.data());
    curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_body.size()));
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl.easy_setopt(easy, CURLOPT_USERAGENT, "tidyroom");
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT, 30L);
    _easy = easy;
    _headers = headers;
    curl.multi_add_handle(Multi(_multi), easy);
    // Set before Poll, which may already replace it if the transfer fails at once.
    _result = {Outcome::Busy, ""};
    Poll(); // connect and write as far as the socket lets us now
}

AnalyticsSink::Result HttpCollectorSink::Poll() {
    if (!_easy) return _result;
    int running = 0;
    _curl->multi_perform(Multi(_multi), &running);
    int left = 0;
    while (CURLMsg* message = _curl->multi_info_read(Multi(_multi), &left)) {
        if (message->msg != CURLMSG_DONE || message->easy_handle != _easy) continue;
        if (message->data.result == CURLE_OK) {
            long status = 0;
            _curl->easy_getinfo(Easy(_easy), CURLINFO_RESPONSE_CODE, &status);
            _result = Classify(status);
        } else {
            _result = {Outcome::Retry, _curl->easy_strerror(message->data.result)};
        }
        // Comes after the status is read, since it frees the handle; removing the handle also
        // invalidates message, hence the break.
        Release();
        break;
    }
    return _result;
}

// Each wait lasts at most 50 ms, so the deadline can be overrun slightly. A transfer unfinished by
// then stays in flight with its result still Busy.
void HttpCollectorSink::Finish(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (_easy && std::chrono::steady_clock::now() < until) {
        _curl->multi_poll(Multi(_multi), nullptr, 0, 50, nullptr);
        Poll();
    }
}

} // namespace platform
