#pragma once

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "host/hostimage.h"

namespace quorrel {

// Writes the frames of a standalone run to a PNG file on a thread of its
// own: encoding a picture takes tens of milliseconds, longer than the ticks
// one timer event may make up, so the tick thread only copies the frame.
class FramePngWriter {
public:
    explicit FramePngWriter(std::filesystem::path path);
    // Finishes the picture being written; a frame still waiting is dropped.
    ~FramePngWriter();
    FramePngWriter(const FramePngWriter&) = delete;
    FramePngWriter& operator=(const FramePngWriter&) = delete;

    // Hands over a copy of frame, replacing one the writer has not taken
    // yet. Throws the failure of an earlier write, which ends the run as a
    // failure on the tick thread would.
    void show(const ImageRef& frame);

private:
    void run();

    const std::filesystem::path path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<OwnedImage> waiting_;
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace quorrel
