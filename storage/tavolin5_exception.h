#pragma once

#include <stdexcept>
#include <string>

namespace tavolin5 {

// The storage client's failure: its message only.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tavolin5
