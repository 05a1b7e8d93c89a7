#include "valueinterface.h"

#include "setupitemadaptor.h"

double ValueInterface::getDouble(TV5_VID vid, double fallback, bool* ok) const {
    return getValueT<double>(vid, fallback, ok);
}

SetupItemAdaptor ValueInterface::toAdaptor() const {
    return SetupItemAdaptor(item());
}
