/*
 * Runs each weather operation as one asynchronous request and passes the decoded result to the
 * caller's completion. The public methods differ only in three choices: the WeatherRequests
 * builder, the WeatherReplies decoder and how the values are spread over the completion's
 * arguments. loadAndDecode joins these, and load below it does the sending. The callbacks hold
 * copies of the completion and never the service itself, so a request under way does not depend on
 * the service staying alive. Completions may run on different threads depending on the outcome, so
 * callers must not assume the main queue.
 */
#include "weather/WeatherService.h"

#include <memory>
#include <utility>

#include "backend/ApiVersion.h"
#include "platform/core/MainQueue.h"
#include "platform/net/URLSession.h"
#include "weather/WeatherRequests.h"

using platform::net::URLRequest;

namespace {

// Sends `request` and routes its outcome: `failed` at once when there is no
// request, `failed` on the main queue after a transport failure, `replied`
// with the body on the delivery thread otherwise.
void load(std::optional<URLRequest> request, std::function<void()> failed,
          std::function<void(const std::string&)> replied) {
    if (!request) {
        // This runs on the caller's own thread, so a completion can be called before the method
        // that started the operation has returned.
        failed();
        return;
    }
    auto task = platform::net::URLSession::shared().dataTask(
        std::move(*request),
        [failed = std::move(failed), replied = std::move(replied)](
            std::optional<std::string> data, std::optional<platform::net::HTTPURLResponse>,
            std::optional<platform::net::URLError> error) {
            // An error counts as failure even if some data arrived. The response parameter is
            // unnamed because the HTTP status plays no part in the choice; an error page simply
            // goes on to the decoder.
            if (!data || error) {
                platform::core::mainAsync(failed);
                return;
            }
            replied(*data);
        });
    // A data task is created suspended, so without this call no request would go out and no
    // completion would run.
    task->resume();
}

// A completion that is empty does nothing, rather than failing on the delivery thread.
template <class Completion>
Completion orNothing(Completion completion) {
    // Calling an empty std::function throws, so an empty one is replaced before it is captured.
    if (completion) return completion;
    // The generic lambda takes any number and type of arguments, so it converts to every
    // completion type used here.
    return [](auto&&...) {};
}

// Joins sending and decoding so that exactly one of deliver and nothing is called. Values cannot
// be deduced from the lambdas passed as decode, so each caller names it.
template <class Values, class Deliver>
void loadAndDecode(std::optional<URLRequest> request,
                   std::function<std::optional<Values>(const std::string&)> decode, Deliver deliver,
                   std::function<void()> nothing) {
    // The same nothing callback serves two cases: load calls it when there is no request or the
    // transport fails, and the handler below calls it when the body does not decode. It is
    // therefore copied, not moved.
    load(std::move(request), nothing,
         [decode = std::move(decode), deliver, nothing](const std::string& body) {
             // Decoding happens on the delivery thread, which keeps the work off the main queue;
             // the values are moved on without a copy.
             if (auto values = decode(body))
                 deliver(std::move(*values));
             else
                 nothing();
         });
}

}  // namespace

// The backend's sun-and-moon version segment, read once from a short-lived ApiVersion.
WeatherService::WeatherService() {
    // Only the resulting text is kept, so later changes to the setting behind it do not reach this
    // service.
    ApiVersion version;
    apiVersion = version.apiVersion.get();
}

void WeatherService::getWeatherApiCurrent(const std::string& latitude, const std::string& longitude,
                                          WeatherApiCompletion completion) const {
    // This must come before the lambdas below, which each capture their own copy of the
    // completion.
    completion = orNothing(std::move(completion));
    loadAndDecode<WeatherReplies::AirQuality>(
        WeatherRequests::weatherApiCurrent(latitude, longitude),
        [](const std::string& body) { return WeatherReplies::weatherApiCurrent(body); },
        [completion](WeatherReplies::AirQuality v) {
            completion(std::move(v.location), std::move(v.current));
        },
        [completion] { completion(std::nullopt, std::nullopt); });
}

void WeatherService::getWeatherApiCurrentBulk(const std::vector<Place>& places,
                                              WeatherApiCompletion completion) const {
    completion = orNothing(std::move(completion));
    // The count is taken by value because decoding happens after this method has returned, when
    // the caller's list may be gone. It also fixes the length of the lists delivered.
    auto count = places.size();
    loadAndDecode<WeatherReplies::AirQuality>(
        WeatherRequests::weatherApiCurrentBulk(places),
        [count](const std::string& body) { return WeatherReplies::weatherApiCurrentBulk(body, count); },
        [completion](WeatherReplies::AirQuality v) {
            completion(std::move(v.location), std::move(v.current));
        },
        [completion] { completion(std::nullopt, std::nullopt); });
}

// The query goes to the service as given, and the place in the reply is dropped; getCurrentArr
// delivers it too.
void WeatherService::getCurrent(const std::string& query, CurrentCompletion completion) const {
    completion = orNothing(std::move(completion));
    loadAndDecode<Current>(
        WeatherRequests::current(query),
        [](const std::string& body) { return WeatherReplies::current(body); },
        [completion](Current current) { completion(std::move(current)); },
        [completion] { completion(std::nullopt); });
}

// Sends the same kind of request as getCurrent but delivers lists of one, in the shape
// getCurrentArrMulti uses.
void WeatherService::getCurrentArr(const std::string& latitude, const std::string& longitude,
                                   CurrentArrCompletion completion) const {
    completion = orNothing(std::move(completion));
    loadAndDecode<WeatherReplies::CurrentArr>(
        WeatherRequests::current(latitude + "," + longitude),
        [](const std::string& body) { return WeatherReplies::currentArr(body); },
        [completion](WeatherReplies::CurrentArr v) {
            completion(std::move(v.current), std::move(v.location));
        },
        [completion] { completion(std::nullopt, std::nullopt); });
}

// The reply must be a JSON array here, where getCurrentArr expects a single object, so the two
// decoders cannot be swapped.
void WeatherService::getCurrentArrMulti(const std::vector<Place>& places,
                                        CurrentArrCompletion completion) const {
    completion = orNothing(std::move(completion));
    loadAndDecode<WeatherReplies::CurrentArr>(
        WeatherRequests::current(WeatherRequests::placeQuery(places)),
        [](const std::string& body) { return WeatherReplies::currentArrMulti(body); },
        [completion](WeatherReplies::CurrentArr v) {
            completion(std::move(v.current), std::move(v.location));
        },
        [completion] { completion(std::nullopt, std::nullopt); });
}

// The three lists delivered hold one element each, with the forecast days already in date order.
void WeatherService::getForecastArr(const std::string& latitude, const std::string& longitude,
                                    std::int64_t days, ForecastArrCompletion completion) const {
    completion = orNothing(std::move(completion));
    loadAndDecode<WeatherReplies::ForecastArr>(
        WeatherRequests::forecast(latitude + "," + longitude, days),
        [](const std::string& body) { return WeatherReplies::forecastArr(body); },
        [completion](WeatherReplies::ForecastArr v) {
            completion(std::move(v.current), std::move(v.forecast), std::move(v.location));
        },
        [completion] { completion(std::nullopt, std::nullopt, std::nullopt); });
}

// The day count applies to all the places. A place the service could not answer still has its slot
// in each of the three lists, with empty records.
void WeatherService::getForecastArrMulti(const std::vector<Place>& places, std::int64_t days,
                                         ForecastArrCompletion completion) const {
    completion = orNothing(std::move(completion));
    loadAndDecode<WeatherReplies::ForecastArr>(
        WeatherRequests::forecast(WeatherRequests::placeQuery(places), days),
        [](const std::string& body) { return WeatherReplies::forecastArrMulti(body); },
        [completion](WeatherReplies::ForecastArr v) {
            completion(std::move(v.current), std::move(v.forecast), std::move(v.location));
        },
        [completion] { completion(std::nullopt, std::nullopt, std::nullopt); });
}

void WeatherService::getAstro(const std::vector<std::string>& utcOffsets, const std::vector<Place>& places,
                              AstroCompletion completion) const {
    completion = orNothing(std::move(completion));
    // The clock is read once per call, so the dates of all places are worked out from the same
    // instant.
    loadAndDecode<std::vector<StratovaneAstroAstro>>(
        WeatherRequests::astro(apiVersion, utcOffsets, places, platform::core::Date::now()),
        [](const std::string& body) { return WeatherReplies::astro(body); },
        [completion](std::vector<StratovaneAstroAstro> v) { completion(std::move(v)); },
        [completion] { completion(std::nullopt); });
}

// The date is passed on unshifted, so the caller applies the place's offset, whereas getAstro
// applies the offsets itself.
void WeatherService::getAstroDays(platform::core::Date date, const Place& place, std::int64_t days,
                                  AstroDaysCompletion completion) const {
    completion = orNothing(std::move(completion));
    loadAndDecode<StratovaneAstroDays>(
        WeatherRequests::astroDays(apiVersion, date, place, days),
        [](const std::string& body) { return WeatherReplies::astroDays(body); },
        [completion](StratovaneAstroDays v) { completion(std::move(v)); },
        [completion] { completion(std::nullopt); });
}

// The text needs no escaping by the caller, since the request builder encodes it. Each call starts
// its own request and cancels no earlier one, so replies to quick successive searches may arrive
// out of order.
void WeatherService::searchLocation(const std::string& text, SearchLocationCompletion completion) const {
    completion = orNothing(std::move(completion));
    loadAndDecode<SearchLocationResponse>(
        WeatherRequests::searchLocation(text),
        [](const std::string& body) { return WeatherReplies::searchLocation(body); },
        [completion](SearchLocationResponse v) { completion(std::move(v)); },
        [completion] { completion(std::nullopt); });
}
