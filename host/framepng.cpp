#include "host/framepng.h"

#include <cstring>
#include <utility>

#include "host/pngfile.h"
#include "platform/crashrpt/crashrpt.h"

namespace quorrel {

namespace {

OwnedImage copyOf(const ImageRef& frame) {
    OwnedImage copy(static_cast<std::uint16_t>(frame.width()), static_cast<std::uint16_t>(frame.height()));
    const ImageRef view = copy.ref();
    const auto rowBytes = static_cast<std::size_t>(frame.width()) * 4u;
    for (std::int32_t y = 0; y < frame.height(); ++y) {
        std::memcpy(view.pixel(0, y), frame.pixel(0, y), rowBytes);
    }
    return copy;
}

}  // namespace

FramePngWriter::FramePngWriter(std::filesystem::path path) : path_(std::move(path)), thread_([this] { run(); }) {}

FramePngWriter::~FramePngWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.reset();
    }
    wake_.notify_one();
    thread_.join();
}

void FramePngWriter::show(const ImageRef& frame) {
    OwnedImage copy = copyOf(frame);
    {
        std::lock_guard lock(mutex_);
        if (failure_) {
            std::rethrow_exception(std::exchange(failure_, nullptr));
        }
        waiting_ = std::move(copy);
    }
    wake_.notify_one();
}

void FramePngWriter::run() {
    crashrpt::installThread();
    for (;;) {
        std::optional<OwnedImage> frame;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || waiting_; });
            if (stopping_) {
                break;
            }
            frame = std::exchange(waiting_, std::nullopt);
        }
        try {
            writePng(frame->ref(), path_);
        } catch (...) {
            std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
        }
    }
    crashrpt::uninstallThread();
}

}  // namespace quorrel
