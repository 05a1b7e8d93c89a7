#include "vorn/gui/wx/colour/vorn_gui_wx_smartgradient.h"

#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_circularreferenceerror.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_gradientgroup.h"

namespace vorn::gui::wx {

void SmartGradientBase::notifyChanged() {
    observers_.forEach([this](IGradientObserver* observer) { observer->gradientChanged(this); });
}

void SmartGradientBase::notifyReplaced(IGradientSource* replacement) {
    observers_.forEach(
        [this, replacement](IGradientObserver* observer) { observer->sourceReplaced(this, replacement); });
}

const Gradient& InvalidGradientSource::gradient() const {
    static const Gradient empty;
    return empty;
}

IGradientSource* invalidGradientSource() {
    static InvalidGradientSource source;
    return &source;
}

SmartGradient::SmartGradient() : SmartGradient(invalidGradientSource()) {}

SmartGradient::SmartGradient(IGradientSource* source) {
    IGradientSource* bound = source != nullptr ? source : invalidGradientSource();
    rebind(bound, bound);
    value_ = defaultValue_ = bound->gradient();
}

SmartGradient::SmartGradient(const Gradient& gradient) : value_(gradient), defaultValue_(gradient) {}

SmartGradient::SmartGradient(const SmartGradient& other)
    : SmartGradientBase(), IGradientObserver(), value_(other.value_), defaultValue_(other.defaultValue_) {
    rebind(other.source_, other.defaultSource_);
}

SmartGradient::~SmartGradient() {
    notifyReplaced(source_);
    rebind(nullptr, nullptr);
}

SmartGradient& SmartGradient::operator=(const SmartGradient& other) {
    if (&other != this) {
        setSource(other.source_);
        setValue(other.value_);
    }
    return *this;
}

void SmartGradient::rebind(IGradientSource* source, IGradientSource* defaultSource) {
    const std::array<IGradientSource*, 2> before{source_, defaultSource_};
    source_ = source;
    defaultSource_ = defaultSource;
    rebindObserver<IGradientSource, IGradientObserver>(this, this, before, {source, defaultSource});
}

void SmartGradient::setValue(const Gradient& gradient) {
    if (gradient == value_) {
        return;
    }
    value_ = gradient;
    notifyChanged();
}

void SmartGradient::setSource(IGradientSource* source) {
    if (source == source_) {
        return;
    }
    if (source != nullptr && source->dependsOn(this)) {
        throw CircularReferenceError(tr("SmartGradient: Circular reference detected."));
    }
    rebind(source, defaultSource_);
    if (source != nullptr) {
        setValue(source->gradient());
    }
}

void SmartGradient::setDefaultSource(IGradientSource* source) {
    if (source == defaultSource_) {
        return;
    }
    rebind(source_, source);
    if (source != nullptr) {
        defaultValue_ = source->gradient();
    }
}

void SmartGradient::setGradient(const Gradient& gradient) {
    rebind(nullptr, defaultSource_);
    setValue(gradient);
}

bool SmartGradient::setSourceByPath(const String& path) {
    const std::ptrdiff_t slash = path.indexOf("/");
    if (slash >= 0) {
        const auto& registry = GradientGroupRegistry::instance();
        const int groupIndex = registry.indexOf(path.mid(0, slash));
        if (groupIndex >= 0) {
            const GradientGroup& group = registry.at(groupIndex);
            const String rest = path.mid(static_cast<std::size_t>(slash) + 1);
            // Parts after a second slash are ignored.
            const std::ptrdiff_t end = rest.indexOf("/");
            const int sourceIndex = group.indexOfName(end >= 0 ? rest.mid(0, end) : rest);
            if (sourceIndex >= 0) {
                setSource(group.at(sourceIndex));
                return true;
            }
        }
    }
    *this = SmartGradient();
    return false;
}

String SmartGradient::name() const {
    return source_ != nullptr ? source_->name() : tr("{Gradient}");
}

String SmartGradient::path() const {
    return source_ != nullptr ? source_->path() : String();
}

bool SmartGradient::dependsOn(const IGradientSource* other) const {
    return other == this || (source_ != nullptr && source_->dependsOn(other));
}

void SmartGradient::gradientChanged(IGradientSource* source) {
    if (source != nullptr && source == source_) {
        setValue(source->gradient());
    }
}

void SmartGradient::sourceReplaced(IGradientSource* source, IGradientSource* replacement) {
    if (source == source_) {
        setSource(replacement);
    }
    if (source == defaultSource_) {
        setDefaultSource(replacement);
    }
}

}  // namespace vorn::gui::wx
