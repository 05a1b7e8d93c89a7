#include "storage/valueinterface.h"

#include "storage/setupitemadaptor.h"

namespace tavolin5 {

double ValueInterface::getDouble(TV5_VID vid, double fallback, bool* ok) const {
    return getValueT<double>(vid, fallback, ok);
}

uint32_t ValueInterface::getUInt32(TV5_VID vid, uint32_t fallback, bool* ok) const {
    return getValueT<uint32_t>(vid, fallback, ok);
}

SetupItemAdaptor ValueInterface::toAdaptor() const {
    return SetupItemAdaptor(item());
}

}  // namespace tavolin5
