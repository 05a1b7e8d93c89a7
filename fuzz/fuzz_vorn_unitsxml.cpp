// The units document reader over arbitrary text: it either appends a whole
// document or throws and leaves the list exactly as it was. What it takes
// in must write back out and read again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vorn/base/vorn_exception.h"
#include "vorn/units/vorn_units_unit.h"
#include "vorn/units/vorn_units_unitsmodel.h"
#include "vorn/units/vorn_units_unitsxml.h"

namespace {

vorn::String xmlOf(const vorn::units::UnitsModel& model) {
    vorn::String text;
    vorn::units::UnitsModel::toXml(model, text);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vorn::String text = vorn::String::fromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    vorn::units::UnitsModel model;
    model.addQuantity("held", "Held")->addUnit(vorn::units::Unit("Held", "h", 1, 0));
    const vorn::String before = xmlOf(model);
    const auto ignore = [](const vorn::String&) {};
    try {
        vorn::units::UnitsModel::fromXml(model, text, 1, ignore);
    } catch (const vorn::Exception&) {
        if (xmlOf(model) != before) {
            std::abort();
        }
        return 0;
    }
    const vorn::String written = xmlOf(model);
    vorn::units::UnitsModel again;
    vorn::units::UnitsModel::fromXml(again, written, 1, ignore);
    if (xmlOf(again) != written) {
        std::abort();
    }
    return 0;
}
