#pragma once

#include <memory>
#include <vector>

#include "vorn/base/vorn_string.h"

namespace vorn {

// Writes the value a variable had when the guard was made back into it when
// the scope ends, also on unwinding. Made around code that changes the
// variable for its duration (a re-entrancy flag, a process-wide setting).
template <class T>
class ValueRestorer {
public:
    explicit ValueRestorer(T& variable) : variable_(&variable), saved_(variable) {}
    ValueRestorer(T& variable, T temporary) : variable_(&variable), saved_(variable) { variable = temporary; }
    ~ValueRestorer() { *variable_ = saved_; }
    ValueRestorer(const ValueRestorer&) = delete;
    ValueRestorer& operator=(const ValueRestorer&) = delete;

private:
    T* variable_;
    T saved_;
};

// The process-wide stacks that loaders push around nested loads.
std::vector<void*>& loadPointerStack();
std::vector<std::shared_ptr<void>>& loadSharedPointerStack();

// Pops the top entry of the pointer stack when the scope ends.
class PointerStackScope {
public:
    PointerStackScope() = default;
    ~PointerStackScope();
    PointerStackScope(const PointerStackScope&) = delete;
    PointerStackScope& operator=(const PointerStackScope&) = delete;
};

// Pops (and releases) the top entry of the shared-pointer stack when the scope ends.
class SharedPointerStackScope {
public:
    SharedPointerStackScope() = default;
    ~SharedPointerStackScope();
    SharedPointerStackScope(const SharedPointerStackScope&) = delete;
    SharedPointerStackScope& operator=(const SharedPointerStackScope&) = delete;
};

}  // namespace vorn

namespace vorn::gui::wx {

// While the calling thread's depth is above 0 (another program drives the
// designer), messages are not shown; their text is kept instead.
int& quietMessageDepth();
// The text of the last message suppressed in quiet mode (process-wide).
String lastQuietMessage();
void setLastQuietMessage(const String& text);

// Raises the calling thread's quiet depth for the scope.
class QuietScope {
public:
    QuietScope() { ++quietMessageDepth(); }
    ~QuietScope() { --quietMessageDepth(); }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;
};

}  // namespace vorn::gui::wx
