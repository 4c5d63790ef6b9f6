#include "platform/view/SvgSize.h"

#include <librsvg/rsvg.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace platform::view {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The whole text as one number; nothing for anything else.
std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// A length above zero in pixels: a number with "px" or nothing after it.
std::optional<double> pixels(std::string_view text) {
    text = trimmed(text);
    if (text.ends_with("px")) text.remove_suffix(2);
    const auto value = number(text);
    if (!value || !(*value > 0)) return std::nullopt;
    return value;
}

// The value of `name`="..." (or '...') among a start tag's attributes.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // The name must stand on its own: after a space, and followed by '='.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const char quote = tag[i];
        const std::size_t close = tag.find(quote, i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, close - i - 1);
    }
    return std::nullopt;
}

// The root element's start tag: the first "<svg" after the prolog (declaration, comments, doctype).
std::optional<std::string_view> rootTag(std::string_view text) {
    std::size_t i = 0;
    while (true) {
        i = text.find('<', i);
        if (i == std::string_view::npos) return std::nullopt;
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<?")) {
            i = text.find("?>", i);
        } else if (rest.starts_with("<!--")) {
            i = text.find("-->", i);
        } else if (rest.starts_with("<!")) {
            i = text.find('>', i);
        } else if (rest.starts_with("<svg") && rest.size() > 4 &&
                   (std::isspace(static_cast<unsigned char>(rest[4])) || rest[4] == '>' || rest[4] == '/')) {
            const std::size_t end = rest.find('>');
            if (end == std::string_view::npos) return std::nullopt;
            return rest.substr(0, end);
        } else {
            return std::nullopt;  // another root element, or a namespace prefix: left to librsvg
        }
        if (i == std::string_view::npos) return std::nullopt;
    }
}

}  // namespace

std::optional<Size> svgSizeFromRoot(std::string_view text) {
    const auto tag = rootTag(text);
    if (!tag) return std::nullopt;
    const auto width = attribute(*tag, "width");
    const auto height = attribute(*tag, "height");
    if (width && height) {
        const auto w = pixels(*width), h = pixels(*height);
        if (!w || !h) return std::nullopt;
        return Size{*w, *h};
    }
    if (width || height) return std::nullopt;
    const auto box = attribute(*tag, "viewBox");
    if (!box) return Size{24, 24};
    std::vector<double> numbers;
    std::string_view rest = *box;
    while (true) {
        while (!rest.empty() &&
               (std::isspace(static_cast<unsigned char>(rest.front())) || rest.front() == ','))
            rest.remove_prefix(1);
        if (rest.empty()) break;
        std::size_t end = 0;
        while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end])) && rest[end] != ',')
            ++end;
        const auto n = number(rest.substr(0, end));
        if (!n) return std::nullopt;
        numbers.push_back(*n);
        rest.remove_prefix(end);
    }
    if (numbers.size() != 4 || !(numbers[2] > 0) || !(numbers[3] > 0)) return std::nullopt;
    return Size{numbers[2], numbers[3]};
}

std::optional<Size> svgSizeFromFile(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string head(4096, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), file));
    std::fclose(file);
    return svgSizeFromRoot(head);
}

Size librsvgSize(RsvgHandle* handle) {
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        gboolean hasViewBox = FALSE;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                             &viewBox);
        w = hasViewBox ? viewBox.width : 24;
        h = hasViewBox ? viewBox.height : 24;
    }
    return {w, h};
}

}  // namespace platform::view
