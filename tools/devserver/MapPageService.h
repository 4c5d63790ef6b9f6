#pragma once

#include "tools/devserver/Router.h"

namespace devserver {

// "GET /api/1_4/map/index.php": the backend's small map page, one HTML
// document with its styles and an inline drawing, no outside resources.
class MapPageService {
  public:
    void registerRoutes(Router& router);
    static std::string page();
};

}  // namespace devserver
