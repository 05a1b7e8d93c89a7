#include "draw/aggrenderer.h"

namespace draw {

bool AggRenderer::attach(const PixelView& view) {
    const bool usable = !view.empty() && view.format() == draw::PixelFormat::Bgra8Premultiplied;
    if (usable) {
        // AGG takes the lowest address and finds row 0 itself for a negative stride.
        rows.attach(view.lowestAddress(), static_cast<unsigned>(view.width()), static_cast<unsigned>(view.height()),
                    static_cast<int>(view.stride()));
    } else {
        rows.attach(nullptr, 0, 0, 0);
    }
    format.attach(rows);
    renderer.attach(format);
    return usable;
}

}  // namespace draw
