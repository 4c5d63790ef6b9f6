#include "app/InstrumentsTour.h"

#include "platform/core/Console.h"

#include "app/TourWaiting.h"

#include "instruments/airquality/InstrumentsAirQualityDetailView.h"
#include "instruments/airquality/InstrumentsAirQualityView.h"
#include "instruments/anemometer/InstrumentsAnemometerBrisalPreviewView.h"
#include "instruments/anemometer/InstrumentsAnemometerDetailView.h"
#include "instruments/anemometer/InstrumentsAnemometerView.h"
#include "instruments/barometer/InstrumentsBarometerDetailView.h"
#include "instruments/barometer/InstrumentsBarometerView.h"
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
#include "instruments/visibility/InstrumentsVisibilityDetailView.h"
#include "instruments/visibility/InstrumentsVisibilityView.h"
#include "instruments/uvmeter/InstrumentsUvMeterDetailView.h"
#include "instruments/uvmeter/InstrumentsUvMeterTessorPreviewView.h"
#include "instruments/uvmeter/InstrumentsUvMeterView.h"
#include "instruments/twilight/InstrumentsTwilightDetailView.h"
#include "instruments/twilight/InstrumentsTwilightView.h"
#include "instruments/visibility/InstrumentsVisibilityDetailView.h"
#include "instruments/visibility/InstrumentsVisibilityView.h"

using platform::view::Node;
using platform::view::testing::Scene;

namespace {

// The tile on show, its page with the chart risen, the information page, and back.
template <typename Tile, typename Page>
bool visit(Scene& scene, const std::string& name, const std::function<void(const std::string&)>& shoot,
           const std::function<bool(const std::function<bool()>&, double)>& settle,
           const std::function<void()>& onPage = {}) {
    const Node* tile = scene.find<Tile>();
    if (!tile) {
        platform::core::Console::print("first screens: no " + name + " tile on the weather tab");
        return false;
    }
    reveal(scene, tile);
    settle([] { return false; }, 1.2);  // the tile's reading turns in
    shoot(name + "-tile");
    scene.tap(scene.find<Tile>());
    if (!settle([&] { return scene.find<Page>() != nullptr; }, 5)) return false;
    settle([&] { return !scene.graph().isAnimating(); }, 3);
    settle([] { return false; }, 1.2);  // the rise, and a poll of the motion access
    shoot(name + "-page");
    if (onPage) onPage();
    if (const Node* about = scene.findIdentifier("about_row")) {
        reveal(scene, about);
        scene.tap(scene.findIdentifier("about_row"));
        settle([] { return false; }, 1.0);
        shoot(name + "-information");
        scene.goBack();
        settle([] { return false; }, 0.5);
    }
    scene.goBack();
    settle([] { return false; }, 0.5);
    return true;
}

// On the page: the style section with the edition's sample (after `pause` seconds), the
// edition's sheet it opens, and back.
template <typename Sample>
std::function<void()> editionSheet(Scene& scene, const std::string& name, const std::string& edition,
                                   const std::function<void(const std::string&)>& shoot,
                                   const std::function<bool(const std::function<bool()>&, double)>& settle,
                                   double pause) {
    return [&scene, name, edition, &shoot, &settle, pause] {
        const Node* sample = scene.find<Sample>();
        if (!sample) return;
        reveal(scene, sample);
        if (pause > 0) settle([] { return false; }, pause);
        shoot(name + "-page-style");
        scene.tap(scene.find<Sample>());
        settle([] { return false; }, 1.0);
        shoot(name + "-" + edition + "-sheet");
        if (const Node* close = scene.findIdentifier(EditionDescriptionSheet::kCloseIdentifier)) scene.tap(close);
        settle([] { return false; }, 1.0);
    };
}

}  // namespace

void tourInstruments(Scene& scene, const std::function<void(const std::string&)>& shoot,
                     const std::function<bool(const std::function<bool()>&, double)>& settle) {
    visit<InstrumentsThermometerView, InstrumentsThermometerDetailView>(scene, "thermometer", shoot, settle);
    visit<InstrumentsBarometerView, InstrumentsBarometerDetailView>(scene, "barometer", shoot, settle);
    visit<InstrumentsHygrometerView, InstrumentsHygrometerDetailView>(
        scene, "hygrometer", shoot, settle,
        editionSheet<InstrumentsHygrometerOdrinPreviewView>(scene, "hygrometer", "odrin", shoot, settle, 0));
    // The turbine and the wave part-way through their turn on the style section's picture.
    visit<InstrumentsAnemometerView, InstrumentsAnemometerDetailView>(
        scene, "anemometer", shoot, settle,
        editionSheet<InstrumentsAnemometerBrisalPreviewView>(scene, "anemometer", "brisal", shoot, settle, 0.7));
    visit<InstrumentsPluviometerView, InstrumentsPluviometerDetailView>(
        scene, "pluviometer", shoot, settle,
        editionSheet<InstrumentsPluviometerQuentaPreviewView>(scene, "pluviometer", "quenta", shoot, settle, 0.7));
    visit<InstrumentsVisibilityView, InstrumentsVisibilityDetailView>(scene, "visibility", shoot, settle);
    visit<InstrumentsAirQualityView, InstrumentsAirQualityDetailView>(scene, "air-quality", shoot, settle);
    visit<SensorsTemperatureView, SensorsTemperatureDetailView>(scene, "sensor-temperature", shoot, settle);
    visit<SensorsPressureView, SensorsPressureDetailView>(scene, "sensor-pressure", shoot, settle);
    visit<SensorsHumidityView, SensorsHumidityDetailView>(scene, "sensor-humidity", shoot, settle);
    visit<SensorsUvView, SensorsUvDetailView>(scene, "sensor-uv", shoot, settle);
    visit<SensorsSunriseView, SensorsSunriseDetailView>(scene, "sensor-sunrise", shoot, settle);
    visit<SensorsSunsetView, SensorsSunsetDetailView>(scene, "sensor-sunset", shoot, settle);
    visit<SensorsWindView, SensorsWindDetailView>(scene, "sensor-wind", shoot, settle);
    visit<SensorsRainView, SensorsRainDetailView>(scene, "sensor-rain", shoot, settle);
    visit<InstrumentsUvMeterView, InstrumentsUvMeterDetailView>(
        scene, "uv-meter", shoot, settle,
        editionSheet<InstrumentsUvMeterTessorPreviewView>(scene, "uv-meter", "tessor", shoot, settle, 0));
    visit<InstrumentsSunView, InstrumentsSunDetailView>(
        scene, "sun", shoot, settle,
        editionSheet<InstrumentsSunSabrelPreviewView>(scene, "sun", "sabrel", shoot, settle, 0));
    visit<InstrumentsSkyView, InstrumentsSkyDetailView>(scene, "sky", shoot, settle);
    visit<InstrumentsTwilightView, InstrumentsTwilightDetailView>(scene, "twilight", shoot, settle);
    visit<InstrumentsCompassView, InstrumentsCompassDetailView>(scene, "compass", shoot, settle);
    visit<InstrumentsMoonView, InstrumentsMoonDetailView>(scene, "moon", shoot, settle);
    visit<InstrumentsPhotographyView, InstrumentsPhotographyDetailView>(scene, "photography", shoot, settle);
}
