#include "instruments/observations/CurrentObservationsComplexDetailView.h"

#include <utility>

#include "instruments/observations/ObservationTextUpdates.h"
#include "state/LocalizedString.h"
#include "ui/ImageLookup.h"

namespace view = platform::view;

namespace {

// One of the ten value rows: its icon (inverted in the dark appearance), its title, and the
// value in bold at the trailing edge.
view::View valueRow(const char* icon, const char* titleKey, std::string value, bool dark) {
    using namespace platform::view;
    View picture = Rectangle().fill(Color::clear()).frame(20, 20);
    if (auto image = ImageLookup::imageNamed(icon)) picture = image->resizable().frame(20, 20);
    if (dark) picture = picture.colorInvert();
    return HStack(alignment::center, std::nullopt,
                  {picture, Text(localizedString(titleKey, "CurrentObservationsComplexDetailView")), Spacer(),
                   Text(std::move(value)).bold()});
}

}  // namespace

CurrentObservationsComplexDetailView::State::State(const CurrentObservationsComplexDetailView& page)
    : layout(page.layout ? page.layout : std::make_shared<LayoutSettings>()),
      userUnitsViewModel(
          this, page.userUnitsViewModel ? page.userUnitsViewModel : std::make_shared<UserUnitsViewModel>()),
      isWeatherLoaded(this, page.isWeatherLoaded),
      currentText(this, page.currentText),
      perceivedText(this, page.perceivedText),
      pressureText(this, page.pressureText),
      rainText(this, page.rainText),
      windText(this, page.windText),
      windUnitText(this, page.windUnitText) {}

view::View CurrentObservationsComplexDetailView::body(State& state, view::Context& context) const {
    using namespace platform::view;
    const bool dark = context.environment().colorScheme == ColorScheme::dark;

    View icon = Rectangle().fill(Color::clear()).frame(120, 120);
    if (auto picture = ImageLookup::imageNamed(*state.icon)) icon = picture->resizable().frame(120, 120);
    View conditionBlock = VStack({
        HStack({Spacer(), icon, Spacer()}),
        HStack({Spacer(), Text(*state.condition).bold().multilineTextAlignment(TextAlignment::trailing),
                Spacer()})
            .padding(Edge::vertical),
    });

    std::vector<View> rows{
        conditionBlock,
        valueRow("components_components_temperature.png", "current_observations_complex_detail_temperature",
                 *state.currentText, dark),
        valueRow("components_components_temperature.png", "current_observations_complex_detail_perceived",
                 *state.perceivedText, dark),
        valueRow("components_components_visibility.png", "current_observations_complex_detail_visibility",
                 *state.vis, dark),
        valueRow("components_components_humidity.png", "current_observations_complex_detail_humidity",
                 humidity + "%", dark),
        valueRow("components_components_pressure.png", "current_observations_complex_detail_pressure",
                 *state.pressureText, dark),
        valueRow("components_components_uv.png", "current_observations_complex_detail_uv", uv + " uv", dark),
        valueRow("components_components_rain.png", "current_observations_complex_detail_rain",
                 *state.rainText, dark),
        valueRow("components_components_wind.png", "current_observations_complex_detail_wind_speed",
                 *state.windText + " " + *state.windUnitText, dark),
        valueRow("components_components_wind.png", "current_observations_complex_detail_wind_degree",
                 degree + "°", dark),
        valueRow("components_components_wind.png", "current_observations_complex_detail_wind_direction",
                 direction, dark),
    };

    View header = Text(localizedString("weather_components_forecast_hourly_now", "WeatherView"))
                      .font(Font::headline())
                      .bold();
    return ZStack({
                      List({Section(header, Group(std::move(rows))).headerProminence(Prominence::increased)})
                          .listStyle(ListStyle::insetGrouped),
                  })
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .onAppear([page = *this, &state] { page.appear(state); })
        .redacted(!*state.isWeatherLoaded);
}

void CurrentObservationsComplexDetailView::appear(State& state) const {
    observation_text_updates::loadAll(*this, state);
}

void CurrentObservationsComplexDetailView::updateVisibilityText(State& state, const UnitRows& rows) const {
    observation_text_updates::visibility(*this, state, rows, ObservationForm::detailPage);
}

void CurrentObservationsComplexDetailView::updateTemperatureText(State& state, const UnitRows& rows) const {
    observation_text_updates::temperature(*this, state, rows, ObservationForm::detailPage);
}

void CurrentObservationsComplexDetailView::updatePressureText(State& state, const UnitRows& rows) const {
    observation_text_updates::pressure(*this, state, rows);
}

void CurrentObservationsComplexDetailView::updatePrecipitationText(State& state, const UnitRows& rows) const {
    observation_text_updates::precipitation(*this, state, rows);
}

void CurrentObservationsComplexDetailView::updateWindSpeedText(State& state, const UnitRows& rows) const {
    observation_text_updates::windSpeed(*this, state, rows);
}

view::View CurrentObservationsComplexDetailView::destination(CurrentObservationsComplexDetailView page) {
    using namespace platform::view;
    return View(std::move(page))
        .navigationBarHidden(false)
        .navigationTitle(localizedString("components_current_observations_complex", "components"))
        .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
}
