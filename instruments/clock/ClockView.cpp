#include "instruments/clock/ClockView.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "instruments/kit/ClockTime.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/TimeZone.h"
#include "state/LocalizedString.h"
#include "ui/AppColor.h"
#include "ui/FontPointSize.h"
#include "ui/ImageLookup.h"

namespace view = platform::view;
using platform::core::Date;

namespace {

// A text font of the app's text size: the platform's style, or the system font
// at the size step's point size.
view::Font cardFont(const LayoutSettings& layout, view::TextStyle style) {
    if (*layout.fontSystemTextSize) return view::Font::system(style);
    return view::Font::system(static_cast<double>(fontPointSize(style, *layout.fontSliderValue)));
}

// An empty text: no size of its own, so in a stack it adds only the spacing.
view::View emptyText() {
    return view::Text(std::string()).frame(0, 0);
}

}  // namespace

ClockView::HandAngles ClockView::handAngles(const Time& utc, double utcOffset) {
    const double offset = clock_time::placeOffset(utcOffset);
    const auto offsetMinutes = static_cast<std::int64_t>(offset * 60);
    const auto partHourMinutes = static_cast<std::int64_t>(std::fmod(offset, 1.0) * 60);
    HandAngles angles;
    angles.second = utc.sec * 6.0;
    angles.minute = static_cast<double>((utc.min + partHourMinutes) * 6);
    angles.hour = static_cast<double>(utc.hour * 60 + offsetMinutes + utc.min) / 60 * 30;
    return angles;
}

std::string ClockView::timeText(const Time& utc, double utcOffset, bool is12h) {
    // The held time of day on any day: only the place's time of day is written.
    const Date held{static_cast<double>(utc.hour * 3600 + utc.min * 60 + utc.sec)};
    platform::core::DateFormatter formatter(is12h ? "hh:mm:ss a" : "HH:mm:ss");
    formatter.setTimeZone(platform::core::TimeZone::gmt());
    return formatter.string(Date{static_cast<double>(clock_time::placeTime(held, utcOffset).secondOfDay())});
}

ClockView::Time ClockView::currentUTCTime() {
    // One reading for all three fields, so they always belong to the same second.
    const clock_time::PlaceTime utc = clock_time::placeTime(platform::core::Clock::now(), 0);
    return Time{utc.second, utc.minute, utc.hour};
}

void ClockView::updateTime(Ticking::State& state) {
    const Time now = currentUTCTime();
    view::withAnimation(view::Animation::linear(0.01), [&] { state.currentTime = now; });
}

void ClockView::refreshSettings(State& state) const {
    state.layout = std::make_shared<LayoutSettings>();
    state.userUnitsViewModel->loadTimeUnit([is12h = state.is12h.binding()](const UnitRows& rows) {
        is12h.set(clock_time::is12h(rows, is12h.get()));
    });
}

view::View ClockView::Header::body() const {
    using namespace platform::view;
    std::vector<View> header;
    if (auto icon = ImageLookup::imageNamed("components_components_clock"))
        header.push_back(icon->resizable().frame(20, 20).colorInvert());
    header.push_back(Text(localizedString("components_clock", "components"))
                         .font(font)
                         .bold()
                         .foregroundColor(Color::white())
                         .lineLimit(1)
                         .minimumScaleFactor(0.5));
    header.push_back(Spacer());
    return HStack(std::move(header)).padding().unredacted();
}

view::View ClockView::Dial::body() const {
    using namespace platform::view;
    std::vector<View> ticks;
    ticks.reserve(60);
    for (int i = 0; i < 60; ++i)
        ticks.push_back(Rectangle()
                            .fill(Color::black())
                            .frame(2, i % 5 == 0 ? 15 : 5)
                            .offset(0, 65)
                            .rotationEffect(Angle::degrees(i * 6.0)));
    return ZStack({
        Circle().fill(Color::white()),
        ZStack(std::move(ticks)),
        HStack({emptyText(), emptyText(), emptyText(), Text(std::string("9")), Spacer(),
                Text(std::string("3")), emptyText(), emptyText(), emptyText()})
            .foregroundColor(Color::black()),
        VStack({emptyText(), emptyText(), Text(std::string("12")), Spacer(), Text(std::string("6")),
                emptyText(), emptyText()})
            .foregroundColor(Color::black()),
    });
}

view::View ClockView::face(const HandAngles& angles) {
    using namespace platform::view;
    auto hand = [](const Color& color, double width, double length, double angle, const char* id) {
        return Rectangle()
            .fill(color)
            .frame(width, length)
            .accessibilityIdentifier(id)
            .offset(0, -length / 2)
            .rotationEffect(Angle::degrees(angle));
    };
    return ZStack({
                      Dial{},
                      hand(Color::black(), 4, 50, angles.minute, "clock_minute_hand"),
                      hand(Color::black(), 4.5, 35, angles.hour, "clock_hour_hand"),
                      hand(Color::red(), 2, 40, angles.second, "clock_second_hand"),
                      Circle().fill(Color::black()).frame(10, 10),
                  })
        .frame(150, 150);
}

view::View ClockView::Ticking::body(State& state, view::Context&) const {
    using namespace platform::view;
    // The digits and the hands show the same held time, until the next tick takes another.
    const std::string digital = timeText(*state.currentTime, utc_offset, is12h);
    // Spacers that give way entirely, so that the largest text step still fits the card.
    return VStack({
                      Spacer(0),
                      VStack({face(handAngles(*state.currentTime, utc_offset))}),
                      Spacer(0),
                      VStack({
                                 // One line: a time wider than the card shrinks rather than part
                                 // from its day period.
                                 HStack({Text(digital)
                                             .font(digitsFont)
                                             .bold()
                                             .foregroundColor(Color::white())
                                             .lineLimit(1)
                                             .minimumScaleFactor(0.5)
                                             .fixedSize(false, true)}),
                                 emptyText(),
                             })
                          .padding()
                          .redacted(!isWeatherLoaded),
                  })
        .onAppear([&state] { updateTime(state); })
        .onReceiveWhileShown(state.receiver, [&state](const Date&) { updateTime(state); });
}

view::View ClockView::body(State& state, view::Context& context) const {
    using namespace platform::view;
    const LayoutSettings& layout = context.observe(*state.layout);
    return VStack(
               {
                   ZStack({
                       RoundedRectangle(12, RoundedCornerStyle::continuous).fill(AppColor::hex(0x3B4B53, 1)),
                       VStack({
                           Header{cardFont(layout, TextStyle::footnote)},
                           Ticking{utc_offset, *state.is12h, cardFont(layout, TextStyle::title3),
                                   isWeatherLoaded},
                       }),
                   }),
               })
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .onAppear([card = *this, &state] { card.refreshSettings(state); })
        .redacted(!isWeatherLoaded);
}
