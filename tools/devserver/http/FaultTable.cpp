#include "tools/devserver/http/FaultTable.h"

#include <algorithm>

namespace devserver {

void FaultTable::set(const Fault& fault) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(faults_, [&](const Fault& f) { return f.path == fault.path; });
        faults_.push_back(fault);
        // A fault set anew for a path lets go of what its predecessor held.
        holding_.erase(fault.path);
        if (fault.hold) holding_[fault.path] = faults_.back().holdTicket = ++lastTicket_;
    }
    released_.notify_all();
}

void FaultTable::clear(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(faults_, [&](const Fault& f) { return f.path == path; });
        holding_.erase(path);
    }
    released_.notify_all();
}

void FaultTable::clearAll() {
    {
        std::lock_guard lock(mutex_);
        faults_.clear();
        holding_.clear();
    }
    released_.notify_all();
}

void FaultTable::release(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        holding_.erase(path);
    }
    released_.notify_all();
}

void FaultTable::releaseForGood() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        holding_.clear();
    }
    released_.notify_all();
}

void FaultTable::waitWhileHeld(const Fault& fault) {
    if (!fault.hold) return;
    std::unique_lock lock(mutex_);
    released_.wait(lock, [&] {
        auto it = holding_.find(fault.path);
        return stopped_ || it == holding_.end() || it->second != fault.holdTicket;
    });
}

std::optional<Fault> FaultTable::take(const std::string& path) {
    std::lock_guard lock(mutex_);
    // An exact path wins over a prefix pattern.
    auto it = std::find_if(faults_.begin(), faults_.end(), [&](const Fault& f) { return f.path == path; });
    if (it == faults_.end())
        it = std::find_if(faults_.begin(), faults_.end(),
                          [&](const Fault& f) { return matches(f.path, path); });
    if (it == faults_.end()) return std::nullopt;
    Fault fault = *it;
    if (it->count > 0 && --it->count == 0) faults_.erase(it);
    return fault;
}

bool FaultTable::matches(const std::string& pattern, const std::string& path) {
    if (!pattern.empty() && pattern.back() == '*')
        return path.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == path;
}

}  // namespace devserver
