#include "components/UserComponentsViewModel.h"

#include <utility>

#include "components/NameLanguage.h"
#include "components/UserComponentsTable.h"
#include "platform/core/Console.h"
#include "platform/core/Localization.h"
#include "platform/core/MainQueue.h"
#include "state/Store.h"
#include "storage/LocalDatabase.h"
#include "sync/LayoutTables.h"
#include "sync/ReplyTableRules.h"

namespace sql = platform::sql;
using platform::core::Console;
using platform::core::mainAsync;

namespace {

// Keeps the reply, decides its status and, on status 1, rewrites both layout tables and runs `read`
// on the same connection. A file that cannot be opened, a table that cannot be written and a read
// that fails each print one line and give -1.
template <typename Read>
std::int64_t refreshLayout(const UserComponentsResponse& reply, LayoutTables::Fetch fetch, const Read& read) {
    const std::int64_t status = LayoutTables::status(reply, ReplyTableRules::appBuildNumber(), fetch);
    if (status != 1) return status;
    auto db = LocalDatabase::open();
    if (!db) {
        Console::print(db.error().description());
        return -1;
    }
    if (!LayoutTables::rewrite(*db, reply)) return -1;
    sql::Result<void> readBack = read(*db);
    if (!readBack) {
        Console::print(readBack.error().description());
        return -1;
    }
    return 1;
}

}  // namespace

// One layout fetch's own status and place lists, shared by its deliveries.
struct UserComponentsViewModel::PlacesCall {
    std::int64_t status = 0;
    std::vector<LocationLocalUserComponentsLocalDB> devicePlaces{{0, 0, ""}};
    std::vector<LocationUserComponentsLocalDB> savedPlaces{{0, 0, ""}};
    FetchCompletion completion;
};

// One reload of an editor: its status and rows, starting as the one blank row.
template <typename Row>
struct UserComponentsViewModel::RowsCall {
    std::int64_t status = 0;
    std::vector<Row> rows{Row(0, 0, "", "", "", "", "")};
    std::function<void(std::optional<std::int64_t>, const std::vector<Row>&)> completion;

    void complete(std::int64_t newStatus) {
        status = newStatus;
        if (completion) completion(status, rows);
    }
};

UserComponentsViewModel::UserComponentsViewModel()
    : id_user(this, Store().idUser.get()),
      userComponentsResponse(this),
      userComponentsLocalDB(this),
      currentPage(this),
      toOrder(this, 0),
      locale(platform::core::Localization::shared().language()) {}

std::shared_ptr<UserComponentsViewModel> UserComponentsViewModel::retained() {
    if (auto self = weak_from_this().lock()) return self;
    // Not owned by a shared_ptr: a non-owning handle; the owner keeps the model alive.
    return std::shared_ptr<UserComponentsViewModel>(std::shared_ptr<void>(), this);
}

std::int64_t UserComponentsViewModel::responseStatus() const {
    return userComponentsResponse.get().response.value_or(0);
}

void UserComponentsViewModel::updateComponentSkin(std::int64_t id_user_components, std::int64_t id_skin,
                                                  SkinCompletion completion,
                                                  std::function<void()> unanswered) {
    apiservice.postUserComponentsSkinUpdate(
        {id_user_components, id_skin},
        [completion = std::move(completion),
         unanswered](std::optional<UpdateSkinUserComponentsResponse> reply) {
            const auto response = reply ? reply->response : std::nullopt;
            mainAsync([completion, unanswered, response] {
                if (response != 0 && response != 1) {
                    if (unanswered) unanswered();
                    return;
                }
                if (completion) completion(*response);
            });
        },
        unanswered);
}

void UserComponentsViewModel::loadUserComponents(const LoadCompletion& completion) {
    userComponentsLocalDB = {};
    {
        auto db = LocalDatabase::open();
        if (!db) {
            Console::print(db.error().description());
        } else if (auto pages = UserComponentsTable::readPages(*db, nameLanguage(locale)); !pages) {
            Console::print(pages.error().description());
        } else {
            userComponentsLocalDB = std::move(*pages);
        }
    }
    if (completion) completion(userComponentsLocalDB.get());
}

void UserComponentsViewModel::fetchUserComponents(FetchCompletion completion) {
    auto call = std::make_shared<PlacesCall>();
    call->completion = std::move(completion);
    apiservice.postUserComponents(
        {id_user.get()}, [self = retained(), call](std::optional<UserComponentsResponse> reply) {
            if (!reply) return;
            mainAsync([self, call, reply = std::move(*reply)] { self->saveUserComponents(reply, *call); });
        });
}

void UserComponentsViewModel::saveUserComponents(const UserComponentsResponse& reply, PlacesCall& call) {
    userComponentsResponse = reply;
    call.status =
        refreshLayout(reply, LayoutTables::Fetch::main, [&](sql::Connection& db) -> sql::Result<void> {
            auto device = UserComponentsTable::readDevicePlaces(db, locationLocalUserComponentsLocalDB);
            if (!device) return device;
            call.devicePlaces = locationLocalUserComponentsLocalDB;
            auto saved = UserComponentsTable::readSavedPlaces(db, locationUserComponentsLocalDB);
            if (!saved) return saved;
            call.savedPlaces = locationUserComponentsLocalDB;
            return {};
        });
    if (call.completion) call.completion(call.status, call.devicePlaces, call.savedPlaces);
}

void UserComponentsViewModel::fetchComponentKinds(std::int64_t id_location, KindsCompletion completion) {
    auto call = std::make_shared<RowsCall<ComponentUserComponentsLocalDB>>();
    call->completion = std::move(completion);
    apiservice.postUserComponents(
        {id_user.get()}, [self = retained(), call, id_location](std::optional<UserComponentsResponse> reply) {
            if (!reply) return;
            mainAsync([self, call, id_location, reply = std::move(*reply)] {
                self->saveComponentKinds(reply, id_location, *call);
            });
        });
}

void UserComponentsViewModel::saveComponentKinds(const UserComponentsResponse& reply,
                                                 std::int64_t id_location,
                                                 RowsCall<ComponentUserComponentsLocalDB>& call) {
    userComponentsResponse = reply;
    call.complete(refreshLayout(reply, LayoutTables::Fetch::editorReload, [&](sql::Connection& db) {
        auto read = UserComponentsTable::readKinds(db, id_location, componentUserComponentsLocalDB);
        if (read) call.rows = componentUserComponentsLocalDB;
        return read;
    }));
}

void UserComponentsViewModel::fetchComponentCards(std::int64_t id_location, std::int64_t id_component,
                                                  CardsCompletion completion) {
    auto call = std::make_shared<RowsCall<ComponentsUserComponentsLocalDB>>();
    call->completion = std::move(completion);
    apiservice.postUserComponents({id_user.get()}, [self = retained(), call, id_location, id_component](
                                                       std::optional<UserComponentsResponse> reply) {
        if (!reply) return;
        mainAsync([self, call, id_location, id_component, reply = std::move(*reply)] {
            self->saveComponentCards(reply, id_location, id_component, *call);
        });
    });
}

void UserComponentsViewModel::saveComponentCards(const UserComponentsResponse& reply,
                                                 std::int64_t id_location, std::int64_t id_component,
                                                 RowsCall<ComponentsUserComponentsLocalDB>& call) {
    userComponentsResponse = reply;
    call.complete(refreshLayout(reply, LayoutTables::Fetch::editorReload, [&](sql::Connection& db) {
        auto read =
            UserComponentsTable::readCards(db, id_location, id_component, componentsUserComponentsLocalDB);
        if (read) call.rows = componentsUserComponentsLocalDB;
        return read;
    }));
}

template <typename Reply>
APIService::Completion<Reply> UserComponentsViewModel::changeReply(ChangeCompletion completion,
                                                                   NoAnswer noAnswer) {
    return [completion = std::move(completion), noAnswer = std::move(noAnswer)](std::optional<Reply> reply) {
        if (!reply) {
            if (noAnswer) mainAsync(noAnswer);
            return;
        }
        mainAsync([completion, status = reply->response.value_or(0)] {
            if (completion) completion(status);
        });
    };
}

void UserComponentsViewModel::deleteComponent(std::int64_t id_location, std::int64_t id_component,
                                              ChangeCompletion completion, NoAnswer noAnswer) {
    apiservice.postComponentDelete(
        {id_user.get(), id_location, id_component},
        changeReply<DeleteComponentUserComponentsResponse>(std::move(completion), noAnswer), noAnswer);
}

void UserComponentsViewModel::orderComponent(std::int64_t id_location, std::int64_t from_order,
                                             std::int64_t to_order, ChangeCompletion completion,
                                             NoAnswer noAnswer) {
    apiservice.postComponentOrder(
        {id_user.get(), id_location, from_order, to_order},
        changeReply<OrderComponentUserComponentsResponse>(std::move(completion), noAnswer), noAnswer);
}

void UserComponentsViewModel::deleteComponents(std::int64_t id_location, std::int64_t id_component,
                                               std::int64_t id_components, ChangeCompletion completion,
                                               NoAnswer noAnswer) {
    apiservice.postComponentsDelete(
        {id_user.get(), id_location, id_component, id_components},
        changeReply<DeleteComponentsUserComponentsResponse>(std::move(completion), noAnswer), noAnswer);
}

void UserComponentsViewModel::orderComponents(std::int64_t id_location, std::int64_t id_component,
                                              std::int64_t from_order, std::int64_t to_order,
                                              ChangeCompletion completion, NoAnswer noAnswer) {
    apiservice.postComponentsOrder(
        {id_user.get(), id_location, id_component, from_order, to_order},
        changeReply<OrderComponentComponentsUserComponentsResponse>(std::move(completion), noAnswer),
        noAnswer);
}
