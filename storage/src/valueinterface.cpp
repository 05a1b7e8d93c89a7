#include "valueinterface.h"

#include "setupitemadaptor.h"

double ValueInterface::getDouble(TV5_VID vid, double fallback, bool* ok) const {
    double value = 0.0;
    const bool read = getValue(vid, &value, sizeof value);
    if (ok) {
        *ok = read;
    }
    return read ? value : fallback;
}

SetupItemAdaptor ValueInterface::toAdaptor() const {
    return SetupItemAdaptor(item());
}
