#pragma once

#include <memory>

#include "vorn/signal/vorn_rcobject.h"
#include "vorn/xml/vorn_archive.h"

namespace vorn {

// An archive that holds another archive's content and position, to be kept,
// copied, turned into text or replayed into a second archive later.
class ArchiveMemento : public Archive, public RCObject {
public:
    using Archive::Archive;
    // Takes another archive's state (flags, code page, file name, warnings).
    explicit ArchiveMemento(const Archive& source) : Archive(source) {}

    // Writes the current element, with everything below it, into target at
    // target's current position.
    virtual void replay(Archive& target) = 0;
    virtual ArchiveMementoPtr clone() const = 0;
    virtual String toString() const = 0;
};

}  // namespace vorn
