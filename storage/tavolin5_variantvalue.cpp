#include "storage/tavolin5_variantvalue.h"

#include "storage/tavolin5_streamdescriptor.h"
#include "storage/tavolin5_valueform.h"

namespace tavolin5 {

void writeVariantValue(TV5_ITEM item, TV5_VID vid, const vorn::Variant& value) {
    if (value.type() == vorn::VariantType::Null || value.type() == vorn::VariantType::Invalid) {
        TV5_deleteValue(item, vid);
        return;
    }
    const ValueForm form = valueForm(vid);
    switch (form.kind) {
        case ValueForm::Bool:
            setUnsignedValue(item, vid, value.toBool() ? 1 : 0, form.size);
            break;
        case ValueForm::Unsigned:
            // Up to four bytes the variant is an integer, of which the low bytes are
            // stored; eight take its unsigned 64-bit form.
            setUnsignedValue(item, vid, form.size == 8 ? value.toUInt64() : static_cast<uint64_t>(value.toInt64()),
                             form.size);
            break;
        case ValueForm::Double: {
            const double number = value.toDouble();
            TV5_setValue(item, vid, &number, sizeof number);
            break;
        }
        case ValueForm::Text:
            TV5_setUtf16(item, vid, reinterpret_cast<const uint16_t*>(value.toString().str().c_str()));
            break;
        case ValueForm::Binary:
            if (value.type() == vorn::VariantType::Bytes) {
                const vorn::VariantBytes bytes = value.toBytes();
                const StreamDescriptor block = StreamDescriptor::memory(bytes.data(), bytes.size());
                TV5_insertData(item, &block, 0);
            }
            break;
        case ValueForm::None:
            break;
    }
}

}  // namespace tavolin5
