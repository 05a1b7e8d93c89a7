#include "storage/tavolin5_session.h"

#include "storage/tavolin5_exception.h"

namespace tavolin5 {
namespace {

TV5_SESSION newSessionReference() {
    TV5_SESSION session = TV5_newSession();
    if (!session) {
        throw Exception("Failed to create session");
    }
    TV5_addRefCount(session);
    return session;
}

}  // namespace

Session::Session() : handle_(newSessionReference()) {}

Session::~Session() {
    if (handle_) {
        TV5_remRefCount(handle_);
    }
}

void Session::close() {
    if (handle_) {
        TV5_remRefCount(handle_);
        handle_ = nullptr;
    }
}

void Session::create() {
    close();
    handle_ = newSessionReference();
}

int32_t Session::open(const StreamDescriptor& source) {
    create();
    return TV5_open(handle_, &source);
}

int32_t Session::save(const StreamDescriptor& target) {
    return TV5_save(handle_, &target);
}

int32_t Session::saveToPath(const vorn::String& path) {
    return save(StreamDescriptor::file(path.str().c_str()));
}

const char* Session::lastErrorString() const {
    return TV5_lastErrorString(handle_);
}

LegacySession::LegacySession() : root_(TV5_getRoot(handle_)) {}

void LegacySession::close() {
    Session::close();
    root_ = nullptr;
}

void LegacySession::create() {
    Session::create();
    root_ = TV5_getRoot(handle_);
}

int32_t LegacySession::open(const StreamDescriptor& source) {
    create();
    const int32_t result = TV5_open(handle_, &source);
    root_ = TV5_getRoot(handle_);
    return result;
}

bool LegacySession::appendChild(TV5_TID tid) {
    if (TV5_appendItems(root_, tid, 1) != 0) {
        return false;
    }
    return moveToLastChild(tid);
}

bool LegacySession::moveToLastChild(TV5_TID tid) {
    const uint32_t count = TV5_getItemCount(root_, tid);
    TV5_ITEM last = count ? TV5_getItem(root_, tid, count - 1) : nullptr;
    if (!last) {
        return false;
    }
    root_ = last;
    return true;
}

}  // namespace tavolin5
