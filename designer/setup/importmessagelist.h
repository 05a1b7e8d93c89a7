#pragma once

#include "vorn/base/vorn_string.h"

#include <cstdint>
#include <deque>
#include <utility>

namespace kestal {

// The messages a setup import collects, in order, with their levels.
class ImportMessageList {
public:
    static constexpr int32_t errorLevel = 1;
    static constexpr int32_t warningLevel = 2;

    struct Message {
        int32_t level;
        vorn::String text;
    };

    void addError(vorn::String text) { messages_.push_back({errorLevel, std::move(text)}); }
    void addWarning(vorn::String text) { messages_.push_back({warningLevel, std::move(text)}); }
    const std::deque<Message>& messages() const noexcept { return messages_; }

private:
    std::deque<Message> messages_;
};

}  // namespace kestal
