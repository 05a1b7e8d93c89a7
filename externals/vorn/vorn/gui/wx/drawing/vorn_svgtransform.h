#pragma once

#include <agg_trans_affine.h>

#include <string_view>

namespace agg::svg {

// A transform list (matrix, translate, rotate, scale, skewX, skewY); the
// rightmost transform acts first. Wrong argument counts throw.
trans_affine parse_transform(std::string_view text);

}  // namespace agg::svg
