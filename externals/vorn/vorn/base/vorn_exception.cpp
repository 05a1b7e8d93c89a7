#include "vorn/base/vorn_exception.h"

#include "vorn/base/vorn_logging_logger.h"

namespace vorn {

Exception::Exception(const String& message) : Exception(message, Logging::Log) {}

Exception::Exception(const String& message, Logging logging) : std::runtime_error(toAnsi(message)), message_(message) {
    if (logging == Logging::Log) {
        if (logging::Logger* logger = logging::Logger::instance()) {
            logger->logException(message_);
        }
    }
}

void Exception::appendMessage(const String& text) {
    message_ += text;
    if (logging::Logger* logger = logging::Logger::instance()) {
        logger->logException(message_);
    }
}

const char* Exception::what() const noexcept {
    const char* text = std::runtime_error::what();
    return (text && *text) ? text : "Unknown exception";
}

void throwNarrowCastError(const char* signature) {
    throw narrow_cast_error(std::string(signature) + " failed");
}

}  // namespace vorn
