#pragma once

#include "vorn/base/vorn_exception.h"

namespace vorn::units {

// The XML form of a list of quantities, as ECU definition files and the unit
// system carry it: UnitsModel::toXml and fromXml for the text,
// UnitsModel::serialize, UnitQuantity::serializeUnits and Unit::serialize
// for the three levels of element. The three are defined together in
// vorn_units_unitsxml.cpp: the layout and the rules of reading are one
// document's, and the checks of one level need the others.
//
// Reading takes a document as a whole or not at all: the quantities are read
// into a fresh list, checked, and only then appended to the target. Refused
// are malformed XML, a document without "units", a "unit" without "id", a
// number that is not a finite decimal number, a quantity id with ':' (unit
// identifiers could not name it) or one that the document or the target
// already holds, a unit name repeated within a quantity, a relative unit of
// another quantity and relative units that lead in a circle. A relative unit
// that names no unit of the document is kept: it may name a unit of the
// built-in or predefined quantity the document's quantity joins, and the
// unit system checks it when merging.

// A units document that cannot be taken in. Nothing of it was added.
class UnitsXmlException : public Exception {
public:
    using Exception::Exception;
};

}  // namespace vorn::units
