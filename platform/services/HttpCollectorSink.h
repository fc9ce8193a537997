#pragma once

#include <string>

#include "platform/services/AnalyticsSink.h"

namespace platform {

struct CurlLibrary;

// POSTs each batch as one JSON object {"batch", "dropped", "events": [...]} to a
// collector, through libcurl's multi interface (loaded by the first sink made, see
// CurlLibrary): Send starts the transfer and Poll advances it without waiting, so a
// slow or stalled collector never holds a frame.
//
// 2xx: taken. 429, 5xx, other answers and transport failures: retry later. Any
// other 4xx: refused, the collector will never take this batch. The key goes in
// an X-Api-Key header, and only over https or to this machine.
class HttpCollectorSink final : public AnalyticsSink {
public:
    HttpCollectorSink(std::string url, std::string apiKey);
    ~HttpCollectorSink() override;
    HttpCollectorSink(const HttpCollectorSink&) = delete;
    HttpCollectorSink& operator=(const HttpCollectorSink&) = delete;

    std::string Name() const override { return "http " + _url; }
    void Send(const AnalyticsBatch& batch) override;
    Result Poll() override;
    void Finish(double seconds) override;

    // The body Send posts for `batch`.
    static std::string Body(const AnalyticsBatch& batch);
    // Whether a key may travel to `url`: https, or plain http to a loopback host.
    static bool KeyMayGoTo(const std::string& url);

private:
    void Release();

    std::string _url;
    std::string _apiKey;
    const CurlLibrary* _curl; // null when libcurl cannot be loaded: every send is retried later
    void* _multi = nullptr;   // CURLM
    void* _easy = nullptr;    // CURL, while a batch is in flight
    void* _headers = nullptr; // curl_slist
    std::string _body;        // must outlive the transfer
    Result _result;
};

} // namespace platform
