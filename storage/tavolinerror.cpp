#include "storage/tavolinerror.h"

#include "vorn/base/vorn_tr.h"

namespace tavolin5 {

namespace {

vorn::String lastErrorText(TV5_SESSION session) {
    const char* text = TV5_lastErrorString(session);
    return vorn::String::fromUtf8(text ? text : "");
}

}  // namespace

TavolinError::TavolinError(TV5_SESSION session)
    : vorn::Exception(vorn::tr("Tavolin Error: ") + lastErrorText(session)), code_(TV5_lastError(session)) {}

TavolinError::TavolinError(TV5_SESSION session, const char* prefix)
    : vorn::Exception(vorn::String(prefix) + vorn::String(": ") + lastErrorText(session)),
      code_(TV5_lastError(session)) {}

TavolinError::TavolinError(const vorn::String& message, int32_t code) : vorn::Exception(message), code_(code) {}

}  // namespace tavolin5
