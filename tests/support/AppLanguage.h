#pragma once

#include <map>
#include <optional>
#include <string>

namespace testing_support {

// A machine whose locale is C.UTF-8 (LC_ALL and LANG; LANGUAGE, LC_TIME and LC_MESSAGES unset)
// running the app in `language`, as `--lang` sets it. The environment and the app's language
// are put back afterwards.
class AppLanguage {
  public:
    explicit AppLanguage(const std::string& language);
    ~AppLanguage();
    AppLanguage(const AppLanguage&) = delete;
    AppLanguage& operator=(const AppLanguage&) = delete;

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace testing_support
