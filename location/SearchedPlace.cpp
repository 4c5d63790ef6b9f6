#include "location/SearchedPlace.h"

#include "platform/core/NumberText.h"
#include "ui/AppColor.h"
#include "ui/FontPointSize.h"

using namespace platform::view;
using platform::core::NumberText;

namespace SearchedPlace {

InsertArguments insertArguments(const ResultsSearchLocationResponse& hit) {
    InsertArguments a;
    a.name = hit.name.value_or("");
    a.region = hit.region && !hit.region->empty() ? *hit.region : "-";
    a.country = hit.country.value_or("");
    a.timezone_id = hit.timezone_id.value_or("");
    a.utc_offset = hit.utc_offset ? NumberText::parseDouble(*hit.utc_offset).value_or(0) : 0;
    a.lat = hit.lat.value_or("");
    a.lon = hit.lon.value_or("");
    return a;
}

std::string identity(const ResultsSearchLocationResponse& hit) {
    std::string key;
    for (const auto* field :
         {&hit.country, &hit.lat, &hit.lon, &hit.name, &hit.region, &hit.timezone_id, &hit.utc_offset})
        key += (*field ? "+" + **field : std::string("-")) + "\x1f";
    return key;
}

View label(const ResultsSearchLocationResponse& hit, const LayoutSettings& layout) {
    const bool systemSize = *layout.fontSystemTextSize;
    const float step = *layout.fontSliderValue;
    View title = Text("%@, %@", {hit.name.value_or(""), hit.region.value_or("")})
                     .foregroundColor(AppColor::adaptiveText());
    View country = Text(hit.country.value_or("")).foregroundColor(AppColor::adaptiveText());
    if (!systemSize) title = title.font(Font::system(fontPointSize(TextStyle::headline, step)));
    country = country.font(systemSize ? Font::subheadline()
                                      : Font::system(fontPointSize(TextStyle::subheadline, step)));
    return VStack({HStack({title, Spacer()}), HStack({country, Spacer()})});
}

}  // namespace SearchedPlace
