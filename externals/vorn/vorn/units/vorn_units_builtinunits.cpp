#include "vorn/units/vorn_units_builtinunits.h"

#include <array>
#include <vector>

#include "vorn/base/vorn_tr.h"

namespace vorn::units {

namespace {

// One unit of the table; a row that names a quantity starts that quantity.
// Unit identifiers and quantity ids are stored in setups and scripts: they
// must never change. Value in the unit = m * value in the root unit + c.
struct BuiltinRow {
    const char16_t* quantity;
    const char16_t* quantityName;
    const char16_t* name;
    const char16_t* displayUnit;  // null: the name
    const char16_t* longName;
    double m;
    double c = 0.0;
    std::array<const char16_t*, 2> aliases{};
};

// clang-format off
const BuiltinRow builtinTable[] = {
    {u"unitless", u"-", u"", nullptr, u"Unitless", 1},
    {u"acceleration", u"Acceleration / Gravity", u"m/s/s", u"m/s²", u"Metres / Second Squared", 1},
    {nullptr, nullptr, u"G", nullptr, u"G Force", 0.101971621},
    {nullptr, nullptr, u"mG", nullptr, u"Milli G Force", 101.971621},
    {nullptr, nullptr, u"uG", u"µG", u"Micro G Force", 101971.621},
    {nullptr, nullptr, u"mm/s/s", u"mm/s²", u"Millimetres / Second Squared", 1000},
    {nullptr, nullptr, u"ft/s/s", u"ft/s²", u"Feet / Second Squared", 3.2808399},
    {nullptr, nullptr, u"in/s/s", u"in/s²", u"Inches / Second Squared", 39.3700787},
    {u"afr", u"Air Fuel Ratio", u"LA", u"λ", u"Lambda", 1},
    {nullptr, nullptr, u"AFR", u"AFR (λ)", u"AFR (Lambda)", 1},
    {nullptr, nullptr, u"AFR Ethanol", nullptr, u"AFR Ethanol", 9},
    {nullptr, nullptr, u"AFR Methanol", nullptr, u"AFR Methanol", 6.4},
    {nullptr, nullptr, u"AFR Gasoline", nullptr, u"AFR Gasoline", 14.7},
    {nullptr, nullptr, u"AFR Diesel", nullptr, u"AFR Diesel", 14.5},
    {nullptr, nullptr, u"AFR Propane", nullptr, u"AFR Propane", 15.5},
    {nullptr, nullptr, u"AFR H2", nullptr, u"AFR Hydrogen", 34},
    {nullptr, nullptr, u"AFR GNG", nullptr, u"AFR CNG", 17.2},
    {u"far", u"Fuel Air Ratio", u"phi", u"ϕ", u"Phi", 1},
    {nullptr, nullptr, u"FAR Ethanol", nullptr, u"FAR Ethanol", 1.0 / 9},
    {nullptr, nullptr, u"FAR Methanol", nullptr, u"FAR Methanol", 1.0 / 6.4},
    {nullptr, nullptr, u"FAR Gasoline", nullptr, u"FAR Gasoline", 1.0 / 14.7},
    {nullptr, nullptr, u"FAR Diesel", nullptr, u"FAR Diesel", 1.0 / 14.5},
    {nullptr, nullptr, u"FAR Propane", nullptr, u"FAR Propane", 1.0 / 15.5},
    {nullptr, nullptr, u"FAR H2", nullptr, u"FAR Hydrogen", 1.0 / 34},
    {nullptr, nullptr, u"FAR GNG", nullptr, u"FAR CNG", 1.0 / 17.2},
    {u"angle", u"Angle", u"rad", nullptr, u"Radian", 1},
    {nullptr, nullptr, u"deg", u"°", u"Degree", 57.2957795},
    {nullptr, nullptr, u"rev", nullptr, u"Revolution", 0.159154943},
    {u"angular_accel", u"Angular Acceleration", u"rad/s/s", u"rad/s²", u"Radians / Second Squared", 1},
    {nullptr, nullptr, u"deg/s/s", u"deg/s²", u"Degrees / Second Squared", 57.2957795},
    {nullptr, nullptr, u"rev/s/s", u"rev/s²", u"Revolutions / Second Squared", 0.15915494309},
    {nullptr, nullptr, u"rpm/s", nullptr, u"RPM / Second", 9.54929658551},
    {u"angular_speed", u"Angular Speed", u"rad/s", u"ω", u"Radians / Second", 1},
    {nullptr, nullptr, u"deg/s", u"°/s", u"Degrees / Second", 57.2957795},
    {nullptr, nullptr, u"rps", nullptr, u"Revolutions / Second", 0.159154943},
    {nullptr, nullptr, u"rpm", nullptr, u"Revolutions / Minute", 9.54929659, 0, {u"RPM"}},
    {nullptr, nullptr, u"rph", nullptr, u"Revolutions / Hour", 572.957795},
    {nullptr, nullptr, u"Hz", nullptr, u"Hertz", 0.159154943},
    {u"area", u"Area", u"m2", u"m²", u"Square Metres", 1},
    {nullptr, nullptr, u"km2", u"km²", u"Square Kilometres", 1e-06},
    {nullptr, nullptr, u"mm2", u"mm²", u"Square Millimetres", 1000000},
    {nullptr, nullptr, u"ft2", u"ft²", u"Square Feet", 10.7639104},
    {u"current", u"Current", u"A", nullptr, u"Amp", 1},
    {nullptr, nullptr, u"kA", nullptr, u"Kiloamp", 0.001},
    {nullptr, nullptr, u"MA", nullptr, u"Megaamp", 1e-06},
    {nullptr, nullptr, u"mA", nullptr, u"Milliamp", 1000},
    {nullptr, nullptr, u"uA", u"µA", u"Microamp", 1000000},
    {u"data_size", u"Data Size", u"B", nullptr, u"Byte", 1},
    {nullptr, nullptr, u"kB", nullptr, u"Kilobyte", 0.001},
    {nullptr, nullptr, u"MB", nullptr, u"Megabyte", 1e-06},
    {nullptr, nullptr, u"GB", nullptr, u"Gigabyte", 1e-09},
    {nullptr, nullptr, u"TB", nullptr, u"Terabyte", 1e-12},
    {nullptr, nullptr, u"KiB", nullptr, u"Kibibyte", 0.0009765625},
    {nullptr, nullptr, u"MiB", nullptr, u"Mebibyte", 9.53674316406251e-07},
    {nullptr, nullptr, u"GiB", nullptr, u"Gibibyte", 9.313225746154785e-10},
    {nullptr, nullptr, u"TiB", nullptr, u"Tebibyte", 9.094947017729282e-13},
    {u"distance", u"Distance", u"m", nullptr, u"Metre", 1},
    {nullptr, nullptr, u"km", nullptr, u"Kilometre", 0.001},
    {nullptr, nullptr, u"cm", nullptr, u"Centimetre", 100},
    {nullptr, nullptr, u"mm", nullptr, u"Millimetre", 1000},
    {nullptr, nullptr, u"mi", nullptr, u"Mile", 0.000621371192},
    {nullptr, nullptr, u"yd", nullptr, u"Yard", 1.0936133},
    {nullptr, nullptr, u"ft", nullptr, u"Foot", 3.2808399},
    {nullptr, nullptr, u"in", nullptr, u"Inch", 39.3700787},
    {nullptr, nullptr, u"ly", nullptr, u"Light Year", 1.05702341e-16},
    {u"energy", u"Energy", u"J", nullptr, u"Joule", 1},
    {nullptr, nullptr, u"kJ", nullptr, u"Kilojoule", 0.001},
    {nullptr, nullptr, u"MJ", nullptr, u"Megajoule", 1e-06},
    {nullptr, nullptr, u"cal", nullptr, u"Calorie", 0.239005736},
    {nullptr, nullptr, u"kcal", nullptr, u"Kilocalorie", 0.000239005736},
    {nullptr, nullptr, u"W.s", nullptr, u"Watt Second", 1},
    {nullptr, nullptr, u"W.h", nullptr, u"Watt Hour", 0.000277777778},
    {nullptr, nullptr, u"kW.h", nullptr, u"Kilowatt Hour", 2.77777778e-07},
    {u"force", u"Force", u"N", nullptr, u"Newton", 1},
    {nullptr, nullptr, u"lbf", nullptr, u"Pounds Force", 0.224808943},
    {u"frequency", u"Frequency", u"Hz", nullptr, u"Hertz", 1},
    {nullptr, nullptr, u"kHz", nullptr, u"Kilohertz", 0.001},
    {nullptr, nullptr, u"MHz", nullptr, u"Megahertz", 1e-06},
    {nullptr, nullptr, u"GHz", nullptr, u"Gigahertz", 1e-09},
    {nullptr, nullptr, u"THz", nullptr, u"Terahertz", 1e-12},
    {u"fraction", u"Fraction / Percent", u"frac", nullptr, u"Fraction", 1},
    {nullptr, nullptr, u"%", nullptr, u"Percent", 100},
    {u"fuel_economy", u"Fuel Economy", u"km/L", nullptr, u"Kilometres / Litre", 1},
    {nullptr, nullptr, u"mpg UK", nullptr, u"Miles / UK Gallon", 2.82481053},
    {nullptr, nullptr, u"mpg US", nullptr, u"Miles / US Gallon", 2.35214583},
    {u"fuel_consumption", u"Fuel Consumption", u"L/km", nullptr, u"Litres / Kilometre", 1},
    {nullptr, nullptr, u"L/100km", nullptr, u"Litres / 100 Kilometres", 100},
    {nullptr, nullptr, u"UKgal/mile", nullptr, u"UK Gallons / Mile", 0.354006044, 0, {u"UK g/mile"}},
    {nullptr, nullptr, u"USgal/mile", nullptr, u"US Gallons / Mile", 0.425143707, 0, {u"US g/mile"}},
    {u"heart_rate", u"Heart Rate", u"Beats/s", nullptr, u"Beats / Second", 1},
    {nullptr, nullptr, u"bpm", nullptr, u"Beats / Minute", 60},
    {nullptr, nullptr, u"Beats/h", nullptr, u"Beats / Hour", 3600},
    {nullptr, nullptr, u"Hz", nullptr, u"Hertz", 1},
    {u"rel_humidity", u"Humidity (Relative)", u"%", nullptr, u"Percent", 1},
    {u"mass", u"Mass", u"g", nullptr, u"Gram", 1},
    {nullptr, nullptr, u"kg", nullptr, u"Kilogram", 0.001},
    {nullptr, nullptr, u"t", nullptr, u"Metric Tonne", 1e-06},
    {nullptr, nullptr, u"mg", nullptr, u"Milligram", 1000},
    {nullptr, nullptr, u"ug", u"µg", u"Microgram", 1000000},
    {nullptr, nullptr, u"oz", nullptr, u"Ounce", 0.0352739619},
    {nullptr, nullptr, u"lb", nullptr, u"Pound", 0.00220462262},
    {u"mass_flow", u"Mass Flow", u"g/s", nullptr, u"Grams / Second", 1},
    {nullptr, nullptr, u"g/min", nullptr, u"Grams / Minute", 60},
    {nullptr, nullptr, u"g/h", nullptr, u"Grams / Hour", 3600},
    {nullptr, nullptr, u"kg/s", nullptr, u"Kilograms / Second", 0.001},
    {nullptr, nullptr, u"kg/min", nullptr, u"Kilograms / Minute", 0.06},
    {nullptr, nullptr, u"kg/h", nullptr, u"Kilograms / Hour", 3.6},
    {nullptr, nullptr, u"lb/s", nullptr, u"Pounds / Second", 0.00220462262},
    {nullptr, nullptr, u"lb/min", nullptr, u"Pounds / Minute", 0.132277357},
    {nullptr, nullptr, u"lb/h", nullptr, u"Pounds / Hour", 7.93664144},
    {nullptr, nullptr, u"oz/s", nullptr, u"Ounce / Second", 0.03527396192},
    {nullptr, nullptr, u"oz/min", nullptr, u"Ounce / Minute", 2.11643772},
    {nullptr, nullptr, u"oz/h", nullptr, u"Ounce / Hour", 126.986263},
    {u"power", u"Power", u"W", nullptr, u"Watt", 1},
    {nullptr, nullptr, u"mW", nullptr, u"Milliwatt", 1000},
    {nullptr, nullptr, u"kW", nullptr, u"Kilowatt", 0.001},
    {nullptr, nullptr, u"MW", nullptr, u"Megawatt", 1e-06},
    {nullptr, nullptr, u"GW", nullptr, u"Gigawatt", 1e-09},
    {nullptr, nullptr, u"hp", nullptr, u"Horsepower", 0.00134102209},
    {nullptr, nullptr, u"J/s", nullptr, u"Joules / Second", 1},
    {nullptr, nullptr, u"cal/s", nullptr, u"Calories / Second", 0.239005736},
    {nullptr, nullptr, u"cal/min", nullptr, u"Calories / Minute", 14.340344},
    {nullptr, nullptr, u"cal/hour", nullptr, u"Calories / Hour", 860.42065},
    {nullptr, nullptr, u"kcal/s", nullptr, u"Kilocalories / Second", 0.000239005736},
    {nullptr, nullptr, u"kcal/min", nullptr, u"Kilocalories / Minute", 0.014340344},
    {nullptr, nullptr, u"kcal/hour", nullptr, u"Kilocalories / Hour", 0.86042065},
    {u"pressure", u"Pressure", u"Pa", nullptr, u"Pascal", 1},
    {nullptr, nullptr, u"kPa", nullptr, u"Kilopascal", 0.001, 0, {u"kpa"}},
    {nullptr, nullptr, u"MPa", nullptr, u"Megapascal", 1e-06},
    {nullptr, nullptr, u"bar", nullptr, u"Bar", 1e-05},
    {nullptr, nullptr, u"mbar", nullptr, u"Millibar", 0.01},
    {nullptr, nullptr, u"at", nullptr, u"Atmosphere (Technical)", 1.0197e-05},
    {nullptr, nullptr, u"atm", nullptr, u"Atmosphere (Standard)", 9.8692e-06},
    {nullptr, nullptr, u"torr", nullptr, u"Torr", 0.00750061683},
    {nullptr, nullptr, u"mtorr", nullptr, u"Millitorr", 7.50061683},
    {nullptr, nullptr, u"psi", nullptr, u"Pounds / Square Inch", 0.000145037738},
    {nullptr, nullptr, u"mmHg", nullptr, u"Millimetres of Mercury", 0.00750061683},
    {nullptr, nullptr, u"inHg", nullptr, u"Inches of Mercury", 0.000295333727},
    {nullptr, nullptr, u"inH2O", nullptr, u"Inches of Water", 0.00402},
    {nullptr, nullptr, u"mmH2O", nullptr, u"Millimetres of Water", 0.101974},
    {nullptr, nullptr, u"cmH2O", nullptr, u"Centimetres of Water", 0.0101974},
    {nullptr, nullptr, u"mH2O", nullptr, u"Metres of Water", 0.000101974},
    {nullptr, nullptr, u"kg/cm2", u"kg/cm²", u"Kilograms per Square Centimetre", 1.0197e-05},
    {u"pressure_gauge", u"Pressure (Gauge)", u"Pa(g)", nullptr, u"Pascal (gauge)", 1},
    {nullptr, nullptr, u"kPa(g)", nullptr, u"Kilopascal (gauge)", 0.001},
    {nullptr, nullptr, u"bar(g)", nullptr, u"Bar (gauge)", 1e-05},
    {nullptr, nullptr, u"mbar(g)", nullptr, u"Millibar (gauge)", 0.01},
    {nullptr, nullptr, u"at(g)", nullptr, u"Atmosphere (Technical) (gauge)", 1.0197e-05},
    {nullptr, nullptr, u"atm(g)", nullptr, u"Atmosphere (gauge)", 9.8692e-06},
    {nullptr, nullptr, u"torr(g)", nullptr, u"Torr (gauge)", 0.0075006},
    {nullptr, nullptr, u"mtorr(g)", nullptr, u"Millitorr (gauge)", 7.50061683},
    {nullptr, nullptr, u"psi(g)", nullptr, u"Pounds / Square Inch (gauge)", 0.000145037738},
    {nullptr, nullptr, u"mmHg(g)", nullptr, u"Millimetres of Mercury (gauge)", 0.00750061683},
    {nullptr, nullptr, u"inHg(g)", nullptr, u"Inches of Mercury (gauge)", 0.000295333727},
    {nullptr, nullptr, u"inH2O(g)", nullptr, u"Inches of Water (gauge)", 0.00402},
    {nullptr, nullptr, u"mmH2O(g)", nullptr, u"Millimetres of Water (gauge)", 0.101974},
    {nullptr, nullptr, u"cmH2O(g)", nullptr, u"Centimetres of Water (gauge)", 0.0101974},
    {nullptr, nullptr, u"mH2O(g)", nullptr, u"Metres of Water (gauge)", 0.000101974},
    {nullptr, nullptr, u"kg/cm2(g)", u"kg/cm²(g)", u"Kilograms per Square Centimetre (gauge)", 1.0197e-05},
    {u"resistance", u"Resistance", u"ohm", u"Ω", u"Ohm", 1},
    {nullptr, nullptr, u"kohm", u"kΩ", u"Kiloohm", 0.001},
    {nullptr, nullptr, u"Mohm", u"MΩ", u"Megaohm", 1e-06},
    {u"respiratory_rate", u"Respiratory Rate", u"Breaths/s", nullptr, u"Breaths / Second", 1},
    {nullptr, nullptr, u"Breaths/min", nullptr, u"Breaths / Minute", 60},
    {nullptr, nullptr, u"Breaths/h", nullptr, u"Breaths / Hour", 3600},
    {nullptr, nullptr, u"Hz", nullptr, u"Hertz", 1},
    {u"speed", u"Speed", u"m/s", nullptr, u"Metres / Second", 1},
    {nullptr, nullptr, u"km/h", nullptr, u"Kilometres / Hour", 3.6, 0, {u"KPH", u"kph"}},
    {nullptr, nullptr, u"km/s", nullptr, u"Kilometres / Second", 0.001, 0, {u"kps"}},
    {nullptr, nullptr, u"mph", nullptr, u"Miles / Hour", 2.23693629, 0, {u"MPH"}},
    {nullptr, nullptr, u"mi/s", nullptr, u"Miles / Second", 0.000621371192},
    {nullptr, nullptr, u"kt", nullptr, u"Knots", 1.94384449, 0, {u"knots"}},
    {nullptr, nullptr, u"ft/s", nullptr, u"Feet / Second", 3.2808399},
    {u"temperature", u"Temperature", u"C", u"°C", u"Celsius", 1},
    {nullptr, nullptr, u"F", u"°F", u"Fahrenheit", 1.8, 32},
    {nullptr, nullptr, u"K", nullptr, u"Kelvin", 1, 273.15},
    {u"temperature_diff", u"Temperature Difference", u"dC", u"Δ°C", u"Celsius", 1},
    {nullptr, nullptr, u"dF", u"Δ°F", u"Fahrenheit", 1.8},
    {nullptr, nullptr, u"dK", u"ΔK", u"Kelvin", 1},
    {u"throughput", u"Throughput", u"Packets/s", nullptr, u"Packets / Second", 1},
    {u"time", u"Time", u"s", nullptr, u"Second", 1},
    {nullptr, nullptr, u"ms", nullptr, u"Millisecond", 1000},
    {nullptr, nullptr, u"us", u"µs", u"Microsecond", 1000000},
    {nullptr, nullptr, u"min", nullptr, u"Minute", 0.016666666667},
    {nullptr, nullptr, u"h", nullptr, u"Hour", 0.000277777778},
    {nullptr, nullptr, u"day", nullptr, u"Day", 1.15740741e-05},
    {u"torque", u"Torque", u"N.m", nullptr, u"Newton Metre", 1},
    {nullptr, nullptr, u"N.cm", nullptr, u"Newton Centimetre", 100},
    {nullptr, nullptr, u"ft.lb", nullptr, u"Foot Pound", 0.7375621},
    {nullptr, nullptr, u"dyn.cm", nullptr, u"Dyne Centimetre", 10000000},
    {u"voltage", u"Voltage", u"V", nullptr, u"Volt", 1},
    {nullptr, nullptr, u"mV", nullptr, u"Millivolt", 1000},
    {nullptr, nullptr, u"uV", u"µV", u"Microvolt", 1000000},
    {nullptr, nullptr, u"kV", nullptr, u"Kilovolt", 0.001, 0, {u"KV"}},
    {nullptr, nullptr, u"MV", nullptr, u"Megavolt", 1e-06},
    {u"volume", u"Volume", u"m3", u"m³", u"Cubic Metre", 1},
    {nullptr, nullptr, u"cc", nullptr, u"Cubic Centimetre", 1000000},
    {nullptr, nullptr, u"L", nullptr, u"Litre", 1000},
    {nullptr, nullptr, u"ml", nullptr, u"Millilitre", 1000000},
    {nullptr, nullptr, u"ul", u"µl", u"Microlitre", 1000000000},
    {nullptr, nullptr, u"cft", u"ft³", u"Cubic Foot", 35.31466672},
    {nullptr, nullptr, u"cin", u"in³", u"Cubic Inch", 61023.74409},
    {nullptr, nullptr, u"UKgal", nullptr, u"UK Gallon", 219.969157},
    {nullptr, nullptr, u"USgal", nullptr, u"US Gallon", 264.172052},
    {u"volume_flow", u"Volume Flow", u"m3/s", u"m³/s", u"Cubic Metre / Second", 1},
    {nullptr, nullptr, u"cm3/s", u"cm³/s", u"Cubic Centimetre / Second", 1000000},
    {nullptr, nullptr, u"L/s", nullptr, u"Litre / Second", 1000},
    {nullptr, nullptr, u"ml/s", nullptr, u"Millilitre / Second", 1000000},
    {nullptr, nullptr, u"m3/min", u"m³/min", u"Cubic Metre / Minute", 60},
    {nullptr, nullptr, u"cm3/min", u"cm³/min", u"Cubic Centimetre / Minute", 60000000},
    {nullptr, nullptr, u"L/min", nullptr, u"Litre / Minute", 60000},
    {nullptr, nullptr, u"ml/min", nullptr, u"Millilitre / Minute", 60000000},
    {nullptr, nullptr, u"m3/h", u"m³/h", u"Cubic Metre / Hour", 3600},
    {nullptr, nullptr, u"L/h", nullptr, u"Litre / Hour", 3600000},
    {nullptr, nullptr, u"ml/h", nullptr, u"Millilitre / Hour", 3600000000},
    {nullptr, nullptr, u"UKgal/h", nullptr, u"UK Gallon / Hour", 791888.9652},
    {nullptr, nullptr, u"USgal/h", nullptr, u"US Gallon / Hour", 951019.3872},
    {nullptr, nullptr, u"UKgal/min", nullptr, u"UK Gallon / Minute", 13198.14942},
    {nullptr, nullptr, u"USgal/min", nullptr, u"US Gallon / Minute", 15850.323120000001},
    {nullptr, nullptr, u"UKgal/s", nullptr, u"UK Gallon / Second", 219.969157},
    {nullptr, nullptr, u"USgal/s", nullptr, u"US Gallon / Second", 264.172052},
};
// clang-format on

std::vector<String> aliasesOf(const BuiltinRow& row) {
    std::vector<String> aliases;
    for (const char16_t* alias : row.aliases) {
        if (alias != nullptr) {
            aliases.emplace_back(alias);
        }
    }
    return aliases;
}

Unit unitOf(const BuiltinRow& row) {
    const String longName = tr(row.longName);
    const Unit unit = row.displayUnit != nullptr ? Unit(longName, row.displayUnit, row.name, row.m, row.c)
                                                 : Unit(longName, row.name, row.m, row.c);
    return Unit(unit, aliasesOf(row));
}

}  // namespace

void fillBuiltinUnits(UnitsModel& model) {
    model.clear();
    UnitQuantity* quantity = nullptr;
    for (const BuiltinRow& row : builtinTable) {
        if (row.quantity != nullptr) {
            quantity = model.addQuantity(row.quantity, tr(row.quantityName));
        }
        quantity->addUnit(unitOf(row));
    }
}

const UnitsModel& builtinUnits() {
    // A throwing initialiser leaves the static uninitialised, so the next
    // call builds again.
    static const UnitsModel model = [] {
        UnitsModel built;
        fillBuiltinUnits(built);
        return built;
    }();
    return model;
}

}  // namespace vorn::units
