#include "platform/net/URL.h"

#include <cctype>

#include "platform/net/PercentEncoding.h"

namespace platform::net {

namespace {

bool isAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool isSubDelim(char c) {
    switch (c) {
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
            return true;
        default:
            return false;
    }
}

// Whether `text` is made only of unreserved characters, sub-delimiters,
// percent escapes and the characters of `extra`.
bool isEncodedRun(std::string_view text, std::string_view extra) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
        } else if (!isUnreserved(c) && !isSubDelim(c) && extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool isValidHost(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        // An IP literal: hexadecimal digits, ":" and "." (IPv6 with an
        // optional IPv4 tail). At least one ":" makes it an address.
        std::string_view inner = host.substr(1, host.size() - 2);
        if (inner.find(':') == std::string_view::npos) return false;
        for (char c : inner) {
            if (!isHex(c) && c != ':' && c != '.') return false;
        }
        return true;
    }
    // A registered name or IPv4 address; no ":" or brackets inside.
    return isEncodedRun(host, "");
}

}  // namespace

std::optional<URL> URL::parse(std::string_view text) {
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), then ":".
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0])) return std::nullopt;
    for (std::size_t i = 1; i < colon; ++i) {
        char c = text[i];
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    URL url;
    url.text_ = std::string(text);
    url.scheme_.reserve(colon);
    for (std::size_t i = 0; i < colon; ++i) {
        url.scheme_.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
    }

    std::string_view rest = text.substr(colon + 1);
    std::size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        std::string_view fragment = rest.substr(hash + 1);
        if (!isEncodedRun(fragment, ":@/?")) return std::nullopt;
        url.fragment_ = std::string(fragment);
        rest = rest.substr(0, hash);
    }
    std::size_t question = rest.find('?');
    if (question != std::string_view::npos) {
        std::string_view query = rest.substr(question + 1);
        if (!isEncodedRun(query, ":@/?")) return std::nullopt;
        url.query_ = std::string(query);
        rest = rest.substr(0, question);
    }

    bool hasAuthority = rest.substr(0, 2) == "//";
    if (hasAuthority) {
        rest = rest.substr(2);
        std::size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);

        std::size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            if (!isEncodedRun(authority.substr(0, at), ":")) return std::nullopt;
            authority = authority.substr(at + 1);
        }
        // The port follows the last ":" that is outside an IP literal.
        std::size_t portColon = authority.rfind(':');
        if (portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
            std::string_view port = authority.substr(portColon + 1);
            authority = authority.substr(0, portColon);
            if (!port.empty()) {
                if (port.size() > 5) return std::nullopt;
                int value = 0;
                for (char c : port) {
                    if (!isDigit(c)) return std::nullopt;
                    value = value * 10 + (c - '0');
                }
                if (value > 65535) return std::nullopt;
                url.port_ = value;
            }
        }
        if (!isValidHost(authority)) return std::nullopt;
        url.host_ = std::string(authority);
    }
    if (!isEncodedRun(rest, ":@/")) return std::nullopt;
    url.path_ = std::string(rest);

    if ((url.scheme_ == "http" || url.scheme_ == "https") && url.host_.empty()) return std::nullopt;
    return url;
}

}  // namespace platform::net
