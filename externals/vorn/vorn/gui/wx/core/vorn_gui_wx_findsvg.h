#pragma once

#include <memory>
#include <string>

#include "vorn/gui/wx/drawing/vorn_svgdocument.h"

namespace vorn::gui::wx {

// The "svg" resource name as a document. A missing resource is logged as a
// Warning, one that does not read as an Error (through the shared miss log);
// both give an empty document.
std::unique_ptr<SvgDocument> FindSvg(const std::string& name);

}  // namespace vorn::gui::wx
