#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/APIService.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"
#include "storage/LocationLocalDB.h"
#include "storage/LocationUserComponentsViewLocalDB.h"
#include "weather/ResultsSearchLocationResponse.h"
#include "weather/WeatherService.h"

// The user's saved places as the screens read and change them: the two fetches (which also
// mirror the reply into their local table and read it back), the place search, and adding,
// deleting and reordering a place on the backend. Every screen makes its own instance (held by a
// shared_ptr); a request keeps the model alive until its reply has been handled.
//
// A fetch reports twice: at once, before it returns, with status 0 and one placeholder row in each
// list; then, from the main queue once the reply has been mirrored, with status 1 and the rows
// read back (or 0 with the placeholders for a reply of status 0). A database failure in that step
// reports 0 with empty lists, so placeholder rows never pass for places. No reply, or a reply of
// another status, brings no second report.
//
// Search, add, delete and reorder report once, from the main queue, when a reply record came.
// Delete and reorder also take a "no answer" callback, run from the main queue instead when the
// request got no reply record at all.
class LocationViewModel : public platform::observe::ObservableObject,
                          public std::enable_shared_from_this<LocationViewModel> {
  public:
    template <typename Row>
    using FetchCompletion = std::function<void(
        std::optional<std::int64_t> status, const std::vector<Row>& current, const std::vector<Row>& saved)>;
    using SearchCompletion = std::function<void(const std::vector<ResultsSearchLocationResponse>& hits)>;
    using StatusCompletion = std::function<void(std::int64_t status)>;
    using NoAnswer = std::function<void()>;

    // Reads the signed-in user's id from a new `Store`; sends nothing.
    LocationViewModel();

    platform::observe::Published<std::string> os{this, "iOS"};
    platform::observe::Published<std::int64_t> id_user;
    APIService apiservice;
    WeatherService weatherservice;
    // The rows of the last fetch of each kind. Plain fields: refilling them notifies no observer.
    std::vector<LocationLocalDB> locationCurrentLocalDB;
    std::vector<LocationLocalDB> locationLocalDB;
    std::vector<LocationUserComponentsViewLocalDB> locationCurrentUserComponentsViewLocalDB;
    std::vector<LocationUserComponentsViewLocalDB> locationUserComponentsViewLocalDB;

    void getLocation(FetchCompletion<LocationLocalDB> completion);
    void getLocationComponentsNum(FetchCompletion<LocationUserComponentsViewLocalDB> completion);
    void searchLocation(const std::string& text, SearchCompletion completion);
    void insertLocation(const std::string& name, const std::string& region, const std::string& country,
                        const std::string& timezone_id, double utc_offset, const std::string& lat,
                        const std::string& lon, StatusCompletion completion);
    void deleteLocation(std::int64_t id_location, StatusCompletion completion, NoAnswer noAnswer = {});
    void orderLocation(std::int64_t from_order, std::int64_t to_order, StatusCompletion completion,
                       NoAnswer noAnswer = {});

    // The one-row lists a fetch reports before its reply: every number 0, every text empty,
    // `current` 1 in the device-position list and 0 in the saved list.
    template <typename Row>
    static Row placeholderRow(std::int64_t current);

  private:
    std::shared_ptr<LocationViewModel> retained();
};
