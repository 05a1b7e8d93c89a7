#include "designer/setup/eventrows.h"

#include "vorn/base/vorn_tr.h"

#include <utility>

namespace kestal {

EventActionRow EventActionRow::channel(const vorn::String& name) {
    return {name, vorn::tr(vorn::String("%0 actioned")).arg(name), channelButton, actionedKind};
}

EventEffectRow::EventEffectRow(vorn::String name, uint8_t code, uint16_t position)
    : name(std::move(name)), code(code), position(position) {}

}  // namespace kestal
