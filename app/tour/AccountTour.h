#pragma once

#include "app/StratovaneApp.h"
#include "app/tour/Tour.h"
#include "platform/view/Color.h"
#include "platform/view/Geometry.h"

// The screens of a signed-in user, each in a scene of its own beside the tour's: the settings tab
// with the account row ("settings-signed-in"), the account page with the backend's profile
// ("account"), its first deletion confirmation ("account-delete") and its edit page
// ("account-edit"); then password recovery at rest ("reset-password"), its alert for a malformed
// address ("reset-password-check") and the button busy with a well-formed one
// ("reset-password-busy"). The app's stored sign-in is left as it was.
void tourAccount(StratovaneApp& app, platform::view::Size size, platform::view::ColorScheme scheme,
                 Tour& walk);
