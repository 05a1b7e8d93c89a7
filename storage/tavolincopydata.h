#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "storage/tavolin5_session.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavolin5 {

// Store items on their way through the clipboard: a session of its own whose
// root holds one copy data item, under which the copied items go. Its bytes
// are the session's saved form.
class TavolinCopyData : public tavolin5::Session {
public:
    // Usable at once: a new session with its copy data item.
    TavolinCopyData();

    // Replaces the session by a new one holding only the copy data item.
    void create() override;
    // The root's first copy data item, or null.
    TV5_ITEM root() const;
    // Copies the item with everything under it below the copy data item;
    // without one it logs "Could not find copy data root" and copies nothing.
    void add(TV5_ITEM item);

    // The saved form of the session, the clipboard's bytes.
    std::vector<uint8_t> toBytes();
    // Takes the session saved in the bytes when they hold valid copy data.
    // On failure it logs why, answers false and keeps the session it had.
    bool fromBytes(const void* bytes, std::size_t size);
};

}  // namespace tavolin5
