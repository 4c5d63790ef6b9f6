/*
 * Holds the fixed tables of dashboard components, cards, skins and measurement units in five
 * languages, and answers lookups over them. Each table is a function-local static, built on the
 * first call and handed out by const reference, so the pointers that the find functions return
 * stay valid for the rest of the run. Rows refer to one another by number: a card to its component
 * and edition skin, a skin to its card, a unit option to its category. An edit to one table
 * therefore has to be matched in the tables that point to it.
 */
#include "tools/devserver/backend/BackendCatalogue.h"

#include <algorithm>

namespace devserver {

namespace {

// Component kinds. Ids 1, 2 and 5 are laid out two cards per row on the dashboard,
// 3, 4 and 6 one card per row.
enum Component {
    // The enum is unscoped so that its names convert to int and can fill the id and component
    // fields below. The numbers are ids, not positions: CurrentObservations is 3 here but has
    // order 1 in components().
    Sensors = 1,
    Instruments = 2,
    CurrentObservations = 3,
    Forecasts = 4,
    Astronomy = 5,
    Maps = 6
};

}  // namespace

// Rows are id, order, then the names in the sequence en, it, es, fr, de. The order number, not the
// row's place in the list, decides where a component's cards land in defaultDashboard().
const std::vector<CatalogueComponent>& BackendCatalogue::components() {
    static const std::vector<CatalogueComponent> list = {
        {CurrentObservations,
         1,
         {"Current observations", "Osservazioni attuali", "Observaciones actuales", "Observations actuelles",
          "Aktuelle Beobachtungen"}},
        {Forecasts, 2, {"Forecasts", "Previsioni", "Pronósticos", "Prévisions", "Vorhersagen"}},
        {Sensors, 3, {"Sensors", "Sensori", "Sensores", "Capteurs", "Sensoren"}},
        {Instruments, 4, {"Instruments", "Strumenti", "Instrumentos", "Instruments", "Instrumente"}},
        {Astronomy, 5, {"Astronomy", "Astronomia", "Astronomía", "Astronomie", "Astronomie"}},
        {Maps, 6, {"Maps", "Mappe", "Mapas", "Cartes", "Karten"}},
    };
    return list;
}

// Rows are id, component, order within the component, key, names and edition skin. Order numbers
// restart at 1 in each component, while ids are unique over the whole table. The key is also part
// of the image name: "uv_meter" gives "components_components_uv_meter.png", so renaming a key
// changes the file that image() asks for.
const std::vector<CatalogueCard>& BackendCatalogue::cards() {
    static const std::vector<CatalogueCard> list = {
        {17,
         CurrentObservations,
         1,
         "current_observations_simple",
         {"Current observations", "Osservazioni attuali", "Observaciones actuales", "Observations actuelles",
          "Aktuelle Beobachtungen"},
         0},
        {18,
         CurrentObservations,
         2,
         "current_observations_complex",
         {"Detailed observations", "Osservazioni dettagliate", "Observaciones detalladas",
          "Observations détaillées", "Ausführliche Beobachtungen"},
         0},
        {19,
         Forecasts,
         1,
         "forecast_hourly",
         {"Hourly forecast", "Previsioni orarie", "Pronóstico por horas", "Prévisions horaires",
          "Stündliche Vorhersage"},
         0},
        {20,
         Forecasts,
         2,
         "forecast_daily",
         {"Daily forecast", "Previsioni giornaliere", "Pronóstico diario", "Prévisions quotidiennes",
          "Tägliche Vorhersage"},
         0},
        {1,
         Sensors,
         1,
         "temperature",
         {"Temperature", "Temperatura", "Temperatura", "Température", "Temperatur"},
         0},
        {3, Sensors, 2, "pressure", {"Pressure", "Pressione", "Presión", "Pression", "Luftdruck"}, 0},
        {4, Sensors, 3, "humidity", {"Humidity", "Umidità", "Humedad", "Humidité", "Luftfeuchtigkeit"}, 0},
        {7, Sensors, 4, "uv", {"UV index", "Indice UV", "Índice UV", "Indice UV", "UV-Index"}, 0},
        {8, Sensors, 5, "sunrise", {"Sunrise", "Alba", "Amanecer", "Lever du soleil", "Sonnenaufgang"}, 0},
        {9,
         Sensors,
         6,
         "sunset",
         {"Sunset", "Tramonto", "Atardecer", "Coucher du soleil", "Sonnenuntergang"},
         0},
        {14, Sensors, 7, "wind", {"Wind", "Vento", "Viento", "Vent", "Wind"}, 0},
        {15, Sensors, 8, "rain", {"Rain", "Pioggia", "Lluvia", "Pluie", "Regen"}, 0},
        {10,
         Instruments,
         1,
         "thermometer",
         {"Thermometer", "Termometro", "Termómetro", "Thermomètre", "Thermometer"},
         0},
        {2,
         Instruments,
         2,
         "barometer",
         {"Barometer", "Barometro", "Barómetro", "Baromètre", "Barometer"},
         0},
        {5,
         Instruments,
         3,
         "hygrometer",
         {"Hygrometer", "Igrometro", "Higrómetro", "Hygromètre", "Hygrometer"},
         2},
        {16,
         Instruments,
         4,
         "anemometer",
         {"Anemometer", "Anemometro", "Anemómetro", "Anémomètre", "Anemometer"},
         4},
        {21,
         Instruments,
         5,
         "pluviometer",
         {"Pluviometer", "Pluviometro", "Pluviómetro", "Pluviomètre", "Regenmesser"},
         5},
        {11,
         Instruments,
         6,
         "uv_meter",
         {"UV meter", "Misuratore UV", "Medidor UV", "Indicateur UV", "UV-Messer"},
         3},
        {6, Instruments, 7, "sky", {"Sky", "Cielo", "Cielo", "Ciel", "Himmel"}, 0},
        {25,
         Instruments,
         8,
         "visibility",
         {"Visibility", "Visibilità", "Visibilidad", "Visibilité", "Sichtweite"},
         0},
        {27,
         Instruments,
         9,
         "air_quality",
         {"Air quality", "Qualità dell'aria", "Calidad del aire", "Qualité de l'air", "Luftqualität"},
         0},
        {29, Instruments, 10, "compass", {"Compass", "Bussola", "Brújula", "Boussole", "Kompass"}, 0},
        {22, Instruments, 11, "clock", {"Clock", "Orologio", "Reloj", "Horloge", "Uhr"}, 0},
        {12, Astronomy, 1, "sun", {"Sun", "Sole", "Sol", "Soleil", "Sonne"}, 1},
        {13, Astronomy, 2, "moon", {"Moon", "Luna", "Luna", "Lune", "Mond"}, 0},
        {23,
         Astronomy,
         3,
         "twilight",
         {"Twilight", "Crepuscolo", "Crepúsculo", "Crépuscule", "Dämmerung"},
         0},
        {26,
         Astronomy,
         4,
         "photography",
         {"Photography", "Fotografia", "Fotografía", "Photographie", "Fotografie"},
         0},
        {24,
         Maps,
         1,
         "maps_current",
         {"Weather map", "Mappa meteo", "Mapa del tiempo", "Carte météo", "Wetterkarte"},
         0},
    };
    return list;
}

// Rows are skin id, card id and edition. The link is kept on both sides: skin 4 names card 16, and
// the anemometer row, card 16, ends in 4. A new skin needs both entries, and its id cannot be 0,
// which means "no drawing" in a card.
const std::vector<CatalogueSkin>& BackendCatalogue::skins() {
    static const std::vector<CatalogueSkin> list = {
        {1, 12, "Sabrel"}, {2, 5, "Odrin"}, {3, 11, "Tessor"}, {4, 16, "Brisal"}, {5, 21, "Quenta"},
    };
    return list;
}

// These ids are the category numbers used in unitOptions() and the case labels of defaultOption().
// A category added here without a case there gets 0 as its default.
const std::vector<UnitCategory>& BackendCatalogue::unitCategories() {
    static const std::vector<UnitCategory> list = {
        {1, {"Temperature", "Temperatura", "Temperatura", "Température", "Temperatur"}},
        {2, {"Pressure", "Pressione", "Presión", "Pression", "Luftdruck"}},
        {3, {"Distance", "Distanza", "Distancia", "Distance", "Entfernung"}},
        {4, {"Wind", "Vento", "Viento", "Vent", "Wind"}},
        {5, {"Time format", "Formato orario", "Formato de hora", "Format de l'heure", "Zeitformat"}},
        {6, {"Precipitation", "Precipitazioni", "Precipitación", "Précipitations", "Niederschlag"}},
    };
    return list;
}

// Rows are id, category and names. Option ids are unique across all categories and do not follow
// category order: wind is category 4 with options 16 to 20, while time format is category 5 with
// options 12 and 13.
const std::vector<UnitOption>& BackendCatalogue::unitOptions() {
    static const std::vector<UnitOption> list = {
        {1, 1, {"Celsius", "Celsius", "Celsius", "Celsius", "Celsius"}},
        {2, 1, {"Fahrenheit", "Fahrenheit", "Fahrenheit", "Fahrenheit", "Fahrenheit"}},
        {3, 1, {"Kelvin", "Kelvin", "Kelvin", "Kelvin", "Kelvin"}},
        {4, 2, {"Millibar", "Millibar", "Milibar", "Millibar", "Millibar"}},
        {5,
         2,
         {"Inches of mercury", "Pollici di mercurio", "Pulgadas de mercurio", "Pouces de mercure",
          "Zoll Quecksilbersäule"}},
        {6,
         2,
         {"Millimetres of mercury", "Millimetri di mercurio", "Milímetros de mercurio",
          "Millimètres de mercure", "Millimeter Quecksilbersäule"}},
        {7, 2, {"Hectopascal", "Ettopascal", "Hectopascal", "Hectopascal", "Hektopascal"}},
        {8, 2, {"Kilopascal", "Kilopascal", "Kilopascal", "Kilopascal", "Kilopascal"}},
        {9, 2, {"Torr", "Torr", "Torr", "Torr", "Torr"}},
        {10, 3, {"Kilometres", "Chilometri", "Kilómetros", "Kilomètres", "Kilometer"}},
        {11, 3, {"Miles", "Miglia", "Millas", "Miles", "Meilen"}},
        {12,
         5,
         {"24-hour clock", "Formato 24 ore", "Formato de 24 horas", "Format 24 heures", "24-Stunden-Format"}},
        {13,
         5,
         {"12-hour clock", "Formato 12 ore", "Formato de 12 horas", "Format 12 heures", "12-Stunden-Format"}},
        {14, 6, {"Millimetres", "Millimetri", "Milímetros", "Millimètres", "Millimeter"}},
        {15, 6, {"Inches", "Pollici", "Pulgadas", "Pouces", "Zoll"}},
        {16,
         4,
         {"Kilometres per hour", "Chilometri orari", "Kilómetros por hora", "Kilomètres par heure",
          "Kilometer pro Stunde"}},
        {17,
         4,
         {"Miles per hour", "Miglia orarie", "Millas por hora", "Miles par heure", "Meilen pro Stunde"}},
        {18,
         4,
         {"Metres per second", "Metri al secondo", "Metros por segundo", "Mètres par seconde",
          "Meter pro Sekunde"}},
        {19, 4, {"Knots", "Nodi", "Nudos", "Nœuds", "Knoten"}},
        {20, 4, {"Beaufort", "Beaufort", "Beaufort", "Beaufort", "Beaufort"}},
    };
    return list;
}

// Returns a pointer into the static table, which the caller must not delete, or null for an
// unknown id.
const CatalogueComponent* BackendCatalogue::findComponent(int id) {
    // The loop variable has to be a reference: with a copy, &c would point to a local that is gone
    // after the return.
    for (const auto& c : components())
        if (c.id == id) return &c;
    return nullptr;
}

// Ids have a gap, so a number within the range is not proof of a card: 27 and 29 are found, 28
// gives null.
const CatalogueCard* BackendCatalogue::findCard(int id) {
    for (const auto& c : cards())
        if (c.id == id) return &c;
    return nullptr;
}

const UnitCategory* BackendCatalogue::findCategory(int id) {
    for (const auto& c : unitCategories())
        if (c.id == id) return &c;
    return nullptr;
}

// Searches by option id alone. A caller that wants an option of a given category has to compare
// the category field of the result too: id 12 is found even when the question is about
// temperature.
const UnitOption* BackendCatalogue::findOption(int id) {
    for (const auto& o : unitOptions())
        if (o.id == id) return &o;
    return nullptr;
}

// False for 0, since no skin has that id, so a caller that takes 0 as "no skin" has to handle it
// before asking.
bool BackendCatalogue::skinExists(int id) {
    return std::any_of(skins().begin(), skins().end(), [id](const CatalogueSkin& s) { return s.id == id; });
}

// Sorts pointers to the cards, so the shared table is neither copied nor reordered. The vector
// belongs to the caller, the cards to the table.
std::vector<const CatalogueCard*> BackendCatalogue::defaultDashboard() {
    std::vector<const CatalogueCard*> result;
    for (const auto& c : cards()) result.push_back(&c);
    // Pairs compare the component's order first and the card's own order second. Temperature ranks
    // (3, 1) and the detailed observations card (1, 2), so the latter comes first although its
    // card order is higher.
    auto rank = [](const CatalogueCard* card) {
        // A card whose component is not listed gets 0 and would sort ahead of the rest, as
        // component orders start at 1.
        const CatalogueComponent* component = findComponent(card->component);
        return std::pair(component ? component->order : 0, card->order);
    };
    // Stable, so cards of equal rank keep their table order and the result is the same on each
    // call.
    std::stable_sort(result.begin(), result.end(),
                     [&](const CatalogueCard* a, const CatalogueCard* b) { return rank(a) < rank(b); });
    return result;
}

// Each id returned here has to be a row of unitOptions() with the same category: for category 4
// the answer 16 is the row {16, 4, "Kilometres per hour"}. Renumbering the options means changing
// these cases as well.
int BackendCatalogue::defaultOption(int category) {
    switch (category) {
        case 1:
            return 1;  // Celsius
        case 2:
            return 4;  // millibar
        case 3:
            return 10;  // kilometres
        case 4:
            return 16;  // km/h
        case 5:
            return 12;  // 24-hour clock
        case 6:
            return 14;  // millimetres
        // 0 is not the id of an option, so findOption() gives null for it.
        default:
            return 0;
    }
}

}  // namespace devserver
