#include "vorn/signal/vorn_signal.h"

namespace vorn {

BasicSignal::~BasicSignal() {
    // Running emissions end here and must not write back into us.
    for (SignalEmitFrame* frame = currentFrame_; frame != nullptr;) {
        SignalEmitFrame* outer = frame->outer;
        *frame = SignalEmitFrame{nullptr, nullptr};
        frame = outer;
    }
}

}  // namespace vorn
