#include "location/LocationViewModel.h"

#include <utility>

#include "location/SavedPlaceTables.h"
#include "platform/core/MainQueue.h"
#include "state/Store.h"

using platform::core::mainAsync;

LocationViewModel::LocationViewModel() : id_user(this, Store().idUser.get()) {}

std::shared_ptr<LocationViewModel> LocationViewModel::retained() {
    if (auto self = weak_from_this().lock()) return self;
    // Not owned by a shared_ptr: a non-owning handle; the owner keeps the model alive.
    return std::shared_ptr<LocationViewModel>(std::shared_ptr<void>(), this);
}

template <typename Row>
Row LocationViewModel::placeholderRow(std::int64_t current) {
    Row row;
    row.id = 0;
    row.id_user = 0;
    row.active = 0;
    row.current = current;
    row.location_order = 0;
    row.name = row.name_tag = row.region = row.country = row.timezone_id = "";
    row.utc_offset = 0.0;
    row.latitude = row.longitude = row.last_update = "";
    if constexpr (requires { row.user_components_num; }) row.user_components_num = 0;
    return row;
}

template LocationLocalDB LocationViewModel::placeholderRow<LocationLocalDB>(std::int64_t);
template LocationUserComponentsViewLocalDB
    LocationViewModel::placeholderRow<LocationUserComponentsViewLocalDB>(std::int64_t);

namespace {

// One fetch: the immediate report, then the reply step on the main queue. `send` posts the
// request with a reply handler; `save` mirrors a status-1 reply and keeps the model's lists.
template <typename Row, typename Reply, typename Send, typename Save>
void fetch(std::shared_ptr<LocationViewModel> self, LocationViewModel::FetchCompletion<Row> completion,
           const Send& send, Save save) {
    auto shared = std::make_shared<LocationViewModel::FetchCompletion<Row>>(std::move(completion));
    send([self, shared, save](std::optional<Reply> reply) {
        if (!reply) return;
        mainAsync([self, shared, save, reply] {
            if (!*shared) return;
            const std::vector<Row> current{LocationViewModel::placeholderRow<Row>(1)},
                saved{LocationViewModel::placeholderRow<Row>(0)};
            if (reply->response == 0) return (*shared)(0, current, saved);
            if (reply->response != 1) return;
            auto rows = save(*self, *reply);
            if (!rows) return (*shared)(0, {}, {});  // a database failure: no rows to show
            (*shared)(1, rows->current, rows->saved);
        });
    });
    if (*shared)
        (*shared)(0, {LocationViewModel::placeholderRow<Row>(1)},
                  {LocationViewModel::placeholderRow<Row>(0)});
}

}  // namespace

void LocationViewModel::getLocation(FetchCompletion<LocationLocalDB> completion) {
    fetch<LocationLocalDB, LocationResponse>(
        retained(), std::move(completion),
        [this](auto handler) {
            apiservice.postLocation({os.get(), id_user.get()}, handler);
        },
        [](LocationViewModel& model, const LocationResponse& reply) {
            auto rows = SavedPlaceTables::saveLocation(reply);
            model.locationCurrentLocalDB = rows ? rows->current : std::vector<LocationLocalDB>{};
            model.locationLocalDB = rows ? rows->saved : std::vector<LocationLocalDB>{};
            return rows;
        });
}

void LocationViewModel::getLocationComponentsNum(
    FetchCompletion<LocationUserComponentsViewLocalDB> completion) {
    using Row = LocationUserComponentsViewLocalDB;
    fetch<Row, LocationUserComponentsViewResponse>(
        retained(), std::move(completion),
        [this](auto handler) {
            apiservice.postLocationComponentsNum({os.get(), id_user.get()}, handler);
        },
        [](LocationViewModel& model, const LocationUserComponentsViewResponse& reply) {
            auto rows = SavedPlaceTables::saveLocationComponentsNum(reply);
            model.locationCurrentUserComponentsViewLocalDB = rows ? rows->current : std::vector<Row>{};
            model.locationUserComponentsViewLocalDB = rows ? rows->saved : std::vector<Row>{};
            return rows;
        });
}

void LocationViewModel::searchLocation(const std::string& text, SearchCompletion completion) {
    weatherservice.searchLocation(text, [self = retained(), completion = std::move(completion)](
                                            std::optional<SearchLocationResponse> reply) {
        if (!reply) return;
        mainAsync([self, completion, hits = std::move(reply->results)] {
            if (completion) completion(hits);
        });
    });
}

namespace {

// Hands a status reply to the completion in a later main-queue turn; with no reply record, the
// "no answer" callback instead.
template <typename Reply>
auto statusReply(std::shared_ptr<LocationViewModel> self, LocationViewModel::StatusCompletion completion,
                 LocationViewModel::NoAnswer noAnswer) {
    return [self = std::move(self), completion = std::move(completion),
            noAnswer = std::move(noAnswer)](std::optional<Reply> reply) {
        if (!reply) {
            if (noAnswer) mainAsync([self, noAnswer] { noAnswer(); });
            return;
        }
        mainAsync([self, completion, status = reply->response.value_or(0)] {
            if (completion) completion(status);
        });
    };
}

}  // namespace

void LocationViewModel::insertLocation(const std::string& name, const std::string& region,
                                       const std::string& country, const std::string& timezone_id,
                                       double utc_offset, const std::string& lat, const std::string& lon,
                                       StatusCompletion completion) {
    apiservice.postLocationInsert({id_user.get(), name, region, country, timezone_id, utc_offset, lat, lon},
                                  statusReply<InsertLocationResponse>(retained(), std::move(completion), {}));
}

void LocationViewModel::deleteLocation(std::int64_t id_location, StatusCompletion completion,
                                       NoAnswer noAnswer) {
    auto self = retained();
    apiservice.postLocationDelete({id_user.get(), id_location},
                                  statusReply<DeleteLocationResponse>(self, std::move(completion), noAnswer),
                                  noAnswer ? NoAnswer([self, noAnswer] { noAnswer(); }) : NoAnswer());
}

void LocationViewModel::orderLocation(std::int64_t from_order, std::int64_t to_order,
                                      StatusCompletion completion, NoAnswer noAnswer) {
    auto self = retained();
    apiservice.postLocationOrder({id_user.get(), from_order, to_order},
                                 statusReply<OrderLocationResponse>(self, std::move(completion), noAnswer),
                                 noAnswer ? NoAnswer([self, noAnswer] { noAnswer(); }) : NoAnswer());
}
