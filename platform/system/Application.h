#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::system {

// The app's delegate: the hooks the application calls at launch and for the
// outcome of the remote-notification registration.
class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching() { return true; }
    virtual void didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& /*deviceToken*/) {}
    virtual void didFailToRegisterForRemoteNotifications(const std::string& /*errorDescription*/) {}
};

// What the application does for the app: remote-notification registration
// and the alternate app icon. The program installs the desktop stand-in;
// tests install a fake of their own (`install`).
class Application {
  public:
    virtual ~Application() = default;

    static Application& shared();
    static void install(std::shared_ptr<Application> application);

    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }

    // Asks for a device token; the delegate hears the outcome on the main queue.
    virtual void registerForRemoteNotifications() = 0;

    // The alternate icon in use; empty for the primary icon.
    virtual std::optional<std::string> alternateIconName() const = 0;
    // Switches the icon (empty: the primary one). The completion runs on the
    // main queue with an error description, or nothing on success.
    virtual void setAlternateIconName(std::optional<std::string> name,
                                      std::function<void(std::optional<std::string> error)> completion) = 0;
    // Called after every successful icon change (the window host follows it).
    std::function<void(const std::optional<std::string>&)> onIconChange;

  protected:
    std::shared_ptr<ApplicationDelegate> delegate_;
};

// The desktop stand-in. There is no push service here: registration hands out
// a stable per-installation token (32 random bytes kept in the platform's own
// defaults suite), unless the setting NOTIFICATIONS_TOKEN_FAILS is "1".
// The alternate icon choice is remembered across launches; only the names
// the bundle declares (`declaredIcons`) are accepted.
class DesktopApplication final : public Application {
  public:
    explicit DesktopApplication(std::vector<std::string> declaredIcons);

    void registerForRemoteNotifications() override;
    std::optional<std::string> alternateIconName() const override;
    void setAlternateIconName(std::optional<std::string> name,
                              std::function<void(std::optional<std::string> error)> completion) override;

  private:
    std::vector<std::string> declaredIcons_;
};

}  // namespace platform::system
