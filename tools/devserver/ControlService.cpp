#include "tools/devserver/ControlService.h"

#include <nlohmann/json.hpp>

#include "tools/devserver/JsonText.h"
#include "tools/devserver/http/UrlCodec.h"

namespace devserver {
namespace {

using Json = nlohmann::json;

Response answer(int status, const Json& body) {
    return {status, "application/json", jsonText(body)};
}

Response badRequest(const std::string& message) {
    return answer(400, {{"ok", false}, {"error", message}});
}

}  // namespace

ControlService::ControlService(FaultTable& faults, std::function<void()> resetState,
                               ForceUpgrade forceUpgrade)
    : faults_(faults), resetState_(std::move(resetState)), forceUpgrade_(std::move(forceUpgrade)) {}

void ControlService::registerRoutes(Router& router) {
    router.add("POST", "/__control/fault", [this](const Request& r) { return setFault(r); });
    router.add("POST", "/__control/fault/clear", [this](const Request& r) { return clearFault(r); });
    router.add("POST", "/__control/release", [this](const Request& r) { return release(r); });
    router.add("POST", "/__control/reset", [this](const Request&) { return reset(); });
    router.add("POST", "/__control/force_upgrade", [this](const Request& r) { return setForceUpgrade(r); });
    router.add("GET", "/__control/ping", [](const Request&) { return answer(200, {{"ok", true}}); });
}

Response ControlService::setFault(const Request& request) {
    Json json = Json::parse(request.body, nullptr, false);
    if (!json.is_object()) return badRequest("the body must be a JSON object");
    auto path = json.find("path");
    if (path == json.end() || !path->is_string() || path->get<std::string>().empty())
        return badRequest("\"path\" must be a non-empty text");
    Fault fault;
    fault.path = UrlCodec::normalisePath(path->get<std::string>());
    auto integer = [&](const char* key, int& into) {
        auto it = json.find(key);
        if (it == json.end() || it->is_null()) return true;
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 3600000)
            return false;
        into = it->get<int>();
        return true;
    };
    auto text = [&](const char* key, std::string& into) {
        auto it = json.find(key);
        if (it == json.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        into = it->get<std::string>();
        return true;
    };
    if (!integer("delay_ms", fault.delayMs)) return badRequest("\"delay_ms\" must be a whole number");
    if (!integer("status", fault.status)) return badRequest("\"status\" must be a whole number");
    if (!integer("count", fault.count)) return badRequest("\"count\" must be a whole number");
    if (!text("body", fault.body)) return badRequest("\"body\" must be a text");
    if (!text("wrong_type_field", fault.wrongTypeField))
        return badRequest("\"wrong_type_field\" must be a text");
    auto flag = [&](const char* key, bool& into) {
        auto it = json.find(key);
        if (it == json.end() || it->is_null()) return true;
        if (!it->is_boolean()) return false;
        into = it->get<bool>();
        return true;
    };
    if (!flag("drop_connection", fault.dropConnection))
        return badRequest("\"drop_connection\" must be true or false");
    if (!flag("hold", fault.hold)) return badRequest("\"hold\" must be true or false");
    if (fault.status != 0 && (fault.status < 100 || fault.status > 599))
        return badRequest("\"status\" must be an HTTP status");
    faults_.set(fault);
    return answer(200, {{"ok", true}, {"path", fault.path}});
}

Response ControlService::clearFault(const Request& request) {
    Json json = Json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
    if (!json.is_object()) return badRequest("the body must be a JSON object");
    if (auto path = json.find("path"); path != json.end() && path->is_string())
        faults_.clear(UrlCodec::normalisePath(path->get<std::string>()));
    else
        faults_.clearAll();
    return answer(200, {{"ok", true}});
}

Response ControlService::release(const Request& request) {
    Json json = Json::parse(request.body, nullptr, false);
    if (!json.is_object()) return badRequest("the body must be a JSON object");
    auto path = json.find("path");
    if (path == json.end() || !path->is_string() || path->get<std::string>().empty())
        return badRequest("\"path\" must be a non-empty text");
    faults_.release(UrlCodec::normalisePath(path->get<std::string>()));
    return answer(200, {{"ok", true}});
}

Response ControlService::reset() {
    faults_.clearAll();
    if (resetState_) resetState_();
    return answer(200, {{"ok", true}});
}

Response ControlService::setForceUpgrade(const Request& request) {
    Json json = Json::parse(request.body, nullptr, false);
    if (!json.is_object()) return badRequest("the body must be a JSON object");
    auto version = json.find("version");
    auto build = json.find("build");
    if (version == json.end() || !version->is_string()) return badRequest("\"version\" must be a text");
    if (build == json.end() || !build->is_number_integer())
        return badRequest("\"build\" must be a whole number");
    if (forceUpgrade_) forceUpgrade_(version->get<std::string>(), build->get<std::int64_t>());
    return answer(200, {{"ok", true}});
}

}  // namespace devserver
