#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "storage/tavolin5_ids.h"

#include <cstdint>
#include <initializer_list>

namespace kestal {

// The setup value fields of the property records and the logger setup: the
// value id, the field's type and the child-element names it is exported as.
enum class SetupValueKind : uint8_t { Bool, Int8, UInt16, Int32, Double, Text };

struct SetupValueFieldInstance {
    TV5_VID vid;
    SetupValueKind kind;
    std::initializer_list<const char*> elementNames;
};

namespace setupvaluefields {
using enum SetupValueKind;
using namespace tavolin5;

inline const SetupValueFieldInstance instances[] = {
    {VID_MIN, Double, {"minimum", "min_value"}},
    {VID_MAX, Double, {"maximum", "max_value"}},
    {VID_VARSTR, Text, {"error_text", "message"}},
    {VID_SIGNED, Bool, {"signed", "decreasing"}},
    {VID_MULTIPLIER, Double, {"factor"}},
    {VID_OFFSET, Double, {"offset"}},
    {VID_DOUBLE, Double, {"value", "default_value", "initial_value", "limit"}},
    {VID_COMPARATOR, Int8, {"start_comparator", "comparator"}},
    {VID_MILLISECS, UInt16, {"milliseconds", "timeout_ms", "revert_timeout_ms", "repeat_rate", "rate"}},
    {VID_RESOLUTION, Double, {"resolution"}},
    {VID_RECIPROCAL, Bool, {"reciprocal"}},
    {VID_RESET_VALUE, Double, {"reset_value"}},
    {VID_TYPE, Int32, {"type"}},
    {VID_BOOL, Bool, {"initial_state", "apply_minmax", "wait_for_all", "log_always"}},
    {VID_LAP_PREDICT_MODE, Int8, {"lap_predict_mode"}},
    {VID_WRAP_AROUND, Bool, {"wraparound"}},
    {VID_ALWAYS_USE_DEFAULT, Bool, {"always_default"}},
    {VID_TIME_DELAY_MS, UInt16, {"initial_delay_ms", "pre_delay"}},
    {VID_TRACK_WIDTH_M, Int32, {"track_width_m"}},
};
}  // namespace setupvaluefields

}  // namespace kestal
