#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>

#include "vorn/base/vorn_string.h"

namespace vorn::logging {

enum Level : int { Error = 1, Warning = 2, Info = 3, Debug = 4 };

// Where finished log entries go.
class LoggerPolicy {
public:
    virtual ~LoggerPolicy() = default;
    virtual void write(const std::string& entry) = 0;
    virtual void flush() = 0;
};

// Writes entries to a file, each followed by "\r\n", until the byte limit is
// reached; the entry that crosses it is still written whole.
class FileLoggerPolicy : public LoggerPolicy {
public:
    static constexpr std::uint64_t defaultByteLimit = 0x200000;

    static constexpr std::uint64_t noByteLimit = UINT64_MAX;

    // Truncates the file; throws std::runtime_error when it cannot be opened.
    explicit FileLoggerPolicy(const std::filesystem::path& path, std::uint64_t byteLimit = defaultByteLimit);

    void write(const std::string& entry) override;
    void flush() override;

private:
    std::ofstream file_;
    std::uint64_t bytesWritten_ = 0;
    std::uint64_t byteLimit_ = defaultByteLimit;
};

// A mutex that refuses a second lock by the thread holding it with
// std::system_error (resource deadlock would occur) instead of hanging.
class ErrorCheckingMutex {
public:
    void lock();
    void unlock();

private:
    std::mutex mutex_;
    std::atomic<std::thread::id> owner_{};
};

// The process-wide log. Entries are numbered and stamped, serialised across
// threads and handed whole to the policy.
class Logger {
public:
    explicit Logger(std::unique_ptr<LoggerPolicy> policy);

    // The installed Logger, or null before start-up installs one.
    static Logger* instance();
    static bool exists() { return instance() != nullptr; }
    // Installs logger as the process-wide instance, deleting the previous one.
    static void install(std::unique_ptr<Logger> logger);

    // After an entry of level L the policy is flushed when L <= flush level.
    void setFlushLevel(int level) { flushLevel_ = level; }
    int flushLevel() const { return flushLevel_; }

    // Writes one entry whose pieces are narrow texts, Strings (in the ANSI
    // code page) or numbers, in order.
    template <class... Pieces>
    void log(int level, const Pieces&... pieces);

    void logException(const String& message);
    void flush();

private:
    class Entry;

    void beginEntry(int level);
    void endEntry(int level);

    static void writePiece(std::ostream& out, const String& text);
    static void writePiece(std::ostream& out, const char* text) { out << (text ? text : ""); }
    static void writePiece(std::ostream& out, std::string_view text) { out << text; }
    static void writePiece(std::ostream& out, const std::string& text) { out << text; }
    template <class Number>
    requires std::is_arithmetic_v<Number>
    static void writePiece(std::ostream& out, Number value) { out << value; }

    std::stringstream buffer_;
    ErrorCheckingMutex mutex_;
    std::string timeText_;
    std::unique_ptr<LoggerPolicy> policy_;
    std::uint32_t entryNumber_ = 0;
    int flushLevel_ = Error;
};

// Holds the mutex for one entry; an entry abandoned by an exception is discarded.
class Logger::Entry {
public:
    Entry(Logger& logger, int level);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    std::ostream& stream() { return logger_.buffer_; }
    void finish();

private:
    Logger& logger_;
    std::unique_lock<ErrorCheckingMutex> lock_;
    int level_;
    bool finished_ = false;
};

template <class... Pieces>
void Logger::log(int level, const Pieces&... pieces) {
    if (!policy_) {
        return;
    }
    Entry entry(*this, level);
    (writePiece(entry.stream(), pieces), ...);
    entry.finish();
}

// Writes through the process-wide Logger when there is one.
template <class... Pieces>
void log(int level, const Pieces&... pieces) {
    if (Logger* logger = Logger::instance()) {
        logger->log(level, pieces...);
    }
}

// The entry head's time text: ctime's form, day zero-padded, English names.
std::string ctimeText(std::time_t time);

// The name of a run's log file: the UTC start time "yyyyMMddThhmmss", a
// dash, a number and ".log".
std::string runLogFileName(std::time_t startUtc, unsigned number);

// Starts the log of this run in folder (created when missing): a new file
// named by runLogFileName, installed as the process-wide Logger with flush
// level Error, writing at most byteLimit bytes. Returns the file's path.
std::filesystem::path startRunLog(const std::filesystem::path& folder,
                                  std::uint64_t byteLimit = FileLoggerPolicy::defaultByteLimit);

}  // namespace vorn::logging
