#pragma once

#include <functional>

#include "vorn_archive.h"
#include "vorn_exception.h"
#include "vorn_string.h"
#include "vorn_units_unit.h"
#include "vorn_units_unitquantity.h"
#include "vorn_units_unitsmodel.h"

namespace vorn::units {

// A units document that cannot be taken in. Nothing of it was added.
class UnitsXmlException : public Exception {
public:
    using Exception::Exception;
};

// The XML form of a list of quantities, as ECU definition files and the unit
// system carry it: element "units" of "quantity" elements of "unit"
// elements. It lives beside the model so that the model needs no archive.
//
// Reading takes a document as a whole or not at all: the quantities are read
// into a fresh list, checked, and only then appended to the target. Refused
// are malformed XML, a document without "units", a "unit" without "id", a
// number that is not a finite decimal number, a quantity id with ':' (unit
// identifiers could not name it) or one that the document or the target
// already holds, a unit name repeated within a
// quantity, a relative unit of another quantity and relative units that
// lead in a circle. A relative unit that names no unit of the document is
// kept: it may name a unit of the built-in or predefined quantity the
// document's quantity joins, and the unit system checks it when merging.
class UnitsXml {
public:
    using WarningHandler = std::function<void(const String&)>;

    // The whole list as indented XML text; option is handed to the archive.
    static void toXml(const UnitsModel& model, String& text, int option = 1);
    // Appends the document's quantities after those of model. Warnings (a
    // quantity without id, which is skipped) go to onWarning, or to the
    // process log when none is given.
    static void fromXml(UnitsModel& model, const String& text, int option = 1,
                        const WarningHandler& onWarning = {});

    // By the archive's direction: writes model as element "units", or reads
    // element "units" and appends its quantities as fromXml does.
    static void serialize(UnitsModel& model, Archive& archive);
    // The units of the current "quantity" element: writes them, or reads
    // them (user-sourced) and appends them after the quantity's own.
    static void serializeUnits(UnitQuantity& quantity, Archive& archive);
    // The current "unit" element.
    static void serialize(Unit& unit, Archive& archive);
};

}  // namespace vorn::units
