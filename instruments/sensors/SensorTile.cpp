#include "instruments/sensors/SensorTile.h"

#include <utility>

#include "instruments/kit/InstrumentTile.h"

namespace view = platform::view;

namespace sensor_tile {

view::View line(const std::string& text, view::TextStyle style, const TileFonts& fonts) {
    using namespace platform::view;
    return Text(text)
        .font(fonts.font(style))
        .bold()
        .foregroundColor(Color::white())
        .lineLimit(1)
        .minimumScaleFactor(instrument_tile::kTextMinimumScale);
}

view::View tile(const Sensor& sensor, const TileFonts& fonts, view::View valueLine, view::View bottomLine,
                view::View aboutPage, bool isWeatherLoaded, std::string readingInputs,
                std::function<void()> update, std::shared_ptr<UserUnitsViewModel> units) {
    using namespace platform::view;
    View label = ZStack({VStack(alignment::center, std::nullopt,
                                {instrument_tile::header({sensor.icon, sensor.nameKey}, fonts), Spacer(),
                                 VStack({HStack({std::move(valueLine)})}), Spacer(),
                                 VStack({HStack({std::move(bottomLine)})}).padding()})});
    return instrument_tile::tile(instrument_tile::cardBackground(), std::move(label),
                                 instrument_tile::detailDestination(std::move(aboutPage), sensor.nameKey),
                                 isWeatherLoaded, std::move(readingInputs), std::move(update),
                                 std::move(units));
}

}  // namespace sensor_tile
