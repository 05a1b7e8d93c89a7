#pragma once

#include <ostream>
#include <streambuf>

#include "vorn/base/vorn_string.h"

namespace vorn {

// Appends every character written to a target String at once. The target
// must outlive the buffer.
class StringStreamBuf : public std::wstreambuf {
public:
    explicit StringStreamBuf(String& target) : target_(target) {}

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char_type* text, std::streamsize count) override;

private:
    String& target_;
};

// A wide output stream into a String, in the classic locale whatever the
// program's locale is.
class StringStream : public std::wostream {
public:
    explicit StringStream(String& target);

private:
    StringStreamBuf buffer_;
};

}  // namespace vorn
