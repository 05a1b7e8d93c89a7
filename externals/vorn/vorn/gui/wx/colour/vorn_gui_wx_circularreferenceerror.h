#pragma once

#include "vorn/base/vorn_nonfatalexception.h"

namespace vorn::gui::wx {

// A colour or gradient would come to follow itself; thrown before anything
// changed.
class CircularReferenceError : public NonFatalException {
public:
    using NonFatalException::NonFatalException;
};

}  // namespace vorn::gui::wx
