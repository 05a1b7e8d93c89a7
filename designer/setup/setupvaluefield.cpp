#include "designer/setup/setupvaluefield.h"

#include "storage/tavolin5_ids.h"
#include "vorn/base/vorn_canid.h"
#include "vorn/base/vorn_stringview.h"

#include <string>

namespace kestal {

template class SetupValueField<bool>;
template class SetupValueField<int8_t>;
template class SetupValueField<uint16_t>;
template class SetupValueField<int32_t>;
template class SetupValueField<double>;

template void SetupValueTransfer::transfer(const vorn::String&, SetupValueField<bool>&);
template void SetupValueTransfer::transfer(const vorn::String&, SetupValueField<int8_t>&);
template void SetupValueTransfer::transfer(const vorn::String&, SetupValueField<uint16_t>&);
template void SetupValueTransfer::transfer(const vorn::String&, SetupValueField<int32_t>&);
template void SetupValueTransfer::transfer(const vorn::String&, SetupValueField<double>&);

bool readSetupName(const tavolin5::ValueInterface& item, vorn::String& text) {
    text.clear();
    if (!item.hasValue(tavolin5::VID_VARSTR)) {
        return false;
    }
    item.getString(tavolin5::VID_VARSTR, text);
    return true;
}

void SetupValueTransfer::transfer(const vorn::String& name, vorn::String& text) {
    vorn::String stored;
    const bool held = readSetupName(item_, stored);
    if (!archive_.isLoading()) {
        if (held) {
            text = stored;
            archive_.element(name, text);
        }
        return;
    }
    vorn::String loaded;
    if (!archive_.element(name, loaded)) {
        return;
    }
    if (held) {
        text = stored;
        if (stored == loaded) {
            return;
        }
    }
    // The cache follows the store: a refused write leaves it as it was.
    if (item_.setUtf16(tavolin5::VID_VARSTR, loaded.c_str())) {
        text = loaded;
    }
}

std::optional<uint32_t> parseCanIdText(const vorn::String& text) {
    const std::string utf8 = vorn::toUtf8(text);
    vorn::NarrowStringView view(utf8.data(), utf8.data() + utf8.size());
    uint32_t id = 0;
    if (!vorn::canIdFromText(view, id)) {
        return std::nullopt;
    }
    return id;
}

}  // namespace kestal
