#include "vorn/base/vorn_logging_logger.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <iomanip>
#include <random>
#include <system_error>

namespace vorn::logging {
namespace {

std::atomic<Logger*> installedLogger{nullptr};

// Taken when the library is loaded, which is as early as the process start
// matters for the elapsed-time column.
const auto processStart = std::chrono::steady_clock::now();

long long millisecondsSinceStart() {
    const auto elapsed = std::chrono::steady_clock::now() - processStart;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

constexpr std::array<const char*, 5> levelWords = {"", "Error", "Warning", "Info", "Debug"};

const char* levelWord(int level) {
    return (level >= 1 && level <= 4) ? levelWords[static_cast<std::size_t>(level)] : "";
}

}  // namespace

// --- FileLoggerPolicy ------------------------------------------------------------

FileLoggerPolicy::FileLoggerPolicy(const std::filesystem::path& path, std::uint64_t byteLimit)
    : file_(path, std::ios::out | std::ios::trunc | std::ios::binary), byteLimit_(byteLimit) {
    if (!file_.is_open()) {
        throw std::runtime_error("Failed to open log file stream");
    }
}

void FileLoggerPolicy::write(const std::string& entry) {
    if (bytesWritten_ >= byteLimit_) {
        return;
    }
    bytesWritten_ += entry.size() + 2;
    file_ << entry << "\r\n";
}

void FileLoggerPolicy::flush() {
    file_.flush();
}

// --- ErrorCheckingMutex ------------------------------------------------------------

void ErrorCheckingMutex::lock() {
    if (owner_.load(std::memory_order_acquire) == std::this_thread::get_id()) {
        throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
    }
    mutex_.lock();
    owner_.store(std::this_thread::get_id(), std::memory_order_release);
}

void ErrorCheckingMutex::unlock() {
    owner_.store(std::thread::id(), std::memory_order_release);
    mutex_.unlock();
}

// --- Logger ------------------------------------------------------------------------

Logger::Logger(std::unique_ptr<LoggerPolicy> policy) : policy_(std::move(policy)) {
    buffer_.imbue(std::locale::classic());
}

Logger* Logger::instance() {
    return installedLogger.load(std::memory_order_acquire);
}

void Logger::install(std::unique_ptr<Logger> logger) {
    delete installedLogger.exchange(logger.release(), std::memory_order_acq_rel);
}

void Logger::logException(const String& message) {
    log(Error, "vorn::Exception: ", message);
}

void Logger::flush() {
    if (!policy_) {
        return;
    }
    std::lock_guard lock(mutex_);
    policy_->flush();
}

void Logger::beginEntry(int level) {
    buffer_ << std::setfill('0') << std::setw(7) << entryNumber_++;
    timeText_ = ctimeText(std::time(nullptr));
    buffer_ << " < " << timeText_ << " - " << std::setfill('0') << std::setw(7) << millisecondsSinceStart() << " > ~ <"
            << levelWord(level) << "> :";
}

void Logger::endEntry(int level) {
    const std::string entry = buffer_.str();
    buffer_.str(std::string());
    policy_->write(entry);
    if (flushLevel_ >= level) {
        policy_->flush();
    }
}

void Logger::writePiece(std::ostream& out, const String& text) {
    out << toAnsi(text);
}

Logger::Entry::Entry(Logger& logger, int level) : logger_(logger), lock_(logger.mutex_), level_(level) {
    logger_.beginEntry(level_);
}

Logger::Entry::~Entry() {
    if (!finished_) {
        logger_.buffer_.str(std::string());
        logger_.buffer_.clear();
    }
}

void Logger::Entry::finish() {
    finished_ = true;
    logger_.endEntry(level_);
}

// --- run log -------------------------------------------------------------------------

std::string ctimeText(std::time_t time) {
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&time, &local);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%s %s %02d %02d:%02d:%02d %d", days[local.tm_wday % 7],
                  months[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_year + 1900);
    return text.data();
}

std::string runLogFileName(std::time_t startUtc, unsigned number) {
    std::tm utc{};
    gmtime_r(&startUtc, &utc);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d%02d%02dT%02d%02d%02d-%u.log", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, number);
    return text.data();
}

std::filesystem::path startRunLog(const std::filesystem::path& folder, std::uint64_t byteLimit) {
    std::filesystem::create_directories(folder);
    const std::time_t start = std::time(nullptr);
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<unsigned> numbers(0, 9999);
    std::filesystem::path path;
    do {
        path = folder / runLogFileName(start, numbers(random));
    } while (std::filesystem::exists(path));

    auto logger = std::make_unique<Logger>(std::make_unique<FileLoggerPolicy>(path, byteLimit));
    logger->setFlushLevel(Error);
    Logger::install(std::move(logger));
    return path;
}

}  // namespace vorn::logging
