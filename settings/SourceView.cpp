#include "settings/SourceView.h"

#include "settings/web/OpenweathermapView.h"
#include "settings/web/WeatherApiView.h"
#include "settings/web/WeatherstackView.h"
#include "state/LocalizedString.h"

platform::view::View SourceView::body(State& state, platform::view::Context&) const {
    using namespace platform::view;
    struct Row {
        const char* logo;
        const char* key;
        View (*destination)();
    };
    static const Row rows[] = {
        {"Settings_source_weatherstack", "source_weatherstack", [] { return View(WeatherstackView{}); }},
        {"Settings_source_openweathermap", "source_openweathermap",
         [] { return View(OpenweathermapView{}); }},
        {"Settings_source_weatherapi", "source_weatherapi", [] { return View(WeatherApiView{}); }},
    };
    const LayoutSettings& layout = **state.layout;
    std::vector<View> links;
    for (const Row& row : rows) {
        const std::string name = localizedString(row.key, "SourceView");
        links.push_back(VStack(alignment::leading, std::nullopt,
                               {View(NavigationLink(SettingsText::page(row.destination(), name),
                                                    HStack(alignment::center, std::nullopt,
                                                           {SettingsText::icon(row.logo),
                                                            SettingsText::label(name, layout), Spacer(0)})))
                                    .accessibilityIdentifier(row.key)}));
    }
    return Form({Section(Group(std::move(links)))}).onAppear([&state] {
        state.layout = std::make_shared<LayoutSettings>();
    });
}
