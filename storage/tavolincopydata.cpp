#include "storage/tavolincopydata.h"

#include "storage/tavolin5_exception.h"
#include "storage/tavolin5_ids.h"
#include "storage/tavolin5_streamdescriptor.h"
#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_tr.h"

namespace tavolin5 {

namespace {

void reportError(const char* message) {
    vorn::logging::log(vorn::logging::Error, vorn::tr(vorn::String(message)));
}

TV5_ITEM copyDataRoot(TV5_SESSION session) {
    return TV5_getItem(TV5_getRoot(session), tavolin5::TID_COPY_DATA, 0);
}

}  // namespace

TavolinCopyData::TavolinCopyData() {
    TV5_appendItems(TV5_getRoot(handle_), tavolin5::TID_COPY_DATA, 1);
}

void TavolinCopyData::create() {
    Session::create();
    TV5_appendItems(TV5_getRoot(handle_), tavolin5::TID_COPY_DATA, 1);
}

TV5_ITEM TavolinCopyData::root() const {
    return handle_ ? copyDataRoot(handle_) : nullptr;
}

void TavolinCopyData::add(TV5_ITEM item) {
    TV5_ITEM target = root();
    if (!target) {
        reportError("Could not find copy data root");
        return;
    }
    TV5_copyItem(item, target);
}

std::vector<uint8_t> TavolinCopyData::toBytes() {
    const tavolin5::StreamDescriptor measure = tavolin5::StreamDescriptor::memory(nullptr, 0);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(TV5_saveSize(handle_, &measure)));
    if (save(tavolin5::StreamDescriptor::memory(bytes.data(), bytes.size())) != 0) {
        throw tavolin5::Exception(lastErrorString());
    }
    return bytes;
}

bool TavolinCopyData::fromBytes(const void* bytes, std::size_t size) {
    // Read into a session of its own, so bad bytes leave ours as it was.
    tavolin5::Session scratch;
    if (scratch.open(tavolin5::StreamDescriptor::memory(bytes, size)) != 0) {
        reportError("Tavolin could not deserialize data object");
        return false;
    }
    TV5_ITEM copied = copyDataRoot(scratch.handle());
    if (!copied || TV5_isItemDetached(copied)) {
        reportError("Tavolin data does not appear to be valid copy data");
        return false;
    }
    TV5_addRefCount(scratch.handle());
    close();
    handle_ = scratch.handle();
    return true;
}

}  // namespace tavolin5
