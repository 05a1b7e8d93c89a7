#pragma once

#include "vorn/base/vorn_string.h"

namespace vorn {

class TStream;

// One zip archive opened for reading. Every failure answers false (or 0
// entries); nothing throws.
class ZipReader {
public:
    explicit ZipReader(const String& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Closes any open archive first; an empty path or a file that is no
    // readable archive leaves the reader with none.
    bool open(const String& path);
    bool close();
    int entryCount() const;
    // To the first entry; false with no archive or no entries.
    bool rewind();
    bool goToFirst();
    bool goToNext();
    // Copies the first entry into output in blocks of 2048 bytes. False when
    // there is no entry, the entry cannot be read or output refuses a write.
    // The output has no bound: callers reading outside data check its size.
    bool extractTo(TStream& output);

private:
    bool copyCurrentEntry(TStream& output);

    void* archive_ = nullptr;
};

}  // namespace vorn
