#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/APIService.h"
#include "backend/UserComponentsResponse.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"
#include "storage/ComponentUserComponentsLocalDB.h"
#include "storage/ComponentsUserComponentsLocalDB.h"
#include "storage/LocationLocalUserComponentsLocalDB.h"
#include "storage/LocationUserComponentsLocalDB.h"
#include "storage/UserComponentsComponentsLocalDB.h"
#include "storage/UserComponentsLocalDB.h"

// The user's dashboard layout: which components each place shows, in which order, with which skin.
// The backend keeps it; the tables `force_upgrade` and `user_components_view` mirror the last good
// layout reply, and the reads below turn the table into the rows the screens show. Every screen
// makes its own instance (held by a shared_ptr); a layout fetch keeps the model alive until its
// reply has been handled. Everything runs on the main thread.
//
// The layout download answers once, or twice when the HTTP status is not 200 (first -4, then the
// decoded body): each delivery runs the reply step and the completion once, and the second leaves
// the tables and the model as a single delivery of it would.
//
// Statuses of the layout fetches: 1 the tables hold the reply (and the rows were read back), 2 the
// backend has no layout (tables untouched), -2 the app is older than the reply's minimum build,
// -3 and -4 the client's replies for a failed transfer and for a status other than 200 (an
// editor's reload reports both as -1), -1 anything else, a database failure included. Rows go
// with status 1 only; with any other status the lists are the call's placeholders, never data.
class UserComponentsViewModel : public platform::observe::ObservableObject,
                                public std::enable_shared_from_this<UserComponentsViewModel> {
  public:
    using SkinCompletion = std::function<void(std::optional<std::int64_t> status)>;
    using LoadCompletion = std::function<void(const std::vector<UserComponentsLocalDB>& pages)>;
    using FetchCompletion =
        std::function<void(std::optional<std::int64_t> status,
                           const std::vector<LocationLocalUserComponentsLocalDB>& devicePlaces,
                           const std::vector<LocationUserComponentsLocalDB>& savedPlaces)>;
    using KindsCompletion = std::function<void(std::optional<std::int64_t> status,
                                               const std::vector<ComponentUserComponentsLocalDB>& kinds)>;
    using CardsCompletion = std::function<void(std::optional<std::int64_t> status,
                                               const std::vector<ComponentsUserComponentsLocalDB>& cards)>;
    using ChangeCompletion = std::function<void(std::int64_t status)>;
    // Runs on the main queue, instead of the completion, when a change got no reply record.
    using NoAnswer = std::function<void()>;

    // Reads the signed-in user's id from a new `Store` and the device language, once; fetches
    // nothing.
    UserComponentsViewModel();

    platform::observe::Published<std::int64_t> id_user;
    // The last layout reply handled, failure replies included; every field absent before the first.
    platform::observe::Published<UserComponentsResponse> userComponentsResponse;
    APIService apiservice;
    // The dashboard, one page per place (loadUserComponents).
    platform::observe::Published<std::vector<UserComponentsLocalDB>> userComponentsLocalDB;
    // The card being dragged on the dashboard, and the position in its kind where it would land.
    platform::observe::Published<std::optional<UserComponentsComponentsLocalDB>> currentPage;
    platform::observe::Published<std::int64_t> toOrder;
    // Lists of the last reads; plain fields, so refilling them notifies nobody.
    std::vector<LocationLocalUserComponentsLocalDB> locationLocalUserComponentsLocalDB;
    std::vector<LocationUserComponentsLocalDB> locationUserComponentsLocalDB;
    std::vector<ComponentUserComponentsLocalDB> componentUserComponentsLocalDB;
    std::vector<ComponentsUserComponentsLocalDB> componentsUserComponentsLocalDB;
    // The device language at creation: picks the kind names of the dashboard.
    const std::optional<std::string> locale;

    // `response` of the last layout reply, 0 when it has none.
    std::int64_t responseStatus() const;

    // Sets the skin of one placed card (`id_skin` 0 the standard drawing). The completion runs on
    // the main queue, in a later turn than the reply, only for the backend's 0 or 1; the layout
    // rows change with the next fetch and load. `unanswered`, when given, runs on the main queue
    // instead when the change ends without a 0 or 1: no reply at all, a reply that does not
    // decode, another status.
    void updateComponentSkin(std::int64_t id_user_components, std::int64_t id_skin, SkinCompletion completion,
                             std::function<void()> unanswered = {});

    // Rebuilds `userComponentsLocalDB` from the table and hands it to the completion before this
    // returns. A database that cannot be opened or read gives an empty layout (one console line).
    void loadUserComponents(const LoadCompletion& completion);

    // Downloads the layout; on status 1 the tables are rewritten and the device-position entries
    // and saved places read back into the two place lists. Once per delivery the completion gets
    // the status and this call's lists (one placeholder entry each unless status 1).
    void fetchUserComponents(FetchCompletion completion);

    // The same download, then the kinds placed at one place (into `componentUserComponentsLocalDB`)
    // or the cards of one kind there (into `componentsUserComponentsLocalDB`). The lists start as
    // one blank row and hold the rows read only with status 1.
    void fetchComponentKinds(std::int64_t id_location, KindsCompletion completion);
    void fetchComponentCards(std::int64_t id_location, std::int64_t id_component, CardsCompletion completion);

    // One change of a place's layout on the backend. The completion runs on the main queue with the
    // backend's status, 0 when the reply has none; never when no reply record arrives. Neither the
    // tables nor the model change: the caller reloads. Without a reply record (a transport failure,
    // a body that does not decode) `noAnswer` runs instead, when given.
    void deleteComponent(std::int64_t id_location, std::int64_t id_component, ChangeCompletion completion,
                         NoAnswer noAnswer = {});
    void orderComponent(std::int64_t id_location, std::int64_t from_order, std::int64_t to_order,
                        ChangeCompletion completion, NoAnswer noAnswer = {});
    void deleteComponents(std::int64_t id_location, std::int64_t id_component, std::int64_t id_components,
                          ChangeCompletion completion, NoAnswer noAnswer = {});
    void orderComponents(std::int64_t id_location, std::int64_t id_component, std::int64_t from_order,
                         std::int64_t to_order, ChangeCompletion completion, NoAnswer noAnswer = {});

  private:
    struct PlacesCall;
    template <typename Row>
    struct RowsCall;

    std::shared_ptr<UserComponentsViewModel> retained();
    // The reply steps, one per delivery, each in a main-queue turn of its own.
    void saveUserComponents(const UserComponentsResponse& reply, PlacesCall& call);
    void saveComponentKinds(const UserComponentsResponse& reply, std::int64_t id_location,
                            RowsCall<ComponentUserComponentsLocalDB>& call);
    void saveComponentCards(const UserComponentsResponse& reply, std::int64_t id_location,
                            std::int64_t id_component, RowsCall<ComponentsUserComponentsLocalDB>& call);
    template <typename Reply>
    APIService::Completion<Reply> changeReply(ChangeCompletion completion, NoAnswer noAnswer);
};
