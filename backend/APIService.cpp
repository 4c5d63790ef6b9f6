#include "backend/APIService.h"

#include <utility>

#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Settings.h"
#include "platform/json/Decoder.h"
#include "platform/net/URLSession.h"

namespace {

using platform::core::Console;
using platform::net::FormBody;
using platform::net::HTTPURLResponse;
using platform::net::URLError;

constexpr double kTimeoutSeconds = 60.0;

std::string address(const char* file) {
    return platform::core::Settings::value("BACKEND_BASE_URL") + "api/1_7/" + file;
}

// Starts the POST of `body` to `address`. An address that does not parse is a configuration fault:
// the call is dropped with one console line and nothing is sent.
void start(const std::string& address, const FormBody& body, platform::net::DataTaskCompletion handler) {
    using namespace platform::net;
    std::optional<URL> url = URL::parse(address);
    if (!url) {
        Console::print("backend address does not parse, request not sent: " + address);
        return;
    }
    URLRequest request(*url);
    request.httpMethod = "POST";
    request.httpBody = body.text();
    request.timeoutInterval = kTimeoutSeconds;
    URLSession::shared().dataTask(std::move(request), std::move(handler))->resume();
}

void logTransportFailure(const std::optional<URLError>& error) {
    Console::print("error=" + (error ? error->description : std::string("nil")));
}

// The address the reply came from, without a query, and its status; no header values.
std::string describe(const HTTPURLResponse& response) {
    std::string url = response.url.substr(0, response.url.find('?'));
    return url + " status " + std::to_string(response.statusCode);
}

// Writes the two status lines for a reply whose status is not 200; true when it did.
bool logUnexpectedStatus(const std::optional<HTTPURLResponse>& response) {
    if (!response || response->statusCode == 200) return false;
    Console::print("statusCode should be 200, but is " + std::to_string(response->statusCode));
    Console::print("response = " + describe(*response));
    return true;
}

template <typename Reply>
void deliver(const APIService::Completion<Reply>& completion, std::optional<Reply> reply) {
    if (!completion) return;
    platform::core::mainAsync([completion, reply = std::move(reply)] { completion(reply); });
}

// The common reply rule. `substitute`, when given, makes the record that replaces a body that does
// not decode.
template <typename Reply>
void post(const std::string& address, const FormBody& body, APIService::Completion<Reply> completion,
          Reply (*substitute)() = nullptr, APIService::NoAnswer noAnswer = {}) {
    start(address, body,
          [completion = std::move(completion), substitute, noAnswer = std::move(noAnswer)](
              std::optional<std::string> data, std::optional<HTTPURLResponse> response,
              std::optional<URLError> error) {
              if (!data || error) {
                  logTransportFailure(error);
                  if (noAnswer) platform::core::mainAsync(noAnswer);
                  return;
              }
              logUnexpectedStatus(response);
              std::optional<Reply> reply = platform::json::decode<Reply>(*data);
              if (!reply && substitute) reply = substitute();
              deliver(completion, std::move(reply));
          });
}

ComponentsResponse componentsPlaceholder() {
    return ComponentsResponse::placeholder(0);
}
LocationUserComponentsViewResponse placesPlaceholder() {
    return LocationUserComponentsViewResponse::placeholder(0);
}
UserUnitsViewResponse unitsPlaceholder() {
    return UserUnitsViewResponse::placeholder(0);
}
UserUnitsViewUpdateResponse unitUpdatePlaceholder() {
    return UserUnitsViewUpdateResponse{0};
}

}  // namespace

APIService::APIService()
    : appleRegister(address("login_apple.php")),
      emailLogin(address("login.php")),
      emailRegister(address("register.php")),
      resetPassword(address("recovery.php")),
      laterLogin(address("login_later.php")),
      components(address("components.php")),
      user(address("user.php")),
      userEdit(address("user_edit.php")),
      location(address("location.php")),
      locationComponentsNum(address("location_components_num.php")),
      locationInsert(address("location_add.php")),
      locationDelete(address("location_delete.php")),
      locationOrder(address("location_order.php")),
      componentsLocalInsert(address("components_local_add.php")),
      componentsInsert(address("components_add.php")),
      userComponents(address("components_user.php")),
      userUnits(address("units_user.php")),
      userUnitsUpdate(address("units_user_update.php")),
      componentDelete(address("component_delete.php")),
      componentOrder(address("component_order.php")),
      componentsDelete(address("components_delete.php")),
      componentsOrder(address("components_order.php")),
      accountDelete(address("account_delete.php")),
      userSkinInsert(address("skin_user_add.php")),
      userComponentsSkinUpdate(address("skin_user_components_update.php")),
      userTokenInsert(address("token_user_add.php")) {}

void APIService::postAppleRegister(const AppleRegister& request, Completion<AppleRegisterResponse> completion,
                                   NoAnswer noAnswer) const {
    post<AppleRegisterResponse>(appleRegister, request.formBody(), std::move(completion), nullptr,
                                std::move(noAnswer));
}

void APIService::postEmailLogin(const EmailLogin& request, Completion<EmailLoginResponse> completion,
                                NoAnswer noAnswer) const {
    post<EmailLoginResponse>(emailLogin, request.formBody(), std::move(completion), nullptr,
                             std::move(noAnswer));
}

void APIService::postEmailRegister(const EmailRegister& request, Completion<EmailRegisterResponse> completion,
                                   NoAnswer noAnswer) const {
    post<EmailRegisterResponse>(emailRegister, request.formBody(), std::move(completion), nullptr,
                                std::move(noAnswer));
}

void APIService::postResetPassword(const ResetPassword& request, Completion<ResetPasswordResponse> completion,
                                   NoAnswer noAnswer) const {
    post<ResetPasswordResponse>(resetPassword, request.formBody(), std::move(completion), nullptr,
                                std::move(noAnswer));
}

void APIService::postLaterLogin(const LaterLogin& request, Completion<LaterLoginResponse> completion,
                                NoAnswer noAnswer) const {
    post<LaterLoginResponse>(laterLogin, request.formBody(), std::move(completion), nullptr,
                             std::move(noAnswer));
}

void APIService::postComponents(const Components& request, Completion<ComponentsResponse> completion) const {
    post(components, request.formBody(), std::move(completion), &componentsPlaceholder);
}

void APIService::postUser(const UserRequest& request, Completion<UserResponse> completion) const {
    post(user, request.formBody(), std::move(completion));
}

void APIService::postUserEdit(const UserEditRequest& request, Completion<UserEditResponse> completion) const {
    post(userEdit, request.formBody(), std::move(completion));
}

void APIService::postLocation(const RequestLocation& request, Completion<LocationResponse> completion,
                              NoAnswer noAnswer) const {
    post<LocationResponse>(location, request.formBody(), std::move(completion), nullptr, std::move(noAnswer));
}

void APIService::postLocationComponentsNum(const RequestLocationUserComponentsView& request,
                                           Completion<LocationUserComponentsViewResponse> completion,
                                           NoAnswer noAnswer) const {
    post(locationComponentsNum, request.formBody(), std::move(completion), &placesPlaceholder,
         std::move(noAnswer));
}

void APIService::postLocationInsert(const InsertLocation& request,
                                    Completion<InsertLocationResponse> completion, NoAnswer noAnswer) const {
    post<InsertLocationResponse>(locationInsert, request.formBody(), std::move(completion), nullptr,
                                 std::move(noAnswer));
}

void APIService::postLocationDelete(const DeleteLocation& request,
                                    Completion<DeleteLocationResponse> completion, NoAnswer noAnswer) const {
    post<DeleteLocationResponse>(locationDelete, request.formBody(), std::move(completion), nullptr,
                                 std::move(noAnswer));
}

void APIService::postLocationOrder(const OrderLocation& request, Completion<OrderLocationResponse> completion,
                                   NoAnswer noAnswer) const {
    post<OrderLocationResponse>(locationOrder, request.formBody(), std::move(completion), nullptr,
                                std::move(noAnswer));
}

void APIService::postComponentsLocalInsert(const InsertComponentsLocal& request,
                                           Completion<InsertComponentsLocalResponse> completion) const {
    post(componentsLocalInsert, request.formBody(), std::move(completion));
}

void APIService::postComponentsInsert(const InsertComponents& request,
                                      Completion<InsertComponentsResponse> completion) const {
    post(componentsInsert, request.formBody(), std::move(completion));
}

void APIService::postUserComponents(const UserComponents& request,
                                    Completion<UserComponentsResponse> completion) const {
    start(userComponents, request.formBody(),
          [completion = std::move(completion)](std::optional<std::string> data,
                                               std::optional<HTTPURLResponse> response,
                                               std::optional<URLError> error) {
              if (!data || error) {
                  logTransportFailure(error);
                  deliver(completion, std::optional(UserComponentsResponse::placeholder(-3)));
                  return;
              }
              if (logUnexpectedStatus(response))
                  deliver(completion, std::optional(UserComponentsResponse::placeholder(-4)));
              std::optional<UserComponentsResponse> reply =
                  platform::json::decode<UserComponentsResponse>(*data);
              if (!reply) reply = UserComponentsResponse::placeholder(0);
              deliver(completion, std::move(reply));
          });
}

void APIService::postUserUnits(const UserUnitsView& request,
                               Completion<UserUnitsViewResponse> completion) const {
    post(userUnits, request.formBody(), std::move(completion), &unitsPlaceholder);
}

void APIService::postUserUnitsUpdate(const UserUnitsViewUpdate& request,
                                     Completion<UserUnitsViewUpdateResponse> completion) const {
    post(userUnitsUpdate, request.formBody(), std::move(completion), &unitUpdatePlaceholder);
}

void APIService::postComponentDelete(const DeleteComponentUserComponents& request,
                                     Completion<DeleteComponentUserComponentsResponse> completion,
                                     NoAnswer noAnswer) const {
    post<DeleteComponentUserComponentsResponse>(componentDelete, request.formBody(), std::move(completion),
                                                nullptr, std::move(noAnswer));
}

void APIService::postComponentOrder(const OrderComponentUserComponents& request,
                                    Completion<OrderComponentUserComponentsResponse> completion,
                                    NoAnswer noAnswer) const {
    post<OrderComponentUserComponentsResponse>(componentOrder, request.formBody(), std::move(completion),
                                               nullptr, std::move(noAnswer));
}

void APIService::postComponentsDelete(const DeleteComponentsUserComponents& request,
                                      Completion<DeleteComponentsUserComponentsResponse> completion,
                                      NoAnswer noAnswer) const {
    post<DeleteComponentsUserComponentsResponse>(componentsDelete, request.formBody(), std::move(completion),
                                                 nullptr, std::move(noAnswer));
}

void APIService::postComponentsOrder(const OrderComponentComponentsUserComponents& request,
                                     Completion<OrderComponentComponentsUserComponentsResponse> completion,
                                     NoAnswer noAnswer) const {
    post<OrderComponentComponentsUserComponentsResponse>(componentsOrder, request.formBody(),
                                                         std::move(completion), nullptr, std::move(noAnswer));
}

void APIService::postAccountDelete(const AccountDelete& request,
                                   Completion<AccountDeleteResponse> completion) const {
    post(accountDelete, request.formBody(), std::move(completion));
}

void APIService::postUserSkinInsert(const InsertUserSkin& request,
                                    Completion<InsertUserSkinRespose> completion) const {
    post(userSkinInsert, request.formBody(), std::move(completion));
}

void APIService::postUserComponentsSkinUpdate(const UpdateSkinUserComponents& request,
                                              Completion<UpdateSkinUserComponentsResponse> completion,
                                              NoAnswer noAnswer) const {
    post<UpdateSkinUserComponentsResponse>(userComponentsSkinUpdate, request.formBody(),
                                           std::move(completion), nullptr, std::move(noAnswer));
}

void APIService::postUserTokenInsert(const InsertUserToken& request,
                                     Completion<InsertUserTokenRespose> completion) const {
    post(userTokenInsert, request.formBody(), std::move(completion));
}
