#include "app/tour/InstrumentsTour.h"

#include "app/tour/WeatherTabTour.h"
#include "instruments/airquality/InstrumentsAirQualityDetailView.h"
#include "instruments/airquality/InstrumentsAirQualityView.h"
#include "instruments/anemometer/InstrumentsAnemometerBrisalPreviewView.h"
#include "instruments/anemometer/InstrumentsAnemometerDetailView.h"
#include "instruments/anemometer/InstrumentsAnemometerView.h"
#include "instruments/barometer/InstrumentsBarometerDetailView.h"
#include "instruments/barometer/InstrumentsBarometerView.h"
#include "instruments/clock/ClockView.h"
#include "instruments/compass/InstrumentsCompassDetailView.h"
#include "instruments/compass/InstrumentsCompassView.h"
#include "instruments/hygrometer/InstrumentsHygrometerDetailView.h"
#include "instruments/hygrometer/InstrumentsHygrometerOdrinPreviewView.h"
#include "instruments/hygrometer/InstrumentsHygrometerView.h"
#include "instruments/kit/EditionDescriptionSheet.h"
#include "instruments/moon/InstrumentsMoonDetailView.h"
#include "instruments/moon/InstrumentsMoonView.h"
#include "instruments/photography/InstrumentsPhotographyDetailView.h"
#include "instruments/photography/InstrumentsPhotographyView.h"
#include "instruments/pluviometer/InstrumentsPluviometerDetailView.h"
#include "instruments/pluviometer/InstrumentsPluviometerQuentaPreviewView.h"
#include "instruments/pluviometer/InstrumentsPluviometerView.h"
#include "instruments/sensors/SensorAboutPages.h"
#include "instruments/sensors/SensorsHumidityView.h"
#include "instruments/sensors/SensorsPressureView.h"
#include "instruments/sensors/SensorsRainView.h"
#include "instruments/sensors/SensorsSunriseView.h"
#include "instruments/sensors/SensorsSunsetView.h"
#include "instruments/sensors/SensorsTemperatureView.h"
#include "instruments/sensors/SensorsUvView.h"
#include "instruments/sensors/SensorsWindView.h"
#include "instruments/sky/InstrumentsSkyDetailView.h"
#include "instruments/sky/InstrumentsSkyView.h"
#include "instruments/sun/InstrumentsSunDetailView.h"
#include "instruments/sun/InstrumentsSunSabrelPreviewView.h"
#include "instruments/sun/InstrumentsSunView.h"
#include "instruments/thermometer/InstrumentsThermometerDetailView.h"
#include "instruments/thermometer/InstrumentsThermometerView.h"
#include "instruments/twilight/InstrumentsTwilightDetailView.h"
#include "instruments/twilight/InstrumentsTwilightView.h"
#include "instruments/uvmeter/InstrumentsUvMeterDetailView.h"
#include "instruments/uvmeter/InstrumentsUvMeterTessorPreviewView.h"
#include "instruments/uvmeter/InstrumentsUvMeterView.h"
#include "instruments/visibility/InstrumentsVisibilityDetailView.h"
#include "instruments/visibility/InstrumentsVisibilityView.h"

using platform::view::Node;
using platform::view::testing::Scene;

namespace {

// The tile on show with its weather, its page with its data and the chart risen, what `onPage`
// shoots there, the information page, and back to the tab.
template <typename Tile, typename Page>
void visit(Tour& tour, const std::string& name, const std::function<void()>& onPage = {},
           const std::function<bool(const Node&)>& pageReady = {}) {
    Scene& scene = tour.scene();
    tour.towards(name + "-tile");
    weatherLoaded(tour);
    seekCard<Tile>(tour);
    tour.animations();  // the tile's reading turns in
    tour.shoot();

    tour.towards(name + "-page");
    tour.tapComponent<Tile>();
    const Node* page = tour.component<Page>();
    if (pageReady)
        tour.until("the page's data", [&] { return (page = scene.find<Page>()) && pageReady(*page); });
    tour.animations();  // the rise
    tour.shoot();
    if (onPage) onPage();

    tour.towards(name + "-information");
    tour.tapIdentifier("about_row");
    tour.until("the information page over the page", [&] { return !scene.find<Page>(); });
    tour.animations();
    tour.shoot();
    tour.back();
    tour.component<Page>();
    tour.back();
    tour.gone<Page>();
}

// On the page: the style section with the edition's sample ("<name>-page-style"), the edition's
// sheet it opens ("<name>-<edition>-sheet"), and the sheet closed again.
template <typename Sample>
std::function<void()> editionSheet(Tour& tour, const std::string& name, const std::string& edition) {
    return [&tour, name, edition] {
        tour.towards(name + "-page-style");
        tour.reveal(tour.component<Sample>());
        tour.animations(0.7);  // a turbine or a wave part-way through its turn
        tour.shoot();
        tour.towards(name + "-" + edition + "-sheet");
        tour.tapComponent<Sample>();
        tour.identifier(EditionDescriptionSheet::kCloseIdentifier);
        tour.animations();
        tour.shoot();
        tour.tapIdentifier(EditionDescriptionSheet::kCloseIdentifier);
        tour.goneIdentifier(EditionDescriptionSheet::kCloseIdentifier);
        tour.animations();
    };
}

// A page that reads the coming days from the backend has them.
template <typename Page>
std::function<bool(const Node&)> astroDaysLoaded() {
    return [](const Node& page) { return !platform::view::componentState<Page>(page)->astro_days->empty(); };
}

}  // namespace

void tourInstruments(Tour& tour) {
    visit<InstrumentsThermometerView, InstrumentsThermometerDetailView>(tour, "thermometer");
    visit<InstrumentsBarometerView, InstrumentsBarometerDetailView>(tour, "barometer");
    visit<InstrumentsHygrometerView, InstrumentsHygrometerDetailView>(
        tour, "hygrometer", editionSheet<InstrumentsHygrometerOdrinPreviewView>(tour, "hygrometer", "odrin"));
    visit<InstrumentsAnemometerView, InstrumentsAnemometerDetailView>(
        tour, "anemometer",
        editionSheet<InstrumentsAnemometerBrisalPreviewView>(tour, "anemometer", "brisal"));
    visit<InstrumentsPluviometerView, InstrumentsPluviometerDetailView>(
        tour, "pluviometer",
        editionSheet<InstrumentsPluviometerQuentaPreviewView>(tour, "pluviometer", "quenta"));
    visit<InstrumentsVisibilityView, InstrumentsVisibilityDetailView>(tour, "visibility");
    visit<InstrumentsAirQualityView, InstrumentsAirQualityDetailView>(tour, "air-quality");
    visit<SensorsTemperatureView, SensorsTemperatureDetailView>(tour, "sensor-temperature");
    visit<SensorsPressureView, SensorsPressureDetailView>(tour, "sensor-pressure");
    visit<SensorsHumidityView, SensorsHumidityDetailView>(tour, "sensor-humidity");
    visit<SensorsUvView, SensorsUvDetailView>(tour, "sensor-uv");
    visit<SensorsSunriseView, SensorsSunriseDetailView>(tour, "sensor-sunrise");
    visit<SensorsSunsetView, SensorsSunsetDetailView>(tour, "sensor-sunset");
    visit<SensorsWindView, SensorsWindDetailView>(tour, "sensor-wind");
    visit<SensorsRainView, SensorsRainDetailView>(tour, "sensor-rain");
    visit<InstrumentsUvMeterView, InstrumentsUvMeterDetailView>(
        tour, "uv-meter", editionSheet<InstrumentsUvMeterTessorPreviewView>(tour, "uv-meter", "tessor"));
    visit<InstrumentsSunView, InstrumentsSunDetailView>(
        tour, "sun", editionSheet<InstrumentsSunSabrelPreviewView>(tour, "sun", "sabrel"),
        astroDaysLoaded<InstrumentsSunDetailView>());
    visit<InstrumentsSkyView, InstrumentsSkyDetailView>(tour, "sky");
    visit<InstrumentsTwilightView, InstrumentsTwilightDetailView>(
        tour, "twilight", {}, astroDaysLoaded<InstrumentsTwilightDetailView>());
    visit<InstrumentsCompassView, InstrumentsCompassDetailView>(tour, "compass");
    visit<InstrumentsMoonView, InstrumentsMoonDetailView>(tour, "moon", {},
                                                          astroDaysLoaded<InstrumentsMoonDetailView>());
    visit<InstrumentsPhotographyView, InstrumentsPhotographyDetailView>(tour, "photography");

    // The clock opens no page: its tile, the hands and the digits at the place's time.
    tour.towards("clock-tile");
    weatherLoaded(tour);
    seekCard<ClockView>(tour);
    tour.animations();
    tour.shoot();
}
