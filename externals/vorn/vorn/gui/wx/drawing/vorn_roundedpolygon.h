#pragma once

#include <agg_basics.h>
#include <agg_path_storage.h>

#include <cstddef>

namespace vorn {

// Fills path (cleared first) with the closed outline of a polygon whose
// corners are rounded to radius, each corner's arc drawn with eight segments.
// Fewer than three points or no radius give the plain polygon.
void roundedPolygonOutline(const agg::point_d* points, std::size_t count, double radius, agg::path_storage& path);

}  // namespace vorn
