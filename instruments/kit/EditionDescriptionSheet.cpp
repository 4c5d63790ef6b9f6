#include "instruments/kit/EditionDescriptionSheet.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Console.h"
#include "platform/view/TextMeasure.h"
#include "state/LocalizedString.h"
#include "ui/AppColor.h"

namespace view = platform::view;

namespace {

view::View featureText(const EditionSheetValues& v, int line) {
    using namespace platform::view;
    return Text(localizedString(v.keyPrefix + "_description_" + std::to_string(line), v.comment))
        .font(Font::subheadline())
        .foregroundColor(AppColor::hex(v.feature))
        .fontWeight(FontWeight::medium)
        .multilineTextAlignment(TextAlignment::leading)
        .fixedSize(false, true);
}

// A feature line at the column's leading edge, the row as wide as the column.
view::View featureRow(const EditionSheetValues& v, int line) {
    using namespace platform::view;
    return HStack(alignment::center, std::nullopt, {featureText(v, line), Spacer()});
}

}  // namespace

view::View EditionDescriptionSheet::body(view::Context& context) const {
    using namespace platform::view;
    const EditionSheetValues& v = values;
    // The tagline's first line is centred on a 5-point slot and reaches into the room around it;
    // each further line lies below, so a long tagline never runs up into the name.
    EnvironmentValues taglineStyle = context.environment();
    taglineStyle.font = Font::subheadline();
    const double reach = std::max(0.0, (TextMeasure().fit("A", taglineStyle, {}).height - 5) / 2);

    View header = VStack(alignment::center, std::nullopt,
                         {Image(v.imageAsset)
                              .resizable()
                              .frame(kPictureSide, kPictureSide)
                              .clipShape(Circle())
                              .overlay(Circle().stroke(AppColor::hex(v.ring), StrokeStyle{4}))
                              .shadow(Color::black().opacity(0.33), 2, 0, 0)
                              .padding(10),
                          Text(localizedString(v.keyPrefix + "_name", v.comment))
                              .font(Font::title())
                              .fontWeight(FontWeight::medium)
                              .foregroundColor(AppColor::hex(v.name)),
                          Text(localizedString(v.keyPrefix + "_name_description", v.comment))
                              .font(Font::subheadline())
                              .foregroundColor(AppColor::hex(v.name))
                              .fontWeight(FontWeight::medium)
                              .multilineTextAlignment(TextAlignment::center)
                              .fixedSize(false, true)
                              .padding(Edge::vertical, -reach)});

    View features = VStack(alignment::center, 10,
                           {featureRow(v, 1), featureText(v, 2),
                            VStack(alignment::center, 10,
                                   {featureRow(v, 3), featureRow(v, 4), featureRow(v, 5), featureRow(v, 6)}),
                            featureRow(v, 7), Spacer()});
    View card =
        VStack(alignment::center, std::nullopt,
               {ZStack(alignment::center,
                       {RoundedRectangle(12, RoundedCornerStyle::continuous).fill(AppColor::hex(v.card)),
                        features.padding()}),
                Spacer()});

    const auto sheet = *this;
    View content =
        ZStack(alignment::center,
               {RoundedRectangle(12, RoundedCornerStyle::continuous).fill(AppColor::hex(v.panel)),
                ScrollView(ScrollAxes::vertical, true,
                           VStack(alignment::center, std::nullopt,
                                  {Spacer(), header.padding(), card.padding(), Spacer()}))})
            .frame({.maxWidth = infinity, .maxHeight = infinity})
            .navigationTitle(localizedString(v.titleKey, "components"))
            .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_)
            .toolbar({ToolbarItem(ToolbarItemPlacement::navigationBarTrailing,
                                  Button([sheet] { sheet.close(); }, Image::systemName("xmark.circle.fill"))
                                      .accessibilityIdentifier(kCloseIdentifier))})
            .frame({.maxWidth = infinity, .maxHeight = infinity})
            .ignoresSafeArea(Edge::bottom);
    return NavigationStack(std::move(content));
}

void EditionDescriptionSheet::close() const {
    platform::core::Console::print("Dismissing sheet view...");
    isPresented = false;
    action = SheetAction::cancel;
}
