#include "vorn/crypto/vorn_zipreader.h"

#include <unzip.h>

#include <climits>
#include <exception>

#include "vorn/system/vorn_stream.h"

namespace vorn {

ZipReader::ZipReader(const String& path) {
    open(path);
}

ZipReader::~ZipReader() {
    close();
}

bool ZipReader::open(const String& path) {
    close();
    if (path.isEmpty()) {
        return false;
    }
    // UTF-8, the file system's encoding here.
    archive_ = unzOpen64(toUtf8(path).c_str());
    return archive_ != nullptr;
}

bool ZipReader::close() {
    if (archive_ == nullptr) {
        return true;
    }
    unzCloseCurrentFile(archive_);
    const int result = unzClose(archive_);
    archive_ = nullptr;
    return result == UNZ_OK;
}

int ZipReader::entryCount() const {
    unz_global_info64 info{};
    if (archive_ == nullptr || unzGetGlobalInfo64(archive_, &info) != UNZ_OK) {
        return 0;
    }
    return info.number_entry > INT_MAX ? INT_MAX : static_cast<int>(info.number_entry);
}

bool ZipReader::rewind() {
    return entryCount() != 0 && goToFirst();
}

bool ZipReader::goToFirst() {
    return archive_ != nullptr && unzGoToFirstFile(archive_) == UNZ_OK;
}

bool ZipReader::goToNext() {
    return archive_ != nullptr && unzGoToNextFile(archive_) == UNZ_OK;
}

bool ZipReader::extractTo(TStream& output) {
    if (!rewind()) {
        return false;
    }
    const bool copied = unzOpenCurrentFile(archive_) == UNZ_OK && copyCurrentEntry(output);
    // Closing also checks the CRC of an entry that was read whole.
    return unzCloseCurrentFile(archive_) == UNZ_OK && copied;
}

bool ZipReader::copyCurrentEntry(TStream& output) {
    char block[2048];
    try {
        for (;;) {
            const int count = unzReadCurrentFile(archive_, block, sizeof block);
            if (count <= 0) {
                return count == 0;
            }
            output.write(block, static_cast<std::uint64_t>(count));
        }
    } catch (const std::exception&) {
        return false;  // the stream refused the bytes
    }
}

}  // namespace vorn
