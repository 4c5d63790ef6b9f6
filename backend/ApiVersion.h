#pragma once

#include <string>

#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

// The version segment of the backend's sun-and-moon addresses ("api/1_6/astro/..."). The weather
// service client reads it once when it is created; nothing changes it. The configuration operations
// of APIService carry their own segment, "1_7".
class ApiVersion : public platform::observe::ObservableObject {
  public:
    platform::observe::Published<std::string> apiVersion{this, "1_6"};
};
