#include "instruments/kit/InformationPage.h"

#include <utility>

#include "instruments/kit/DetailPage.h"
#include "state/LocalizedString.h"

namespace view = platform::view;

namespace information_page {

view::View page(const std::string& headerKey, const std::string& comment,
                const std::vector<std::vector<Line>>& columns) {
    using namespace platform::view;
    std::vector<View> stacks;
    for (const auto& column : columns) {
        std::vector<View> texts;
        for (const Line& line : column) {
            switch (line.kind) {
                case Line::Kind::empty:
                    texts.push_back(Text(""));
                    break;
                case Line::Kind::paragraph:
                    texts.push_back(Text(localizedString(line.key, comment)));
                    break;
                case Line::Kind::heading:
                    texts.push_back(Text(localizedString(line.key, comment))
                                        .font(Font::headline())
                                        .bold()
                                        .foregroundColor(line.colour));
                    break;
            }
        }
        stacks.push_back(VStack(alignment::leading, std::nullopt, std::move(texts)));
    }
    return Form({detail_page::section(headerKey, comment, VStack(alignment::leading, 5, std::move(stacks)))});
}

}  // namespace information_page
