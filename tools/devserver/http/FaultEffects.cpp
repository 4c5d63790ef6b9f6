#include "tools/devserver/http/FaultEffects.h"

#include <nlohmann/json.hpp>

#include "tools/devserver/JsonText.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

bool retype(Json& value, const std::string& field) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == field) {
                Json& target = it.value();
                if (target.is_number())
                    target = target.dump();
                else if (target.is_string())
                    target = 12345;
                else
                    target = "wrong type";
                return true;
            }
            if (retype(it.value(), field)) return true;
        }
    } else if (value.is_array()) {
        for (auto& element : value)
            if (retype(element, field)) return true;
    }
    return false;
}

}  // namespace

void FaultEffects::replaceBody(Response& response, const std::string& kind) {
    if (kind == "malformed") {
        response.body = "{\"current\": {\"temperature\": 21,, ]} not json";
        response.contentType = "application/json";
    } else if (kind == "truncated") {
        response.body = response.body.substr(0, response.body.size() / 2);
    } else if (kind == "html") {
        response.body =
            "<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head>"
            "<body><h1>Bad Gateway</h1><p>The upstream server did not answer.</p></body></html>";
        response.contentType = "text/html; charset=utf-8";
    } else if (kind == "empty_object") {
        response.body = "{}";
        response.contentType = "application/json";
    } else {
        response.body = kind;
    }
}

void FaultEffects::giveWrongType(Response& response, const std::string& field) {
    Json json = Json::parse(response.body, nullptr, false);
    if (json.is_discarded()) return;
    if (retype(json, field)) response.body = jsonText(json);
}

}  // namespace devserver
