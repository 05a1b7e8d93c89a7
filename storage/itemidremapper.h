#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "vorn/base/vorn_uuid.h"

#include <cstdint>
#include <map>
#include <string>

namespace tavolin5 {

// Gives the items of a fresh copy new identities (VID_UUID_STR) while the
// reference records inside the copy follow their targets.
class ItemIdRemapper {
public:
    // First pass: every identified item except reference records.
    void renewIds(TV5_ITEM item);
    // Second pass: reference records naming an identity renewed by the first pass.
    void renewReferences(TV5_ITEM item);
    // One item: its identity is replaced by the new identity of the old one.
    void renew(TV5_ITEM item);

private:
    template <class Visit>
    void walk(TV5_ITEM item, Visit visit);

    std::map<std::string, std::string> newIds_;
    std::string scratch_;
};

// A new identity: the 32 upper-case hexadecimal digits of a fresh UUID's bytes.
std::string newItemId();

// The item's identity as a GUID; false without a readable identity.
bool readItemGuid(TV5_ITEM item, vorn::Uuid& guid);

}  // namespace tavolin5
