#pragma once

#include "vorn/base/vorn_string.h"

#include <cstdint>
#include <utility>

namespace kestal {

// The outcome of one step of the export and of other jobs: code 0 is success.
struct StepResult {
    static constexpr int32_t errorCode = 2;

    StepResult(int32_t code, vorn::String message) : code(code), message(std::move(message)) {}
    // A failed step.
    explicit StepResult(vorn::String message) : StepResult(errorCode, std::move(message)) {}

    int32_t code;
    vorn::String message;
};

}  // namespace kestal
