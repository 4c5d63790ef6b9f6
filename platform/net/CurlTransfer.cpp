#include "platform/net/CurlTransfer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace platform::net {

namespace {

constexpr long kMaxRedirects = 16;

bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// Methods that only read, and so may be sent again when their first sending got no reply. A PUT or
// a DELETE means the same when repeated, but not after another client's change in between.
bool safeToRepeat(const std::string& method) {
    return method == "GET" || method == "HEAD" || method == "OPTIONS";
}

std::string trim(std::string text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

URLError::Code codeFor(CURLcode code) {
    using Code = URLError::Code;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return Code::timedOut;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return Code::cannotFindHost;
        case CURLE_COULDNT_CONNECT:
            return Code::cannotConnectToHost;
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
            return Code::networkConnectionLost;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
            return Code::badServerResponse;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return Code::secureConnectionFailed;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return Code::unsupportedURL;
        case CURLE_TOO_MANY_REDIRECTS:
            return Code::httpTooManyRedirects;
        default:
            return Code::unknown;
    }
}

}  // namespace

void CurlTransfer::globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::pair<std::unique_ptr<CurlTransfer>, std::optional<URLError>> CurlTransfer::make(
    const URLRequest& request) {
    globalInit();
    const std::string& scheme = request.url.scheme();
    if (scheme != "http" && scheme != "https") {
        return {nullptr, URLError::make(URLError::Code::unsupportedURL, "scheme \"" + scheme + "\"")};
    }
    if (hasLineBreak(request.httpMethod) || request.httpMethod.empty()) {
        return {nullptr, URLError::make(URLError::Code::badRequest, "bad method")};
    }
    for (const auto& [name, value] : request.headerFields) {
        if (name.empty() || hasLineBreak(name) || hasLineBreak(value) ||
            name.find(':') != std::string::npos) {
            return {nullptr, URLError::make(URLError::Code::badRequest, "bad header field")};
        }
    }

    std::unique_ptr<CurlTransfer> transfer(new CurlTransfer());
    CURL* easy = curl_easy_init();
    if (!easy) return {nullptr, URLError::make(URLError::Code::unknown, "no transfer handle")};
    transfer->easy_ = easy;
    transfer->requestBody_ = request.httpBody;

    curl_easy_setopt(easy, CURLOPT_URL, request.url.absoluteString().c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Plain and secure HTTP only; redirects are followed within the scheme of
    // the request (no switch from https to http or to any other scheme).
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
    // Certificates and host names are always verified.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // No cookie engine: nothing is kept between requests.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Stratovane");

    // No limit on the whole exchange: the time-out bounds each wait for data (idleDeadline),
    // which the session and the synchronous load watch. A connection attempt alone gets the
    // same bound from libcurl.
    double seconds = request.timeoutInterval;
    long millis =
        std::isfinite(seconds) && seconds > 0 ? static_cast<long>(std::ceil(seconds * 1000)) : 60000L;
    transfer->idleLimit_ = std::chrono::milliseconds(millis);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, millis);

    const std::string& method = request.httpMethod;
    transfer->repeatable_ = safeToRepeat(method);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &CurlTransfer::onRequest);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer.get());
    if (method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (method == "POST" || !transfer->requestBody_.empty()) {
            // The body goes out through a read callback, rewound (onRewind) when the request is
            // sent again.
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(transfer->requestBody_.size()));
            curl_easy_setopt(easy, CURLOPT_READFUNCTION, &CurlTransfer::onUpload);
            curl_easy_setopt(easy, CURLOPT_READDATA, transfer.get());
            curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &CurlTransfer::onRewind);
            curl_easy_setopt(easy, CURLOPT_SEEKDATA, transfer.get());
        }
    }

    for (const auto& [name, value] : request.headerFields) {
        // "Name;" is libcurl's way to send a field with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headers_ = curl_slist_append(transfer->headers_, line.c_str());
    }
    // The body goes out at once, without waiting for "100 Continue".
    transfer->headers_ = curl_slist_append(transfer->headers_, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers_);

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    return {std::move(transfer), std::nullopt};
}

CurlTransfer::~CurlTransfer() {
    if (easy_) curl_easy_cleanup(easy_);
    if (headers_) curl_slist_free_all(headers_);
}

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    transfer->lastArrival_ = Clock::now();
    transfer->body_.append(data, size * count);
    return size * count;
}

size_t CurlTransfer::onUpload(char* buffer, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    size_t length = std::min(size * count, transfer->requestBody_.size() - transfer->uploaded_);
    transfer->requestBody_.copy(buffer, length, transfer->uploaded_);
    transfer->uploaded_ += length;
    return length;
}

// libcurl rewinds the body to send it again: after a redirect or an interim reply, or when it
// sends the request anew on another connection (which onRequest allows or refuses).
int CurlTransfer::onRewind(void* self, curl_off_t offset, int origin) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    if (origin != SEEK_SET || offset < 0 || static_cast<size_t>(offset) > transfer->requestBody_.size())
        return CURL_SEEKFUNC_FAIL;
    transfer->uploaded_ = static_cast<size_t>(offset);
    return CURL_SEEKFUNC_OK;
}

// Called each time the request is about to go out. A second sending without a reply to the first
// is libcurl's own retry after a kept-alive connection turned out dead: the server may already have
// acted on the request, so one that is not safe to repeat is not sent again, with a body or without,
// and the transfer ends as a lost connection. After a reply (a redirect, an interim reply) the
// request is a new one.
int CurlTransfer::onRequest(void* self, char*, char*, int, int) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    if (transfer->sent_ && !transfer->replyBegan_ && !transfer->repeatable_) {
        transfer->refusedResend_ = true;
        return CURL_PREREQFUNC_ABORT;
    }
    transfer->sent_ = true;
    transfer->replyBegan_ = false;
    return CURL_PREREQFUNC_OK;
}

size_t CurlTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    transfer->lastArrival_ = Clock::now();
    transfer->replyBegan_ = true;
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new reply head (after a redirect or an interim reply): only the
        // last one's fields count.
        transfer->responseHeaders_.clear();
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        transfer->responseHeaders_.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return size * count;
}

URLResult CurlTransfer::timedOut() const {
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(idleLimit_).count();
    URLResult result;
    result.error =
        URLError::make(URLError::Code::timedOut, "nothing received for " + std::to_string(millis) + " ms");
    return result;
}

URLResult CurlTransfer::finish(CURLcode code) {
    URLResult result;
    if (code != CURLE_OK) {
        std::string detail = errorBuffer_[0] ? std::string(errorBuffer_) : curl_easy_strerror(code);
        if (refusedResend_) {
            result.error = URLError::make(URLError::Code::networkConnectionLost,
                                          "the connection closed without a reply");
            return result;
        }
        result.error = URLError::make(codeFor(code), detail);
        return result;
    }
    HTTPURLResponse response;
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = static_cast<int>(status);
    char* effective = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &effective);
    if (effective) response.url = effective;
    response.headerFields = std::move(responseHeaders_);
    result.response = std::move(response);
    result.data = std::move(body_);
    return result;
}

}  // namespace platform::net
