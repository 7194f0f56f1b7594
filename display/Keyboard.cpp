/*
 * First-in, first-out key queue; press refuses empty keys, so an empty result from take means none
 * waits.
 */
#include "display/Keyboard.h"

namespace drowsel {

bool Keyboard::press(std::string_view key) {
    if (key.empty() || keys_.size() >= capacity) return false;
    keys_.emplace_back(key);
    return true;
}

std::string Keyboard::take() {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

} // namespace drowsel
