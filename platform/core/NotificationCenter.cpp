#include "platform/core/NotificationCenter.h"

namespace platform::core {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

observe::Publisher<Notification>& NotificationCenter::publisher(std::string_view name) {
    auto it = subjects_.find(name);
    if (it == subjects_.end())
        it = subjects_.emplace(std::string(name), observe::PassthroughSubject<Notification>{}).first;
    return it->second;
}

observe::AnyCancellable NotificationCenter::addObserver(std::string_view name,
                                                        std::function<void(const Notification&)> handler) {
    return publisher(name).sink(std::move(handler));
}

void NotificationCenter::post(std::string_view name, std::map<std::string, double> userInfo) {
    auto it = subjects_.find(name);
    if (it == subjects_.end()) return;
    it->second.send(Notification{std::string(name), std::move(userInfo)});
}

}  // namespace platform::core
