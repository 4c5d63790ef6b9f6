#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/StratovaneApp.h"
#include "platform/view/Color.h"
#include "platform/view/Geometry.h"

// Walks the app headless as a new user would and writes each screen as a PNG
// in `folder`: the four onboarding pages, the sign-in screen, its e-mail sheet with the
// alert for empty fields, the registration page with its rules part met, then (signed in
// without an account, which needs the backend) the weather tab (each of its pages, then the
// place menu open, then the thermometer, barometer and hygrometer with their pages), the places
// tab (with a search, an added place and edit mode), the settings tab, the
// units page and the temperature page it pushes, then each page the settings tab reaches
// (the support page once without a mail program and once with a stand-in one, its
// bug-report composer sheet open). The main queue must be a
// `ManualMainQueue`. Returns the files
// written, in order.
std::vector<std::filesystem::path> writeFirstScreens(StratovaneApp& app, const std::filesystem::path& folder,
                                                     platform::view::Size size, platform::view::ColorScheme scheme);
