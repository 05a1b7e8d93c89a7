#include "vorn/base/vorn_scopeguards.h"

#include <mutex>

namespace vorn {

std::vector<void*>& loadPointerStack() {
    static std::vector<void*> stack;
    return stack;
}

std::vector<std::shared_ptr<void>>& loadSharedPointerStack() {
    static std::vector<std::shared_ptr<void>> stack;
    return stack;
}

PointerStackScope::~PointerStackScope() {
    if (!loadPointerStack().empty()) {
        loadPointerStack().pop_back();
    }
}

SharedPointerStackScope::~SharedPointerStackScope() {
    if (!loadSharedPointerStack().empty()) {
        loadSharedPointerStack().pop_back();
    }
}

}  // namespace vorn

namespace vorn::gui::wx {

namespace {
std::mutex lastMessageMutex;
String& lastMessage() {
    static String text;
    return text;
}
}  // namespace

int& quietMessageDepth() {
    thread_local int depth = 0;
    return depth;
}

String lastQuietMessage() {
    std::lock_guard lock(lastMessageMutex);
    return lastMessage();
}

void setLastQuietMessage(const String& text) {
    std::lock_guard lock(lastMessageMutex);
    lastMessage() = text;
}

}  // namespace vorn::gui::wx
