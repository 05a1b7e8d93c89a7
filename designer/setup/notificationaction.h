#pragma once

#include "vorn/base/vorn_string.h"

#include <functional>
#include <utility>

namespace kestal {

// A button of a notification: its label and what choosing it runs.
struct NotificationAction {
    NotificationAction(vorn::String label, std::function<void()> run) : label(std::move(label)), run(std::move(run)) {}

    vorn::String label;
    vorn::String secondText;
    std::function<void()> run;
    bool enabled = true;
};

}  // namespace kestal
