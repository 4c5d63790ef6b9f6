#include "instruments/kit/DetailPage.h"

#include <utility>

#include "state/LocalizedString.h"
#include "ui/AppColor.h"

namespace view = platform::view;

namespace detail_page {

view::View sectionHeader(const std::string& key, const std::string& comment) {
    using namespace platform::view;
    return Text(localizedString(key, comment))
        .font(Font::headline())
        .bold()
        .foregroundColor(Color::primary());
}

view::View section(const std::string& headerKey, const std::string& comment, view::View content) {
    return view::Section(sectionHeader(headerKey, comment), std::move(content));
}

view::View forecastBlock(view::View strip, std::string summary, view::View chart) {
    using namespace platform::view;
    return VStack(alignment::leading, 12,
                  {VStack(alignment::center, std::nullopt,
                          {std::move(strip),
                           HStack(alignment::center, std::nullopt,
                                  {Text(std::move(summary)).font(Font::title2()).bold(), Spacer()})
                               .padding(Edge::vertical, 10),
                           std::move(chart)})});
}

view::View page(std::vector<view::View> sections, std::function<void()> onAppear) {
    using namespace platform::view;
    // The platform's own list on the phone: the inset grouped one.
    return VStack(alignment::center, std::nullopt,
                  {List(std::move(sections)).listStyle(ListStyle::insetGrouped), Spacer()})
        .onAppear(std::move(onAppear));
}

view::View aboutRow(const std::string& labelKey, const std::string& comment, view::View destination) {
    using namespace platform::view;
    const std::string label = localizedString(labelKey, comment);
    return NavigationLink(
               destination.navigationBarHidden(false).navigationTitle(label).navigationBarTitleDisplayMode(
                   NavigationBarTitleDisplayMode::inline_),
               HStack(alignment::center, std::nullopt, {Text(label)}))
        .accessibilityIdentifier("about_row");
}

view::View borderedButton(std::function<void()> action, view::View label) {
    using namespace platform::view;
    return Button(std::move(action), label.foregroundColor(AppColor::accent())
                                         .padding(EdgeInsets{7, 12, 7, 12})
                                         .background(Capsule().fill(AppColor::accent().opacity(0.15))));
}

}  // namespace detail_page
