#pragma once

#include <string>
#include <vector>

namespace devserver {

// A name in the app's five languages.
struct LocalizedName {
    std::string en, it, es, fr, de;
};

// A component kind: a group of cards, shown as one section of a place's page.
struct CatalogueComponent {
    int id;
    int order;
    LocalizedName name;
};

// A component card: one dashboard card, identified by the id that chooses its view.
struct CatalogueCard {
    int id;
    int component;  // id of its CatalogueComponent
    int order;      // position within its component, from 1
    std::string key;
    LocalizedName name;
    int editionSkin;  // skin id of the card's edition drawing, 0 when it has none

    std::string image() const { return "components_components_" + key + ".png"; }
};

// An edition drawing that a user may own and choose as a card's skin.
struct CatalogueSkin {
    int id;
    int card;
    std::string edition;
};

struct UnitCategory {
    int id;
    LocalizedName name;
};

struct UnitOption {
    int id;
    int category;
    LocalizedName name;
};

// The fixed data the backend serves: component catalogue, skins, unit categories
// and options, and the defaults of a new user.
class BackendCatalogue {
  public:
    static constexpr int appBuildMinimum = 1;  // lowest app build that sees the catalogue

    static const std::vector<CatalogueComponent>& components();
    static const std::vector<CatalogueCard>& cards();
    static const std::vector<CatalogueSkin>& skins();
    static const std::vector<UnitCategory>& unitCategories();
    static const std::vector<UnitOption>& unitOptions();

    static const CatalogueComponent* findComponent(int id);
    static const CatalogueCard* findCard(int id);
    static const UnitCategory* findCategory(int id);
    static const UnitOption* findOption(int id);
    static bool skinExists(int id);

    // Cards of a new user's dashboard, in their default order: every card, grouped by component.
    static std::vector<const CatalogueCard*> defaultDashboard();
    // A new user's option of a category: Celsius, millibar, kilometres, km/h, 24-hour clock,
    // millimetres; 0 for an unknown category.
    static int defaultOption(int category);
};

}  // namespace devserver
