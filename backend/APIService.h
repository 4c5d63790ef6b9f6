#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend/AccountDelete.h"
#include "backend/AccountDeleteResponse.h"
#include "backend/AppleRegister.h"
#include "backend/AppleRegisterResponse.h"
#include "backend/Components.h"
#include "backend/ComponentsResponse.h"
#include "backend/DeleteComponentUserComponents.h"
#include "backend/DeleteComponentUserComponentsResponse.h"
#include "backend/DeleteComponentsUserComponents.h"
#include "backend/DeleteComponentsUserComponentsResponse.h"
#include "backend/DeleteLocation.h"
#include "backend/DeleteLocationResponse.h"
#include "backend/EmailLogin.h"
#include "backend/EmailLoginResponse.h"
#include "backend/EmailRegister.h"
#include "backend/EmailRegisterResponse.h"
#include "backend/InsertComponents.h"
#include "backend/InsertComponentsLocal.h"
#include "backend/InsertComponentsLocalResponse.h"
#include "backend/InsertComponentsResponse.h"
#include "backend/InsertLocation.h"
#include "backend/InsertLocationResponse.h"
#include "backend/InsertUserSkin.h"
#include "backend/InsertUserSkinRespose.h"
#include "backend/InsertUserToken.h"
#include "backend/InsertUserTokenRespose.h"
#include "backend/LaterLogin.h"
#include "backend/LaterLoginResponse.h"
#include "backend/LocationResponse.h"
#include "backend/LocationUserComponentsViewResponse.h"
#include "backend/OrderComponentComponentsUserComponents.h"
#include "backend/OrderComponentComponentsUserComponentsResponse.h"
#include "backend/OrderComponentUserComponents.h"
#include "backend/OrderComponentUserComponentsResponse.h"
#include "backend/OrderLocation.h"
#include "backend/OrderLocationResponse.h"
#include "backend/RequestLocation.h"
#include "backend/RequestLocationUserComponentsView.h"
#include "backend/ResetPassword.h"
#include "backend/ResetPasswordResponse.h"
#include "backend/UpdateSkinUserComponents.h"
#include "backend/UpdateSkinUserComponentsResponse.h"
#include "backend/UserComponents.h"
#include "backend/UserComponentsResponse.h"
#include "backend/UserEditRequest.h"
#include "backend/UserEditResponse.h"
#include "backend/UserRequest.h"
#include "backend/UserResponse.h"
#include "backend/UserUnitsView.h"
#include "backend/UserUnitsViewResponse.h"
#include "backend/UserUnitsViewUpdate.h"
#include "backend/UserUnitsViewUpdateResponse.h"

// The client of the backend's configuration operations. Each operation sends one POST of a URL-encoded
// form (the request record's fields, in order) to its own address and returns at once; the JSON reply
// is decoded on the URL session's delivery thread and handed to the completion on the main queue.
//
//   APIService api;
//   api.postUserUnits({store.idUser}, [](std::optional<UserUnitsViewResponse> reply) { ... });
//
// Unless an operation says otherwise: a reply of any HTTP status whose body decodes reaches the
// completion as the record, a body that does not decode as no record, and after a transport failure
// the completion is never called (the console line "error=" is the only trace). A status other than
// 200 is logged ("statusCode should be 200, but is ", then "response = " with the address) and the
// body is decoded all the same. Console lines never hold a request body or a header value.
//
// The client keeps no state besides its addresses: calls are independent, may be made from any
// thread, and a client may be released while its requests run (their completions still arrive).
class APIService {
  public:
    template <typename Reply>
    using Completion = std::function<void(std::optional<Reply>)>;
    // The "no answer" path: run on the main queue, instead of the completion, when a request gets
    // no reply at all (a transport failure: no connection, a time-out, a connection dropped). An
    // operation that takes one calls it after printing "error=", as always; without one the
    // request just ends there.
    using NoAnswer = std::function<void()>;

    // Every address is the BACKEND_BASE_URL setting followed by "api/1_7/" and the operation's file.
    APIService();

    const std::string appleRegister;             // login_apple.php
    const std::string emailLogin;                // login.php
    const std::string emailRegister;             // register.php
    const std::string resetPassword;             // recovery.php
    const std::string laterLogin;                // login_later.php
    const std::string components;                // components.php
    const std::string user;                      // user.php
    const std::string userEdit;                  // user_edit.php
    const std::string location;                  // location.php
    const std::string locationComponentsNum;     // location_components_num.php
    const std::string locationInsert;            // location_add.php
    const std::string locationDelete;            // location_delete.php
    const std::string locationOrder;             // location_order.php
    const std::string componentsLocalInsert;     // components_local_add.php
    const std::string componentsInsert;          // components_add.php
    const std::string userComponents;            // components_user.php
    const std::string userUnits;                 // units_user.php
    const std::string userUnitsUpdate;           // units_user_update.php
    const std::string componentDelete;           // component_delete.php
    const std::string componentOrder;            // component_order.php
    const std::string componentsDelete;          // components_delete.php
    const std::string componentsOrder;           // components_order.php
    const std::string accountDelete;             // account_delete.php
    const std::string userSkinInsert;            // skin_user_add.php
    const std::string userComponentsSkinUpdate;  // skin_user_components_update.php
    const std::string userTokenInsert;           // token_user_add.php

    void postAppleRegister(const AppleRegister& request, Completion<AppleRegisterResponse> completion,
                           NoAnswer noAnswer = {}) const;
    void postEmailLogin(const EmailLogin& request, Completion<EmailLoginResponse> completion,
                        NoAnswer noAnswer = {}) const;
    void postEmailRegister(const EmailRegister& request, Completion<EmailRegisterResponse> completion,
                           NoAnswer noAnswer = {}) const;
    void postResetPassword(const ResetPassword& request, Completion<ResetPasswordResponse> completion,
                           NoAnswer noAnswer = {}) const;
    void postLaterLogin(const LaterLogin& request, Completion<LaterLoginResponse> completion,
                        NoAnswer noAnswer = {}) const;
    // A body that does not decode gives ComponentsResponse::placeholder(0).
    void postComponents(const Components& request, Completion<ComponentsResponse> completion) const;
    void postUser(const UserRequest& request, Completion<UserResponse> completion) const;
    void postUserEdit(const UserEditRequest& request, Completion<UserEditResponse> completion) const;
    void postLocation(const RequestLocation& request, Completion<LocationResponse> completion,
                      NoAnswer noAnswer = {}) const;
    // A body that does not decode gives LocationUserComponentsViewResponse::placeholder(0).
    void postLocationComponentsNum(const RequestLocationUserComponentsView& request,
                                   Completion<LocationUserComponentsViewResponse> completion,
                                   NoAnswer noAnswer = {}) const;
    void postLocationInsert(const InsertLocation& request, Completion<InsertLocationResponse> completion,
                            NoAnswer noAnswer = {}) const;
    void postLocationDelete(const DeleteLocation& request, Completion<DeleteLocationResponse> completion,
                            NoAnswer noAnswer = {}) const;
    void postLocationOrder(const OrderLocation& request, Completion<OrderLocationResponse> completion,
                           NoAnswer noAnswer = {}) const;
    void postComponentsLocalInsert(const InsertComponentsLocal& request,
                                   Completion<InsertComponentsLocalResponse> completion) const;
    void postComponentsInsert(const InsertComponents& request,
                              Completion<InsertComponentsResponse> completion) const;
    // The layout download always answers, in this order:
    //   transport failure                      placeholder(-3)
    //   status 200 (or no HTTP status)         the record, or placeholder(0) when it does not decode
    //   another status                         placeholder(-4), then as for status 200 (two deliveries)
    void postUserComponents(const UserComponents& request,
                            Completion<UserComponentsResponse> completion) const;
    // A body that does not decode gives UserUnitsViewResponse::placeholder(0).
    void postUserUnits(const UserUnitsView& request, Completion<UserUnitsViewResponse> completion) const;
    // A body that does not decode gives a reply whose `response` is 0.
    void postUserUnitsUpdate(const UserUnitsViewUpdate& request,
                             Completion<UserUnitsViewUpdateResponse> completion) const;
    void postComponentDelete(const DeleteComponentUserComponents& request,
                             Completion<DeleteComponentUserComponentsResponse> completion,
                             NoAnswer noAnswer = {}) const;
    void postComponentOrder(const OrderComponentUserComponents& request,
                            Completion<OrderComponentUserComponentsResponse> completion,
                            NoAnswer noAnswer = {}) const;
    void postComponentsDelete(const DeleteComponentsUserComponents& request,
                              Completion<DeleteComponentsUserComponentsResponse> completion,
                              NoAnswer noAnswer = {}) const;
    void postComponentsOrder(const OrderComponentComponentsUserComponents& request,
                             Completion<OrderComponentComponentsUserComponentsResponse> completion,
                             NoAnswer noAnswer = {}) const;
    void postAccountDelete(const AccountDelete& request, Completion<AccountDeleteResponse> completion) const;
    void postUserSkinInsert(const InsertUserSkin& request,
                            Completion<InsertUserSkinRespose> completion) const;
    void postUserComponentsSkinUpdate(const UpdateSkinUserComponents& request,
                                      Completion<UpdateSkinUserComponentsResponse> completion,
                                      NoAnswer noAnswer = {}) const;
    void postUserTokenInsert(const InsertUserToken& request,
                             Completion<InsertUserTokenRespose> completion) const;
};
