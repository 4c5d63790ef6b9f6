#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of the `stratovane` program.
//   stratovane [--device iphone|ipad] [--appearance light|dark] [--lang CODE]
//              [--headless (--screenshot FILE | --screenshots FOLDER)] [URL]
struct AppOptions {
    std::string device = "iphone";
    std::optional<std::string> appearance;  // light or dark; else the desktop's
    std::optional<std::string> language;    // en, it, es, fr, de; else the environment's
    bool headless = false;
    std::string screenshot;         // with --headless: the PNG to write
    std::string screenshots;        // with --headless: a folder for the first screens, one PNG each
    std::vector<std::string> urls;  // opened in the (running) app
    std::string error;              // set when the command line is not understood

    static AppOptions parse(const std::vector<std::string>& arguments);
    static const char* usage();
};
