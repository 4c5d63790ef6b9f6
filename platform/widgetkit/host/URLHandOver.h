#pragma once

#include <string>

namespace platform::widgetkit::host {

// Hands a widget's link to the app: to the desktop's handler of the link's scheme where one is
// registered (the app's launcher entry claims it), else to the app program of the APP_PROGRAM
// setting (by default `stratovane` beside this program), started with the link as its argument;
// the app's single instance takes it from there. False, with a console line, when neither
// starts.
bool handOverURL(const std::string& url, bool useDesktopHandler = true);

}  // namespace platform::widgetkit::host
