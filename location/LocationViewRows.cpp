// The places tab's rows, and adding a place from the search.
#include "location/LocationView.h"
#include "location/SearchedPlace.h"
#include "platform/core/NumberText.h"
#include "state/LocalizedString.h"
#include "ui/AppColor.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"
#include "weather/ConditionCodeTable.h"

using namespace platform::view;
using platform::core::NumberText;

namespace {

std::int64_t wholeNumber(const std::string& text) {
    return NumberText::parseInteger(text).value_or(0);
}

// An active row: icon, name and condition, then the temperature at the trailing edge.
View activeLabel(const char* symbol, const std::string& name, const std::optional<std::string>& condition,
                 const std::optional<std::string>& temperature) {
    std::vector<View> lines{
        HStack({Text(name).lineLimit(1).foregroundColor(AppColor::adaptiveText()), Spacer()})};
    if (condition)
        lines.push_back(HStack(
            {Text(*condition).font(Font::footnote()).foregroundColor(AppColor::adaptiveText()), Spacer()}));
    std::vector<View> pieces{Image::systemName(symbol).foregroundColor(Color::blue()), VStack(lines),
                             Spacer()};
    if (temperature)
        pieces.push_back(Text(*temperature).font(Font::title3()).foregroundColor(AppColor::adaptiveText()));
    return VStack(alignment::center, 10, {HStack(pieces)});
}

// A greyed row: the icon and the name only.
View greyedLabel(const char* symbol, const std::string& name) {
    return HStack({Image::systemName(symbol).foregroundColor(Color::gray()),
                   Text(name).lineLimit(1).foregroundColor(Color::gray())});
}

}  // namespace

bool LocationView::isActive(const LocationUserComponentsViewLocalDB& row) {
    return row.user_components_num.value_or(0) >= 1;
}

std::optional<std::string> LocationView::temperatureText(std::int64_t unit, const std::string& t) {
    if (!unitCategoryInfo(UnitCategory::temperature).hasOption(unit)) return std::nullopt;
    const std::string format = std::string("%i") + UnitFormat::temperatureSymbol(unit);
    // Celsius is the whole number the text reads as; the others are converted from its decimal
    // value and cut toward zero.
    if (unit == UnitOption::celsius) return NumberText::format(format, wholeNumber(t));
    const double celsius = NumberText::parseDouble(t).value_or(0);
    return NumberText::format(format, static_cast<std::int64_t>(UnitFormat::temperature(celsius, unit)));
}

std::optional<std::string> LocationView::conditionText(const WeatherViewModel& weather,
                                                       std::size_t position) {
    auto days = weather.current_is_day_arr();
    auto codes = weather.current_weather_code_arr();
    if (position >= days.size() || position >= codes.size()) return std::nullopt;
    return conditionDescription(wholeNumber(days[position]), wholeNumber(codes[position]));
}

namespace {

// The weather parts of a row whose weather lies at `position`: shown only once the weather came,
// for a row that was asked for, at a position inside the arrays where the reply had something.
std::pair<std::optional<std::string>, std::optional<std::string>> rowWeather(
    LocationView::State& state, std::optional<std::size_t> position) {
    if (!*state.weatherLoaded || !position) return {};
    const WeatherViewModel& weather = **state.weatherVM;
    auto temperatures = weather.current_temperature_arr();
    if (*position >= temperatures.size() || weather.current_arr->at(*position) == Current::empty()) return {};
    return {LocationView::conditionText(weather, *position),
            LocationView::temperatureText(*state.unit, temperatures[*position])};
}

}  // namespace

View LocationView::currentLocationList(State& state) {
    const Weak weak(state);
    const std::string city = *state.locationManager->currentCity;
    if (state.locationCurrent->size() != 1)
        return Button(
                   [weak] {
                       if (auto* s = weak.get()) showNoComponentsAlert(*s);
                   },
                   greyedLabel("location.fill", city))
            .accessibilityIdentifier("location_row_current");
    return ForEach(
               *state.locationCurrent,
               [](const LocationUserComponentsViewLocalDB& row) { return row.id.value_or(0); },
               [&state, weak, city](const LocationUserComponentsViewLocalDB& row) {
                   if (!isActive(row))
                       return View(Button(
                                       [weak] {
                                           if (auto* s = weak.get()) showNoComponentsAlert(*s);
                                       },
                                       greyedLabel("location.fill", city)))
                           .accessibilityIdentifier("location_row_current");
                   auto [condition, temperature] = rowWeather(state, state.rowWeather->device);
                   return View(Button(
                                   [weak] {
                                       if (auto* s = weak.get()) openCurrentLocation(*s);
                                   },
                                   activeLabel("location.fill", city, condition, temperature)))
                       .accessibilityIdentifier("location_row_current");
               })
        .onDelete([weak](const IndexSet& offsets) {
            if (auto* s = weak.get()) deleteCurrentLocationRows(*s, offsets);
        });
}

View LocationView::savedLocationsList(State& state) {
    const Weak weak(state);
    std::vector<int> indexes(state.location->size());
    for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<int>(i);
    return ForEach(indexes, [&state](int index) { return savedLocationRow(state, index); })
        .onDelete([weak](const IndexSet& offsets) {
            if (auto* s = weak.get()) deleteLocationRows(*s, offsets);
        })
        .onMove([weak](const IndexSet& source, int destination) {
            if (auto* s = weak.get()) moveLocationRows(*s, source, destination);
        });
}

View LocationView::savedLocationRow(State& state, int index) {
    const Weak weak(state);
    const LocationUserComponentsViewLocalDB& row = (*state.location)[std::size_t(index)];
    const std::string name = row.name.value_or("");
    const std::string identifier = "location_row_" + std::to_string(index);
    if (!isActive(row))
        return View(Button(
                        [weak] {
                            if (auto* s = weak.get()) showNoComponentsAlert(*s);
                        },
                        greyedLabel("bookmark.circle.fill", name)))
            .accessibilityIdentifier(identifier);
    const auto& slots = state.rowWeather->saved;
    auto [condition, temperature] =
        rowWeather(state, std::size_t(index) < slots.size() ? slots[std::size_t(index)] : std::nullopt);
    return View(Button(
                    [weak, index] {
                        if (auto* s = weak.get()) openSavedLocation(*s, index);
                    },
                    activeLabel("bookmark.circle.fill", name, condition, temperature)))
        .accessibilityIdentifier(identifier);
}

View LocationView::searchResultsList(State& state) {
    return ForEach(*state.searchLocation, SearchedPlace::identity,
                   [&state](const Hit& hit) { return searchResultRow(state, hit); });
}

View LocationView::searchResultRow(State& state, const Hit& hit) {
    const Weak weak(state);
    return View(Button(
                    [weak, hit] {
                        if (auto* s = weak.get()) addSearchedLocation(*s, hit);
                    },
                    SearchedPlace::label(hit, **state.layout)))
        .accessibilityIdentifier("location_search_hit");
}

namespace {

void open(LocationView::State& state, std::optional<std::int64_t> id) {
    if (!id) return;
    if (state.settings) {
        state.settings->selectLocationId = *id;
        state.settings->updateDashboardFromLocation = true;
        state.settings->moveToDashboard = true;
    }
    if (state.selectedTab) state.selectedTab->set(0);
}

}  // namespace

void LocationView::openSavedLocation(State& state, int index) {
    if (index < 0 || index >= static_cast<int>(state.location->size())) return;
    open(state, (*state.location)[std::size_t(index)].id);
}

void LocationView::openCurrentLocation(State& state) {
    if (state.locationCurrent->empty()) return;
    // The device position's entry has no place of its own (the backend gives it id 0, which
    // the weather tab reads as no choice): its page is the first, which -1 asks for.
    const std::int64_t id = state.locationCurrent->front().id.value_or(0);
    open(state, id >= 1 ? id : -1);
}

void LocationView::showNoComponentsAlert(State& state) {
    raiseAlert(state, ActiveAlert::checkInsertLocation3);
}

void LocationView::addSearchedLocation(State& state, const Hit& hit) {
    const InsertArguments a = SearchedPlace::insertArguments(hit);
    const Weak weak(state);
    state.locationVM->insertLocation(a.name, a.region, a.country, a.timezone_id, a.utc_offset, a.lat, a.lon,
                                     [weak](std::int64_t status) {
                                         if (auto* s = weak.get()) handleInsertReply(*s, status);
                                     });
}

void LocationView::handleInsertReply(State& state, std::int64_t status) {
    switch (status) {
        case 1: {
            state.searchFor = std::string();
            state.searchLocation = std::vector<Hit>{};
            dismissKeyboard();
            const Weak weak(state);
            state.locationVM->getLocationComponentsNum(
                [weak](std::optional<std::int64_t> s, const Rows& current, const Rows& saved) {
                    if (auto* st = weak.get()) reloadAfterInsert(*st, s, current, saved);
                });
            break;
        }
        case 2:
            raiseAlert(state, ActiveAlert::checkInsertLocation2);
            break;
        case 0:
            raiseAlert(state, ActiveAlert::checkInsertLocation0);
            break;
        default:
            break;
    }
}

void LocationView::reloadAfterInsert(State& state, std::optional<std::int64_t> status, const Rows&,
                                     const Rows& saved) {
    if (status != 1) return;
    state.location = saved;
    state.isSearching = false;
}
