#pragma once

#include "vorn/base/vorn_nonfatalexception.h"

namespace vorn {

class ArchiveException : public NonFatalException {
public:
    using NonFatalException::NonFatalException;
};

// A file could not be opened.
class ArchiveInvalidFileException : public ArchiveException {
public:
    using ArchiveException::ArchiveException;
};

// The content could not be parsed.
class ArchiveCorruptedException : public ArchiveException {
public:
    using ArchiveException::ArchiveException;
};

// "Unexpected end of file or read failure"
class ArchiveReadFailException : public ArchiveException {
public:
    ArchiveReadFailException();
};

// "Failed writing to file"
class ArchiveWriteFailException : public ArchiveException {
public:
    ArchiveWriteFailException();
};

}  // namespace vorn
