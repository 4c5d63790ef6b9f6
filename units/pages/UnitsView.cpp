#include "units/pages/UnitsView.h"

#include <memory>
#include <utility>
#include <vector>

#include "state/LayoutSettings.h"
#include "state/LocalizedString.h"
#include "units/pages/UnitPageStyle.h"
#include "units/pages/UnitsDistanceView.h"
#include "units/pages/UnitsPrecipitationView.h"
#include "units/pages/UnitsPressureView.h"
#include "units/pages/UnitsTemperatureView.h"
#include "units/pages/UnitsTimeView.h"
#include "units/pages/UnitsWindView.h"

namespace view = platform::view;

const std::array<UnitsView::Row, 6> UnitsView::rows = {{
    {UnitCategory::temperature, &State::temperature, &State::isActiveTemperature,
     &UserSettings::moveToUnitsViewTemperature, [] { return view::View(UnitsTemperatureView{}); }},
    {UnitCategory::distance, &State::distance, &State::isActiveDistance,
     &UserSettings::moveToUnitsViewDistance, [] { return view::View(UnitsDistanceView{}); }},
    {UnitCategory::pressure, &State::pressure, &State::isActivePressure,
     &UserSettings::moveToUnitsViewPressure, [] { return view::View(UnitsPressureView{}); }},
    {UnitCategory::precipitation, &State::precipitation, &State::isActivePrecipitation,
     &UserSettings::moveToUnitsViewPrecipitation, [] { return view::View(UnitsPrecipitationView{}); }},
    {UnitCategory::time, &State::time, &State::isActiveTime, &UserSettings::moveToUnitsViewTime,
     [] { return view::View(UnitsTimeView{}); }},
    {UnitCategory::wind, &State::wind, &State::isActiveWind, &UserSettings::moveToUnitsViewWind,
     [] { return view::View(UnitsWindView{}); }},
}};

UnitsView::State::State(const UnitsView&)
    : fontSystemTextSize(this, LayoutSettings().fontSystemTextSize.get()),
      fontSliderValue(this, LayoutSettings().fontSliderValue.get()) {}

view::View UnitsView::body(State& state, view::Context& context) const {
    using namespace platform::view;
    auto settings = context.environmentObject<UserSettings>();

    // At the page's largest text size a row shows its value under its name, as the platform lays
    // out its own rows at the accessibility sizes: a long name and its unit ("Windgeschwindigkeit",
    // "Kilometer pro Stunde (km/h)") cannot share a line there.
    const bool stacked = *state.fontSystemTextSize
                             ? context.environment().dynamicTypeSize >= DynamicTypeSize::xxxLarge
                             : *state.fontSliderValue >= 6;
    std::vector<View> links;
    for (const Row& row : rows) {
        const UnitCategoryInfo& info = unitCategoryInfo(row.category);
        auto isActive = (state.*row.isActive).binding();
        View name = UnitPageStyle::label(localizedString(info.nameKey, "CustomizationsView"),
                                         *state.fontSystemTextSize, *state.fontSliderValue);
        View value = *state.active ? UnitPageStyle::label(*(state.*row.label), *state.fontSystemTextSize,
                                                          *state.fontSliderValue, Color::gray())
                                   : ProgressView();
        View destination = row.destination()
                               .navigationBarHidden(false)
                               .navigationTitle(localizedString(info.titleKey, info.comment))
                               .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
        View nameButton = Button([isActive] { isActive = true; }, std::move(name));
        View label = stacked ? VStack(alignment::leading, 4, {std::move(nameButton), std::move(value)})
                                   .frame({.maxWidth = infinity, .alignment = alignment::leading})
                             : HStack(alignment::center, std::nullopt,
                                      {std::move(nameButton), Spacer(), std::move(value)});
        links.push_back(NavigationLink(isActive, std::move(destination), std::move(label))
                            .accessibilityIdentifier(std::string(info.nameKey)));
    }

    View page = UnitPageStyle::groupedList(std::move(links)).onAppear([&state] { appear(state); });
    // A choice page that stored a change asks to be popped through its flag.
    if (settings) {
        for (const Row& row : rows) {
            auto flag = row.returnFlag;
            auto isActive = (state.*row.isActive).binding();
            page = page.onReceive(settings, flag, [isActive, settings, flag](const bool& raised) {
                if (!raised) return;
                isActive = false;
                ((*settings).*flag).set(false);
            });
        }
    }
    return page;
}

void UnitsView::appear(State& state) {
    LayoutSettings layout;  // read again: the size may have changed on the text-size page
    state.fontSystemTextSize = layout.fontSystemTextSize.get();
    state.fontSliderValue = layout.fontSliderValue.get();
    state.userUnitsViewModel->fetchUserUnits(
        [labels = Labels(state)](std::int64_t status, const UnitRowLists& lists) {
            unitLabels(labels, status, lists);
        });
}

UnitsView::Labels::Labels(State& state)
    : active(state.active.binding()), labels{(state.*rows[0].label).binding(),
                                             (state.*rows[1].label).binding(),
                                             (state.*rows[2].label).binding(),
                                             (state.*rows[3].label).binding(),
                                             (state.*rows[4].label).binding(),
                                             (state.*rows[5].label).binding()} {}

void UnitsView::unitLabels(const Labels& labels, std::int64_t status, const UnitRowLists& lists) {
    if (status != 1 && status != 2) return;
    labels.active = true;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const UnitCategory category = rows[row].category;
        const UnitCategoryInfo& info = unitCategoryInfo(category);
        std::int64_t option =
            status == 1 ? activeUnitOption(category, lists.of(category)) : info.defaultOption();
        labels.labels[row] = localizedString(info.labelKey(option), info.comment);
    }
}
