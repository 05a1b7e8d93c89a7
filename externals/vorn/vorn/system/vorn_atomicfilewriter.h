#pragma once

#include <cstdint>

#include "vorn/base/vorn_string.h"
#include "vorn/system/vorn_filehandle.h"

namespace vorn {

// Writes a file through a temporary file beside it that is flushed to disk
// and renamed over the destination on commit, so a failed save leaves the old
// file as it was. The temporary file is removed unless committed.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const String& path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    // False when the temporary file could not be made; errorCode tells why
    // (a Windows error number).
    bool isOpen() { return file_.isOpen(); }
    std::int32_t errorCode() const { return errorCode_; }
    TStream& stream() { return file_; }
    const String& temporaryPath() const { return temporaryPath_; }

    // Throws Exception "Failed to write to \"%0\"" when any step fails; the
    // destination then keeps its old content.
    void commit();

private:
    void discard();

    String path_;
    String temporaryPath_;
    TFileStream file_;
    std::int32_t errorCode_ = 0;
    bool committed_ = false;
};

}  // namespace vorn
