#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::core {

// The app's diagnostics: plain lines on standard output, nothing else.
// Never pass a secret (password, key, token, device code) to it.
class Console {
  public:
    // Prints one line (a newline is added). Safe from any thread.
    static void print(std::string_view line);

    // Sends the lines to `sink` in place of standard output (a plug-in's lines go to its
    // host); an empty sink goes back to standard output. Captures still see every line.
    static void setSink(std::function<void(std::string_view)> sink);

    // Captures every printed line while it lives (lines still reach stdout).
    class Capture {
      public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        std::vector<std::string> lines() const;
        bool contains(std::string_view fragment) const;

      private:
        int id_;
    };
};

// Shorthand: `consoleLog("deleted ", table)` prints the pieces joined.
template <typename... Parts>
void consoleLog(const Parts&... parts) {
    std::string line;
    (line.append(std::string_view(parts)), ...);
    Console::print(line);
}

}  // namespace platform::core
