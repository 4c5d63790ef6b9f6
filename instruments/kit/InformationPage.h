#pragma once

#include <string>
#include <vector>

#include "platform/view/Views.h"

// The frame of an instrument's information page: a form with one section whose header is a
// localised title (headline, bold) and whose content is one or more columns of texts, leading,
// 5 points apart. It reads no place, unit or text-size setting: its texts follow the system's
// text size only.
namespace information_page {

struct Line {
    enum class Kind { empty, paragraph, heading };
    Kind kind = Kind::empty;
    std::string key;  // looked up with the page's comment; none for an empty line
    platform::view::Color colour = platform::view::Color::blue();  // of a heading

    static Line empty() { return {}; }
    static Line paragraph(std::string key) { return {Kind::paragraph, std::move(key)}; }
    // A subtitle in the headline style, bold, blue.
    static Line heading(std::string key) { return {Kind::heading, std::move(key)}; }
    // A subtitle in its own colour.
    static Line heading(std::string key, platform::view::Color colour) {
        return {Kind::heading, std::move(key), colour};
    }
};

platform::view::View page(const std::string& headerKey, const std::string& comment,
                          const std::vector<std::vector<Line>>& columns);

}  // namespace information_page
