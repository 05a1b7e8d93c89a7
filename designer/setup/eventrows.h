#pragma once

#include "vorn/base/vorn_string.h"

#include <cstdint>

namespace kestal {

// One action of the event editors: a button pressed in some way, or a
// channel that is actioned.
struct EventActionRow {
    static constexpr uint8_t channelButton = 255;
    static constexpr uint8_t actionedKind = 3;

    // The action of a channel: "<name> actioned".
    static EventActionRow channel(const vorn::String& name);

    vorn::String name;
    vorn::String text;
    uint8_t button = 0;
    uint8_t kind = 0;
};

// One effect of an event; the display text is made when first shown.
struct EventEffectRow {
    EventEffectRow(vorn::String name, uint8_t code, uint16_t position);

    vorn::String name;
    uint8_t code;
    uint16_t position;
    vorn::String displayText;
    // The setup change stamp at which displayText was made.
    uint64_t textStamp = 0;
};

}  // namespace kestal
