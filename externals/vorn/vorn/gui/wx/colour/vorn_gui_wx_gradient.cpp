#include "vorn/gui/wx/colour/vorn_gui_wx_gradient.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "vorn/gui/wx/colour/vorn_gui_wx_colourblend.h"

namespace vorn::gui::wx {

namespace {

// a / ((a - 1) * bias + a): the bias bends the blend towards the next stop
// (-1, midpoint 0.5, leaves it straight). A midpoint at an end (an infinite
// or zero bias) gives no number at one end of the span; the straight blend
// stands in there, which is the limit.
double shaped(double a, double bias) {
    const double bent = a / ((a - 1) * bias + a);
    return std::isfinite(bent) ? std::clamp(bent, 0.0, 1.0) : a;
}

}  // namespace

Gradient::Stop Gradient::Stop::at(const SmartColour& colour, double midpoint) {
    return {colour, midpoint, 1 - 1 / midpoint};
}

Gradient::Data::Data(const Data& other) : RCObjectBase(other), stops(other.stops), fallback(other.fallback) {
    std::map<const Stop*, Stop*> copies;
    auto copy = stops.begin();
    for (const Stop& original : other.stops) {
        copies[&original] = &*copy++;
    }
    entries.reserve(other.entries.size());
    for (const Entry& entry : other.entries) {
        entries.push_back({copies.at(entry.stop), entry.position});
    }
}

void Gradient::Data::appendStop(const Stop& stop, double position) {
    Stop& record = stops.emplace_back(stop);
    entries.push_back({&record, std::clamp(position, 0.0, 1.0)});
}

void Gradient::Data::sortEntries() {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.position < b.position; });
}

Gradient::Gradient() {
    reset();
}

Gradient::Gradient(const Gradient& other)
    : data_(other.data_->shareable ? other.data_.get() : new Data(*other.data_)) {}

Gradient& Gradient::operator=(const Gradient& other) {
    if (data_ != other.data_) {
        data_ = other.data_->shareable ? other.data_.get() : new Data(*other.data_);
    }
    return *this;
}

Gradient::Data& Gradient::detach() {
    if (data_->refCount() > 1) {
        data_ = new Data(*data_);
    }
    return *data_;
}

void Gradient::reset() {
    data_ = new Data();
    data_->appendStop(Stop(), 0);
    data_->appendStop(Stop(), 1);
}

void Gradient::setColours(const SmartColour& first, const SmartColour& second, double midpoint) {
    reset();
    Stop& from = *data_->entries.front().stop;
    from = Stop::at(first, midpoint);
    data_->entries.back().stop->colour = second;
}

int Gradient::addStop(const Stop& stop, double position) {
    if (std::isnan(position)) {
        throw std::invalid_argument("a gradient stop needs a position");
    }
    Data& data = detach();
    data.appendStop(stop, position);
    const Stop* added = &data.stops.back();
    data.sortEntries();
    const auto found = std::find_if(data.entries.begin(), data.entries.end(),
                                    [added](const Data::Entry& entry) { return entry.stop == added; });
    return static_cast<int>(found - data.entries.begin());
}

Gradient::Stop& Gradient::stopColour(int index) {
    Data& data = detach();
    Stop& stop = *data.entries.at(static_cast<std::size_t>(index)).stop;
    data.shareable = false;
    return stop;
}

int Gradient::stopCount() const {
    return static_cast<int>(data_->entries.size());
}

const Gradient::Stop& Gradient::stop(int index) const {
    return *data_->entries.at(static_cast<std::size_t>(index)).stop;
}

double Gradient::position(int index) const {
    return data_->entries.at(static_cast<std::size_t>(index)).position;
}

const SmartColour& Gradient::fallback() const {
    return data_->fallback;
}

Colour Gradient::colourAt(double t) const {
    const auto& entries = data_->entries;
    if (std::isnan(t) || entries.empty()) {
        return data_->fallback.colour();
    }
    const auto upper = std::lower_bound(entries.begin(), entries.end(), t,
                                        [](const Data::Entry& entry, double at) { return entry.position < at; });
    if (upper == entries.begin()) {
        return upper->stop->colour.colour();
    }
    if (upper == entries.end()) {
        return entries.back().stop->colour.colour();
    }
    const Data::Entry& lower = *(upper - 1);
    const double span = upper->position - lower.position;
    const double a = span > 0 ? (t - lower.position) / span : 0;
    return blendRgba(lower.stop->colour.colour(), upper->stop->colour.colour(), shaped(a, lower.stop->bias));
}

bool operator==(const Gradient& a, const Gradient& b) {
    if (a.data_ == b.data_) {
        return true;
    }
    const auto& ea = a.data_->entries;
    const auto& eb = b.data_->entries;
    const auto sameEntry = [](const Gradient::Data::Entry& x, const Gradient::Data::Entry& y) {
        return x.position == y.position && x.stop->colour == y.stop->colour && x.stop->midpoint == y.stop->midpoint;
    };
    return a.data_->fallback == b.data_->fallback && std::equal(ea.begin(), ea.end(), eb.begin(), eb.end(), sameEntry);
}

}  // namespace vorn::gui::wx
