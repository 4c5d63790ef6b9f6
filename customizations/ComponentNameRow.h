#pragma once

#include <optional>
#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"

// The row of the two lower list editors: a name the backend gives in five languages, shown in the
// device language at the leading edge, with the app's text-size rule. The language is the exact
// code ("en" ... "de"); any other code, or none, shows the English name, as the items editor's
// title does. The names are shown as they are, never looked up as keys.
struct ComponentNameRow {
    std::string name_en, name_it, name_es, name_fr, name_de;
    std::optional<std::string> locale;
    bool fontSystemTextSize = true;
    float fontSliderValue = 3;

    ComponentNameRow(std::string en, std::string it, std::string es, std::string fr, std::string de,
                     std::optional<std::string> locale, const LayoutSettings& layout);

    // The one of the five names `locale` picks.
    static const std::string& name(const std::optional<std::string>& locale, const std::string& en,
                                   const std::string& it, const std::string& es, const std::string& fr,
                                   const std::string& de);

    platform::view::View body() const;
};
