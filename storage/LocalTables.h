#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sql/Column.h"
#include "platform/sql/Table.h"

// The eight tables of the local database and their columns, in table order.
// They mirror the backend's lists in the flat shape the backend sends them;
// the syncing models empty a table and refill it from each reply. Coordinates
// and stamps are text; the place-description columns may hold NULL.
//
//   auto rows = db->run(tables::user_units_view::table.select()
//                           .where(tables::user_units_view::unit_id == 6));
namespace tables {

namespace sql = platform::sql;
using Integer = sql::Column<std::int64_t>;
using Text = sql::Column<std::string>;
using OptionalText = sql::Column<std::optional<std::string>>;
using Real = sql::Column<double>;

// The signed-in user's profile, one row.
namespace user {
constexpr sql::Table table{"user"};
constexpr Integer id{"id"};
constexpr Text email{"email"};
constexpr Text name{"name"};
constexpr Text surname{"surname"};
constexpr Integer active{"active"};
}  // namespace user

// The catalogue's component kinds.
namespace component {
constexpr sql::Table table{"component"};
constexpr Integer id{"id"};
constexpr Integer build_active{"build_active"};
constexpr Integer component_order{"component_order"};
constexpr Text name_en{"name_en"};
constexpr Text name_it{"name_it"};
constexpr Text name_es{"name_es"};
constexpr Text name_fr{"name_fr"};
constexpr Text name_de{"name_de"};
}  // namespace component

// The catalogue's cards, each of one kind.
namespace components {
constexpr sql::Table table{"components"};
constexpr Integer id{"id"};
constexpr Integer id_component{"id_component"};
constexpr Integer build_active{"build_active"};
constexpr Integer components_order{"components_order"};
constexpr Text image{"image"};
constexpr Text name_en{"name_en"};
constexpr Text name_it{"name_it"};
constexpr Text name_es{"name_es"};
constexpr Text name_fr{"name_fr"};
constexpr Text name_de{"name_de"};
}  // namespace components

// The force-upgrade record that comes with the dashboard layout, one row.
namespace force_upgrade {
constexpr sql::Table table{"force_upgrade"};
constexpr Integer id{"id"};
constexpr Text version{"version"};
constexpr Integer build{"build"};
}  // namespace force_upgrade

// The user's saved places.
namespace location {
constexpr sql::Table table{"location"};
constexpr Integer id{"id"};
constexpr Integer id_user{"id_user"};
constexpr Integer active{"active"};
constexpr Integer current{"current"};
constexpr Integer location_order{"location_order"};
constexpr Text name{"name"};
constexpr OptionalText name_tag{"name_tag"};
constexpr OptionalText region{"region"};
constexpr OptionalText country{"country"};
constexpr OptionalText timezone_id{"timezone_id"};
constexpr Real utc_offset{"utc_offset"};
constexpr Text latitude{"latitude"};
constexpr Text longitude{"longitude"};
constexpr Text last_update{"last_update"};
}  // namespace location

// The dashboard: one row per card placed on a place, with the kind's, the
// card's and the place's columns side by side.
namespace user_components_view {
constexpr sql::Table table{"user_components_view"};
constexpr Integer id{"id"};
constexpr Integer id_user{"id_user"};
constexpr Integer id_location{"id_location"};
constexpr Integer id_component{"id_component"};
constexpr Integer id_components{"id_components"};
constexpr Integer id_skin{"id_skin"};
constexpr Text name_en_component{"name_en_component"};
constexpr Text name_it_component{"name_it_component"};
constexpr Text name_es_component{"name_es_component"};
constexpr Text name_fr_component{"name_fr_component"};
constexpr Text name_de_component{"name_de_component"};
constexpr Text image_components{"image_components"};
constexpr Text name_en_components{"name_en_components"};
constexpr Text name_it_components{"name_it_components"};
constexpr Text name_es_components{"name_es_components"};
constexpr Text name_fr_components{"name_fr_components"};
constexpr Text name_de_components{"name_de_components"};
constexpr Integer user_components_active{"user_components_active"};
constexpr Integer component_order{"component_order"};
constexpr Integer components_order{"components_order"};
constexpr Text last_update{"last_update"};
constexpr Integer location_active{"location_active"};
constexpr Integer location_current{"location_current"};
constexpr Integer location_location_order{"location_location_order"};
constexpr Text location_name{"location_name"};
constexpr OptionalText location_name_tag{"location_name_tag"};
constexpr OptionalText location_region{"location_region"};
constexpr OptionalText location_country{"location_country"};
constexpr OptionalText location_timezone_id{"location_timezone_id"};
constexpr Real location_utc_offset{"location_utc_offset"};
constexpr Text location_latitude{"location_latitude"};
constexpr Text location_longitude{"location_longitude"};
constexpr Text location_last_update{"location_last_update"};
}  // namespace user_components_view

// The user's unit choices: one row per category with its chosen option.
namespace user_units_view {
constexpr sql::Table table{"user_units_view"};
constexpr Integer id{"id"};
constexpr Integer id_user{"id_user"};
constexpr Integer unit_id{"unit_id"};
constexpr Text unit_name_en{"unit_name_en"};
constexpr Text unit_name_it{"unit_name_it"};
constexpr Text unit_name_es{"unit_name_es"};
constexpr Text unit_name_fr{"unit_name_fr"};
constexpr Text unit_name_de{"unit_name_de"};
constexpr Integer units_id{"units_id"};
constexpr Text units_name_en{"units_name_en"};
constexpr Text units_name_it{"units_name_it"};
constexpr Text units_name_es{"units_name_es"};
constexpr Text units_name_fr{"units_name_fr"};
constexpr Text units_name_de{"units_name_de"};
constexpr Text last_update{"last_update"};
}  // namespace user_units_view

// The saved places again, each with the number of cards placed on it.
namespace location_user_components_view {
constexpr sql::Table table{"location_user_components_view"};
constexpr Integer id{"id"};
constexpr Integer id_user{"id_user"};
constexpr Integer active{"active"};
constexpr Integer current{"current"};
constexpr Integer location_order{"location_order"};
constexpr Text name{"name"};
constexpr OptionalText name_tag{"name_tag"};
constexpr OptionalText region{"region"};
constexpr OptionalText country{"country"};
constexpr OptionalText timezone_id{"timezone_id"};
constexpr Real utc_offset{"utc_offset"};
constexpr Text latitude{"latitude"};
constexpr Text longitude{"longitude"};
constexpr Text last_update{"last_update"};
constexpr Integer user_components_num{"user_components_num"};
}  // namespace location_user_components_view

}  // namespace tables
