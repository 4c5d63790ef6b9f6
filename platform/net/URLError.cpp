#include "platform/net/URLError.h"

namespace platform::net {

namespace {

const char* sentence(URLError::Code code) {
    using Code = URLError::Code;
    switch (code) {
        case Code::cancelled:
            return "cancelled";
        case Code::timedOut:
            return "The request timed out.";
        case Code::cannotFindHost:
            return "A server with the specified hostname could not be found.";
        case Code::cannotConnectToHost:
            return "Could not connect to the server.";
        case Code::networkConnectionLost:
            return "The network connection was lost.";
        case Code::badServerResponse:
            return "The server returned a bad response.";
        case Code::secureConnectionFailed:
            return "An SSL error has occurred and a secure connection to the server cannot be made.";
        case Code::unsupportedURL:
            return "unsupported URL";
        case Code::httpTooManyRedirects:
            return "too many HTTP redirects";
        case Code::badRequest:
            return "The request could not be sent.";
        case Code::unknown:
            break;
    }
    return "An unknown error occurred.";
}

}  // namespace

URLError URLError::make(Code code, const std::string& detail) {
    URLError error;
    error.code = code;
    error.description = sentence(code);
    if (!detail.empty()) error.description += " (" + detail + ")";
    return error;
}

}  // namespace platform::net
