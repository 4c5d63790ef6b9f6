#pragma once

#include <memory>
#include <string>

namespace platform::system {

// Opens links in other programs: the desktop's default handler for the
// link's scheme (GIO). The program installs it behind the views' open-URL
// action; tests install a recording one.
class URLOpener {
  public:
    virtual ~URLOpener() = default;
    static URLOpener& shared();
    static void install(std::shared_ptr<URLOpener> opener);

    // Whether a program handles the scheme of `url`.
    virtual bool canOpenURL(const std::string& url) const;
    // Asks that program to open `url`; without one, or when the launch
    // fails, writes one console line. The outcome is not reported.
    virtual void open(const std::string& url);
};

}  // namespace platform::system
