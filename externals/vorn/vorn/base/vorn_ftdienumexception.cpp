#include "vorn/base/vorn_ftdienumexception.h"

#include "vorn/base/vorn_tr.h"

namespace vorn {

FtdiEnumException::FtdiEnumException() : Exception(tr("Failed to enumerate ftdi devices")) {}

}  // namespace vorn
