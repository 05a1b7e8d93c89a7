#pragma once

#include <exception>
#include <string>

namespace agg::svg {

// A failure of the SVG reader; the message is formatted printf-style and cut
// at 4095 bytes.
class exception : public std::exception {
public:
    explicit exception(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

}  // namespace agg::svg
