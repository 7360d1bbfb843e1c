/*
 * Assigns ids to lower-cased names, with lookup and insertion under one lock so that threads
 * registering the same name agree.
 */
#include "platform/Message.h"

#include <cctype>

namespace platform {

MessageId MessageRegistry::Register(std::string_view name) {
    if (name.empty()) {
        return 0;
    }
    std::string key;
    key.reserve(name.size());
    for (const char c : name) {
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::lock_guard lock(mutex_);
    if (const auto it = ids_.find(key); it != ids_.end()) {
        return it->second;
    }
    // Entries are never erased, so the count yields an unused id: the third name gets 0xC002.
    const MessageId next = FirstId + static_cast<MessageId>(ids_.size());
    if (next > LastId) {
        return 0;
    }
    ids_.emplace(std::move(key), next);
    return next;
}

}  // namespace platform
