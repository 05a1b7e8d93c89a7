#pragma once

#include "draw/glyphs.h"
#include "draw/pixelbuffer.h"
#include "draw/rect.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace draw {

// Shape coordinates are in pixels with (0, 0) the top left corner of the top
// left pixel, y growing downwards; a pixel's centre is at (x + 0.5, y + 0.5).
// Angles are degrees clockwise on screen from 3 o'clock.
struct Point {
    double x = 0;
    double y = 0;
};

// Whole pixels in one colour.
struct RectangleShape {
    Rect rect;
    Rgba colour;
};

// The inside of a closed outline (non-zero winding), edges anti-aliased.
struct PolygonShape {
    std::vector<Point> points;
    Rgba colour;
};

// A band of the given width centred on a circle, from start through sweep
// degrees (a negative sweep runs anticlockwise, at most one full turn), its
// ends cut along the radius.
struct ArcShape {
    Point centre;
    double radius = 0;
    double width = 1;
    double startDegrees = 0;
    double sweepDegrees = 0;
    Rgba colour;
};

// The part source of image, in any pixel format, laid over the target with
// its top left at (x, y).
struct ImageShape {
    PixelView image;
    Rect source;
    int x = 0;
    int y = 0;
};

// A line of UTF-8 text in one font, the pen starting at (x, baseline).
struct TextShape {
    std::reference_wrapper<Font> font;
    std::string text;
    int x = 0;
    int baseline = 0;
    Rgba colour;
};

using Shape = std::variant<RectangleShape, PolygonShape, ArcShape, ImageShape, TextShape>;

// The largest arc radius or width: enough for any canvas, and it keeps the
// number of segments an arc is drawn with small.
inline constexpr double kMaxArcRadius = 1e6;

// Draws shapes onto premultiplied pixels with source-over, inside a clip
// rectangle. Shapes are drawn as given, one after another.
class Renderer {
public:
    // std::invalid_argument unless target is Bgra8Premultiplied.
    explicit Renderer(const PixelView& target);

    // Limits drawing to clip inside the target (the whole target at first).
    void setClip(const Rect& clip);
    const Rect& clip() const { return clip_; }

    // std::invalid_argument for a coordinate or size that is not finite, or
    // an arc radius or width outside 0 .. kMaxArcRadius; nothing is drawn then.
    void draw(const Shape& shape);

private:
    void drawShape(const RectangleShape& shape);
    void drawShape(const PolygonShape& shape);
    void drawShape(const ArcShape& shape);
    void drawShape(const ImageShape& shape);
    void drawShape(const TextShape& shape);

    PixelView target_;
    Rect clip_;
};

}  // namespace draw
