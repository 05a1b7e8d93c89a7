#pragma once

#include <fstream>
#include <string>

#include "vorn_string.h"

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

    // False when the temporary file could not be made; errorCode tells why.
    bool isOpen() const { return stream_.is_open(); }
    int errorCode() const { return errorCode_; }
    std::ostream& stream() { return stream_; }
    const std::string& temporaryPath() const { return temporaryPath_; }

    // Throws Exception "Failed to write to \"%0\"" when any step fails; the
    // destination then keeps its old content.
    void commit();

private:
    void discard();

    String path_;
    std::string destination_;
    std::string temporaryPath_;
    std::ofstream stream_;
    int errorCode_ = 0;
    bool committed_ = false;
};

}  // namespace vorn
