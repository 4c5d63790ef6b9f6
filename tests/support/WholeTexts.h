#pragma once

#include <string>
#include <vector>

#include "platform/view/Text.h"
#include "platform/view/testing/Scene.h"

namespace testing_support {

// The texts on screen that are cut short (an ellipsis) or whose lines break inside a word, each
// with its lines in brackets, for a test to report: empty when every label shows whole.
inline std::vector<std::string> brokenTexts(const platform::view::testing::Scene& scene) {
    std::vector<std::string> broken;
    for (const platform::view::Node* node : scene.findAll("Text")) {
        const auto info = platform::view::textLayoutOf(*node);
        if (!info) continue;
        bool insideAWord = false;
        for (std::size_t i = 0; i + 1 < info->lines.size(); ++i) {
            const std::string& line = info->lines[i];
            const std::string& next = info->lines[i + 1];
            if (line.empty() || next.empty()) continue;
            const char last = line.back(), first = next.front();
            if (last != ' ' && last != '-' && last != '\n' && first != ' ') insideAWord = true;
        }
        if (!info->truncated && !insideAWord) continue;
        std::string shown;
        for (const std::string& line : info->lines) shown += "[" + line + "]";
        broken.push_back(shown);
    }
    return broken;
}

}  // namespace testing_support
