#pragma once

#include <string>

#include "tools/devserver/Router.h"

namespace devserver {

// How a fault changes a reply that a service has already produced.
class FaultEffects {
  public:
    // body kinds: "malformed", "truncated", "html", "empty_object"; any other text is sent as it is.
    static void replaceBody(Response& response, const std::string& kind);
    // Gives the first occurrence of `field` (depth first, in document order) a
    // value of another JSON type: a number becomes a string, a string a number,
    // anything else a string. A body that is no JSON, or lacks the key, stays.
    static void giveWrongType(Response& response, const std::string& field);
};

}  // namespace devserver
