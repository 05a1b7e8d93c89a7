#include "vorn/signal/vorn_signal.h"

namespace vorn {

BasicSignal::~BasicSignal() {
    // Running emissions see the dead guard and must not write back into us.
    for (SignalEmitFrame* frame = currentFrame_; frame != nullptr;) {
        SignalEmitFrame* outer = frame->outer;
        frame->outer = nullptr;
        frame->signal = nullptr;
        frame = outer;
    }
}

}  // namespace vorn
