#include "platform/sensors/IioPressureSource.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/NumberText.h"

namespace platform::sensors {

namespace {

std::optional<double> number(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    if (!in || !std::getline(in, text)) return std::nullopt;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    return core::NumberText::parseDouble(text);
}

bool present(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

}  // namespace

IioPressureSource::IioPressureSource(std::filesystem::path devices) {
    std::error_code ec;
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(devices, ec))
        folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
        if (present(folder / "in_pressure_input") ||
            (present(folder / "in_pressure_raw") && present(folder / "in_pressure_scale"))) {
            device_ = folder;
            return;
        }
    }
}

std::optional<double> IioPressureSource::read() {
    if (!device_) return std::nullopt;
    if (present(*device_ / "in_pressure_input")) return number(*device_ / "in_pressure_input");
    auto raw = number(*device_ / "in_pressure_raw");
    auto scale = number(*device_ / "in_pressure_scale");
    if (!raw || !scale) return std::nullopt;
    return (*raw + number(*device_ / "in_pressure_offset").value_or(0)) * *scale;
}

}  // namespace platform::sensors
