#include "app/WhatsNewSheet.h"

#include "app/StratovaneApp.h"
#include "platform/core/Bundle.h"

using namespace platform::view;
using platform::system::WhatsNew;

namespace {

View featureRow(const WhatsNew::Feature& feature) {
    return HStack(
        alignment::top, 16,
        {
            Image::systemName(feature.symbolName)
                .font(Font::title())
                .foregroundColor(Color(feature.tint))
                .frame(44, 44),
            VStack(alignment::leading, 4,
                   {Text(feature.title).font(Font::headline()),
                    Text(feature.subtitle).font(Font::subheadline()).foregroundColor(Color(0x6E6E73))}),
            Spacer(),
        });
}

View sheet(const WhatsNew& content, std::function<void()> dismiss) {
    std::vector<View> rows;
    for (const auto& feature : content.features) rows.push_back(featureRow(feature));
    return VStack(alignment::center, 24,
                  {
                      Capsule().fill(Color(0xC7C7CC)).frame(36, 5).padding(Edge::top, 8),
                      Text(content.title)
                          .font(Font::largeTitle())
                          .bold()
                          .multilineTextAlignment(TextAlignment::center),
                      VStack(alignment::leading, 20, std::move(rows)).padding(Edge::horizontal, 24),
                      Spacer(),
                      Button(std::move(dismiss), Text(content.primaryAction.title)
                                                     .font(Font::headline())
                                                     .foregroundColor(Color(content.primaryAction.foreground))
                                                     .frame({.maxWidth = infinity, .minHeight = 50})
                                                     .background(Color(content.primaryAction.background))
                                                     .cornerRadius(14))
                          .padding(Edge::horizontal, 24)
                          .padding(Edge::bottom, 32)
                          .accessibilityIdentifier("whats_new_primary_action"),
                  })
        .foregroundColor(Color::adaptive(Color::black(), Color::white()))
        .frame({.maxWidth = infinity, .maxHeight = infinity})
        .background(Color::adaptive(Color::white(), Color(0x1C1C1E)))
        .cornerRadius(12)
        .padding(Edge::top, 44);
}

}  // namespace

View WhatsNewSheet::body(State& state, Context&) const {
    auto shown = state.shown.binding();
    auto present = [shown] {
        platform::system::WhatsNewPresenter presenter(
            WhatsNew::Version::parse(platform::core::Bundle::main().shortVersion()),
            &StratovaneApp::whatsNewContent);
        if (auto entry = presenter.contentToPresent()) {
            presenter.markPresented(*entry);
            shown.set(entry);
        }
    };
    const auto& entry = *state.shown;
    return ZStack({
                      content,
                      If(entry.has_value(),
                         entry ? View(ZStack({Rectangle().fill(Color::black().opacity(0.3)),
                                              sheet(*entry, [shown] { shown.set(std::nullopt); })}))
                               : View(),
                         View()),
                  })
        .onAppear(present);
}
