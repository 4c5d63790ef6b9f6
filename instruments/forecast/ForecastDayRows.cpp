#include "instruments/forecast/ForecastDayRows.h"

#include <utility>
#include <vector>

#include "ui/ImageLookup.h"

namespace view = platform::view;

namespace {

view::View icon40(const std::string& name) {
    using namespace platform::view;
    View picture = Rectangle().fill(Color::clear());
    if (auto image = ImageLookup::imageNamed(name)) picture = image->resizable().scaledToFit();
    return HStack({picture.frame(40, 40)});
}

view::View cell100(view::View content) {
    using namespace platform::view;
    return HStack({std::move(content), Spacer()}).frame(100, std::nullopt);
}

view::View calloutText(std::string text) {
    using namespace platform::view;
    return Text(std::move(text)).font(Font::callout()).foregroundColor(Color::white());
}

}  // namespace

namespace forecast_day_rows {

view::View day(std::string label, const std::string& icon, std::optional<GaugeRow> gauge) {
    using namespace platform::view;
    std::vector<View> row{cell100(calloutText(std::move(label)).lineLimit(1).minimumScaleFactor(0.7)),
                          Spacer(), icon40(icon)};
    if (gauge) row.push_back(*gauge);
    return HStack(std::move(row));
}

view::View placeholder() {
    using namespace platform::view;
    View blank = Text(std::string())
                     .font(Font::body())
                     .fontWeight(FontWeight::semibold)
                     .foregroundColor(Color::white());
    return HStack({cell100(calloutText("")), Spacer(), icon40("0000"), Spacer(),
                   HStack({blank, Spacer(), blank}).frame(100, std::nullopt)});
}

}  // namespace forecast_day_rows
