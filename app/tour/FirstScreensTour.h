#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/StratovaneApp.h"
#include "platform/view/Color.h"
#include "platform/view/Geometry.h"

// What the first-screens tour wrote, in order, and why it stopped short, if it did.
struct FirstScreens {
    std::vector<std::filesystem::path> written;
    // Empty when the tour reached every screen; else the screen it could not reach and why.
    std::string stopped;
};

// Walks the app headless as a new user would and writes each screen as a PNG in `folder`,
// "<number>-<screen>.png" numbered in the order of the walk: the onboarding and the sign-in
// forms, then (signed in without an account, which needs the backend) the weather tab with each
// place's page, its place menu, the observation and forecast cards with their pages and their
// loading state, every instrument and sensor with its page, information page and edition sheet,
// the places tab, the settings tab with every page it reaches, the signed-in settings tab with the
// account pages and password recovery, the customisation hub with its editors and the text-size
// page, the map card and page with its layers, and the component picker up to an Add.
// Each screen waits for what it shows; one that does not come within its limit stops the tour
// (see `Tour`; `screenLimit` real seconds each). The app must start as a new user's (a fresh
// home), on a `ManualMainQueue`.
FirstScreens writeFirstScreens(StratovaneApp& app, const std::filesystem::path& folder,
                               platform::view::Size size, platform::view::ColorScheme scheme,
                               double screenLimit = 300);
