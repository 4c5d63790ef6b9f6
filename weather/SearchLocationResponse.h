/*
 * Pairs the echoed request with the hits found; decoding succeeds only if both members do, and
 * reads the request first, so its failure leaves the hits unread.
 */
#pragma once

#include <vector>

#include "platform/json/Object.h"
#include "weather/RequestSearchLocationResponse.h"
#include "weather/ResultsSearchLocationResponse.h"

// The forecast service's reply to a place search ("autocomplete").
struct SearchLocationResponse {
    RequestSearchLocationResponse request;
    std::vector<ResultsSearchLocationResponse> results;

    static bool decode(platform::json::Object& o, SearchLocationResponse& out) {
        return o.required("request", out.request) && o.required("results", out.results);
    }

    bool operator==(const SearchLocationResponse&) const = default;
};
