#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace devserver {

// One request as the route handlers see it: query and form values already
// percent-decoded; `form` is filled from an application/x-www-form-urlencoded body.
struct Request {
    std::string method;  // "GET", "POST"
    std::string path;    // "/api/1_7/login.php"
    std::multimap<std::string, std::string> query;
    std::multimap<std::string, std::string> form;
    std::string body;
    std::map<std::string, std::string> headers;

    // First value of a query or form key, or `fallback`.
    std::string queryValue(const std::string& key, const std::string& fallback = "") const {
        auto it = query.find(key);
        return it == query.end() ? fallback : it->second;
    }
    std::string formValue(const std::string& key, const std::string& fallback = "") const {
        auto it = form.find(key);
        return it == form.end() ? fallback : it->second;
    }
    bool hasForm(const std::string& key) const { return form.count(key) > 0; }
};

struct Response {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers = {};  // extra header fields
};

using Handler = std::function<Response(const Request&)>;

// Routes by method and exact path. Services register their routes at start-up.
class Router {
  public:
    void add(const std::string& method, const std::string& path, Handler handler) {
        routes_[method + " " + path] = std::move(handler);
    }
    // Routes whose path starts with `prefix` (tiles: "/map/clouds_new/").
    void addPrefix(const std::string& method, const std::string& prefix, Handler handler) {
        prefixes_.push_back({method, prefix, std::move(handler)});
    }
    const Handler* find(const std::string& method, const std::string& path) const {
        if (auto it = routes_.find(method + " " + path); it != routes_.end()) return &it->second;
        for (const auto& p : prefixes_)
            if (p.method == method && path.rfind(p.prefix, 0) == 0) return &p.handler;
        return nullptr;
    }

  private:
    struct Prefix {
        std::string method, prefix;
        Handler handler;
    };
    std::map<std::string, Handler> routes_;
    std::vector<Prefix> prefixes_;
};

}  // namespace devserver
