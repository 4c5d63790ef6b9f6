#include "tools/devserver/backend/UnitOperations.h"

#include "tools/devserver/backend/BackendCatalogue.h"

namespace devserver {

BackendOperationList UnitOperations::operations() {
    return {
        {"units_user", [this](const Request& r) { return unitsUser(r); }},
        {"units_user_update", [this](const Request& r) { return unitsUserUpdate(r); }},
    };
}

// units_user: id_user. 1 with one row per category, 0 no such user.
BackendJson UnitOperations::unitsUser(const Request& request) {
    auto idUser = BackendForm(request).integer("id_user");
    if (!idUser || !store_.userExists(*idUser)) return backendStatus(0);
    BackendJson reply = backendStatus(1);
    const char* keys[] = {"id",
                          "id_user",
                          "unit_id",
                          "unit_name_en",
                          "unit_name_it",
                          "unit_name_es",
                          "unit_name_fr",
                          "unit_name_de",
                          "units_id",
                          "units_name_en",
                          "units_name_it",
                          "units_name_es",
                          "units_name_fr",
                          "units_name_de",
                          "last_update"};
    for (const char* key : keys) reply[key] = BackendJson::array();
    auto st = store_.db().prepare(
        "SELECT id, unit_id, units_id, last_update FROM unit_choices WHERE id_user = ? ORDER BY unit_id");
    st.bind(1, *idUser);
    while (st.step()) {
        const UnitCategory* category = BackendCatalogue::findCategory(static_cast<int>(st.integer(1)));
        const UnitOption* option = BackendCatalogue::findOption(static_cast<int>(st.integer(2)));
        LocalizedName categoryName = category ? category->name : LocalizedName{};
        LocalizedName optionName = option ? option->name : LocalizedName{};
        reply["id"].push_back(st.integer(0));
        reply["id_user"].push_back(*idUser);
        reply["unit_id"].push_back(st.integer(1));
        reply["unit_name_en"].push_back(categoryName.en);
        reply["unit_name_it"].push_back(categoryName.it);
        reply["unit_name_es"].push_back(categoryName.es);
        reply["unit_name_fr"].push_back(categoryName.fr);
        reply["unit_name_de"].push_back(categoryName.de);
        reply["units_id"].push_back(st.integer(2));
        reply["units_name_en"].push_back(optionName.en);
        reply["units_name_it"].push_back(optionName.it);
        reply["units_name_es"].push_back(optionName.es);
        reply["units_name_fr"].push_back(optionName.fr);
        reply["units_name_de"].push_back(optionName.de);
        reply["last_update"].push_back(st.text(3));
    }
    return reply;
}

// units_user_update: id_user, id_unit (category), id_units (an option of that category).
// 1 stored, 0 not stored.
BackendJson UnitOperations::unitsUserUpdate(const Request& request) {
    BackendForm form(request);
    auto idUser = form.integer("id_user");
    auto category = form.integer("id_unit");
    auto option = form.integer("id_units");
    if (!idUser || !category || !option || *option < 1 || *option > 1000) return backendStatus(0);
    const UnitOption* chosen = BackendCatalogue::findOption(static_cast<int>(*option));
    if (!chosen || chosen->category != *category || !store_.userExists(*idUser)) return backendStatus(0);
    store_.db().run(
        "INSERT INTO unit_choices (id_user, unit_id, units_id, last_update) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (id_user, unit_id) DO UPDATE SET units_id = excluded.units_id, last_update = "
        "excluded.last_update",
        *idUser, *category, *option, BackendStore::now());
    return backendStatus(1);
}

}  // namespace devserver
