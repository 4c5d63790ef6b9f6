#pragma once

#include <vector>

#include "platform/view/View.h"
#include "ui/popups/ZephrinPopupKind.h"

// A registration list of popups: index i describes popup i. `names` are the
// popups' own types (their names in the controller), `types` the view types
// their bodies produce, `views` the popups themselves, type-erased. The three
// have equal length when built by `ZephrinBuilder`.
struct ZephrinBucket {
    std::vector<ZephrinPopupType> names;
    std::vector<ZephrinContentType> types;
    std::vector<platform::view::View> views;
};
