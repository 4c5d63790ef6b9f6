#include "platform/net/URLComponents.h"

#include "platform/net/PercentEncoding.h"

namespace platform::net {

namespace {

// A path byte that can stay as it is: unreserved, sub-delimiters, ":", "@", "/".
bool keepsInPath(char c) {
    return isUnreserved(c) || c == '/' || c == ':' || c == '@' || c == '!' || c == '$' || c == '&' ||
           c == '\'' || c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == ';' || c == '=';
}

std::string encodePath(const std::string& path) {
    std::string out;
    if (!path.empty() && path.front() != '/') out.push_back('/');
    for (char c : path) {
        if (keepsInPath(c)) {
            out.push_back(c);
        } else {
            out += percentEncode(std::string_view(&c, 1));
        }
    }
    return out;
}

}  // namespace

std::string URLComponents::encodeQuery(const std::vector<URLQueryItem>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out.push_back('&');
        out += percentEncode(items[i].name);
        if (items[i].value) {
            out.push_back('=');
            out += percentEncode(*items[i].value);
        }
    }
    return out;
}

std::string URLComponents::string() const {
    std::string out = scheme + "://" + host;
    if (port) out += ":" + std::to_string(*port);
    out += encodePath(path);
    if (!queryItems.empty()) out += "?" + encodeQuery(queryItems);
    return out;
}

std::optional<URL> URLComponents::url() const {
    if (port && (*port < 0 || *port > 65535)) return std::nullopt;
    auto parsed = URL::parse(string());
    // The host must be the whole host: a "/" or "?" inside it would have moved
    // text into the path or query.
    if (!parsed || parsed->host() != host || parsed->port() != port) return std::nullopt;
    return parsed;
}

std::optional<URLComponents> URLComponents::from(const URL& url) {
    URLComponents parts;
    parts.scheme = url.scheme();
    parts.host = url.host();
    parts.port = url.port();
    auto path = percentDecode(url.path());
    if (!path) return std::nullopt;
    parts.path = *path;
    if (url.query() && !url.query()->empty()) {
        std::string_view query = *url.query();
        while (true) {
            std::size_t amp = query.find('&');
            std::string_view item = query.substr(0, amp);
            std::size_t eq = item.find('=');
            auto name = percentDecode(item.substr(0, eq));
            if (!name) return std::nullopt;
            URLQueryItem decoded{*name, std::nullopt};
            if (eq != std::string_view::npos) {
                auto value = percentDecode(item.substr(eq + 1));
                if (!value) return std::nullopt;
                decoded.value = *value;
            }
            parts.queryItems.push_back(std::move(decoded));
            if (amp == std::string_view::npos) break;
            query = query.substr(amp + 1);
        }
    }
    return parts;
}

}  // namespace platform::net
