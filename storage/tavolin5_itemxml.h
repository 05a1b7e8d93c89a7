#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "vorn/base/vorn_string.h"

#include <iosfwd>

namespace tavolin5 {

// The XML form of a store item: the item's values and whole subtree as UTF-8
// text, elements named after type ids and attributes after value ids. The
// root item is written as the element "tavolin".
void writeItemXml(TV5_ITEM item, std::ostream& bytes);
void writeItemXml(TV5_ITEM item, vorn::String& text);

// Reads the XML form into the item: "tavolin" elements into the item itself,
// every other top-level element as a new child (or a value) of it. Values the
// text names are set, children are appended. Malformed XML throws
// vorn::DomXmlException, anything else the form cannot hold vorn::Exception;
// either way the item is left as it was.
void readItemXml(TV5_ITEM item, std::istream& bytes);
void readItemXml(TV5_ITEM item, const vorn::String& text);

}  // namespace tavolin5
