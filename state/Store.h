#pragma once

#include <cstdint>
#include <string>

#include "platform/observe/ObservableObject.h"
#include "state/StoredField.h"

// The app state kept between launches outside the database: the device code,
// the onboarding and sign-in flags, the backend user id, the device's last
// place, the weather tab's update stamp, the review bookkeeping and the
// default map layer. Each field loads from the standard user defaults when the
// object is created and writes its key on every assignment. Several instances
// may exist; they see each other's changes only when created anew.
class Store : public platform::observe::ObservableObject {
  public:
    StoredField<std::string> uuId{this, "uuId"};
    StoredField<bool> hasLaunchedOnce{this, "hasLaunchedOnce"};
    StoredField<bool> appleLogin{this, "appleLogin"};
    StoredField<bool> emailLogin{this, "emailLogin"};
    StoredField<bool> laterLogin{this, "laterLogin"};
    StoredField<std::int64_t> idUser{this, "id_user"};
    StoredField<std::string> currentLocation{this, "current_location"};
    StoredField<std::string> currentLat{this, "current_lat"};
    StoredField<std::string> currentLon{this, "current_lon"};
    // "yyyy-MM-dd HH:mm" in UTC; empty before the first full reload.
    StoredField<std::string> lastWeatherUpdatedDate{this, "lastWeatherUpdatedDate"};
    StoredField<bool> needAppUpdate{this, "needAppUpdate"};
    StoredField<bool> reviewUserAnsweredWith_1_6_2{this, "reviewUserAnsweredWith_1_6_2"};
    StoredField<std::string> lastReviewRequestDate_1_6_2{this, "lastReviewRequestDate_1_6_2"};
    // 0 clouds, 1 temperature, 2 precipitation, 3 pressure, 4 wind.
    StoredField<std::int64_t> mapsCurrentDefaultLayer{this, "mapsCurrentDefaultLayer"};
    StoredField<std::string> mapsCurrentDefaultLayerName{this, "mapsCurrentDefaultLayerName"};

    // True when any kind of sign-in is recorded.
    bool isSignedIn() const { return appleLogin.get() || emailLogin.get() || laterLogin.get(); }
};
