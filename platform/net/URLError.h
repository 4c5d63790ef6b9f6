#pragma once

#include <string>

namespace platform::net {

// Why a request got no reply. Only transport failures are errors: an HTTP
// reply of any status is a response, not an error.
struct URLError {
    enum class Code {
        cancelled,               // the task was cancelled
        timedOut,                // the request's time limit passed
        cannotFindHost,          // the host name did not resolve
        cannotConnectToHost,     // nothing accepted the connection
        networkConnectionLost,   // the connection broke, or closed without a reply
        badServerResponse,       // the reply was not valid HTTP
        secureConnectionFailed,  // TLS failed, the certificate did not verify among them
        unsupportedURL,          // not http or https, or a redirect to another scheme
        httpTooManyRedirects,    // more than 16 redirects
        badRequest,              // the request could not be sent as given (a header with a line break)
        unknown,
    };

    Code code = Code::unknown;
    // A readable text: a fixed sentence for the code, then the transport's
    // detail in parentheses. Holds no query or body of the request.
    std::string description;

    static URLError make(Code code, const std::string& detail = "");
};

}  // namespace platform::net
