#pragma once

// Installs a process-wide logger whose entries the test can read.

#include <memory>
#include <string>
#include <vector>

#include "vorn/base/vorn_logging_logger.h"

namespace testsupport {

class CaptureLog {
public:
    CaptureLog() {
        auto policy = std::make_unique<Policy>(entries_);
        vorn::logging::Logger::install(std::make_unique<vorn::logging::Logger>(std::move(policy)));
    }
    ~CaptureLog() { vorn::logging::Logger::install(nullptr); }

    // Entries that contain text.
    std::vector<std::string> matching(const std::string& text) const {
        std::vector<std::string> result;
        for (const auto& entry : *entries_) {
            if (entry.find(text) != std::string::npos) {
                result.push_back(entry);
            }
        }
        return result;
    }
    std::size_t size() const { return entries_->size(); }
    const std::vector<std::string>& entries() const { return *entries_; }
    void clear() { entries_->clear(); }

private:
    class Policy : public vorn::logging::LoggerPolicy {
    public:
        explicit Policy(std::shared_ptr<std::vector<std::string>> entries) : entries_(std::move(entries)) {}
        void write(const std::string& entry) override { entries_->push_back(entry); }
        void flush() override {}

    private:
        std::shared_ptr<std::vector<std::string>> entries_;
    };

    std::shared_ptr<std::vector<std::string>> entries_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace testsupport
