#include "host/displayshell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <stdexcept>

#include "draw/copy.h"
#include "draw/fill.h"
#include "host/interface/simplugin.h"
#include "host/pngfile.h"
#include "host/sharedlibrary.h"
#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_stringconv.h"
#include "vorn/json/vorn_jsonvalue.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"

namespace quorrel {

using vorn::JsonValue;
using vorn::logging::Error;
using vorn::logging::Info;

namespace {

constexpr int lastLayer = 99;

std::optional<double> numberOf(const JsonValue& value) {
    double number = 0;
    value.number().toDouble(number);
    if (!std::isfinite(number) || std::fabs(number) >= 9.0e18) {
        return std::nullopt;
    }
    return std::trunc(number);
}

// A member read as a 16-bit number: booleans 0 or 1, numbers truncated,
// decimal texts (0 when not a number), anything else the fallback.
std::uint16_t number16(const JsonValue& object, std::string_view key, std::uint16_t fallback) {
    const JsonValue* value = object.find(key);
    if (value == nullptr) {
        return fallback;
    }
    switch (value->type()) {
        case JsonValue::Type::Bool:
            return value->asBool() ? 1 : 0;
        case JsonValue::Type::Number: {
            const auto number = numberOf(*value);
            return number ? static_cast<std::uint16_t>(static_cast<std::int64_t>(*number)) : fallback;
        }
        case JsonValue::Type::String: {
            bool ok = false;
            const std::uint32_t number = vorn::stringToUInt32(vorn::String::fromUtf8(value->string()), &ok, 10);
            return ok ? static_cast<std::uint16_t>(number) : 0;
        }
        default:
            return fallback;
    }
}

Rect rectOf(const JsonValue& object) {
    return {number16(object, "x", 0), number16(object, "y", 0), number16(object, "w", 0), number16(object, "h", 0)};
}

double breakpointOf(const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::Type::Bool:
            return value.asBool() ? 1 : 0;
        case JsonValue::Type::Number:
            return numberOf(value).value_or(0);
        case JsonValue::Type::String: {
            bool ok = false;
            const std::int32_t number = vorn::stringToInt32(vorn::String::fromUtf8(value.string()), &ok, -1);
            return ok ? number : 0;
        }
        default:
            return 0;
    }
}

// The elements of an array member that are objects.
template <class PerObject>
void forEachObject(const JsonValue& layout, std::string_view key, PerObject&& perObject) {
    const JsonValue* array = layout.find(key);
    if (array == nullptr || array->type() != JsonValue::Type::Array) {
        return;
    }
    std::size_t index = 0;
    for (const JsonValue& element : array->array()) {
        if (element.type() == JsonValue::Type::Object) {
            perObject(element, index);
        }
        ++index;
    }
}

}  // namespace

// --- buttons

void ShellButton::classifyBreakpoints() {
    bool anyRise = false;
    descending = false;
    for (std::size_t i = 0; i + 1 < breakpoints.size(); ++i) {
        descending = descending || breakpoints[i] > breakpoints[i + 1];
        anyRise = anyRise || breakpoints[i] < breakpoints[i + 1];
    }
    monotone = !descending || !anyRise;
}

std::uint16_t ShellButton::stateFor(std::uint32_t value) const {
    const auto x = static_cast<double>(value);
    std::int64_t position = value;
    const auto count = static_cast<std::int64_t>(breakpoints.size());
    if (count > 0 && monotone) {
        position = descending ? std::count_if(breakpoints.begin(), breakpoints.end(), [x](double b) { return b >= x; })
                              : std::count_if(breakpoints.begin(), breakpoints.end(), [x](double b) { return b < x; });
        if (position > 0) {
            --position;
        }
    } else if (count > 0) {
        position = count - 1;
        for (std::int64_t k = 0; k + 1 < count; ++k) {
            const auto [low, high] =
                std::minmax(breakpoints[static_cast<std::size_t>(k)], breakpoints[static_cast<std::size_t>(k + 1)]);
            if (x >= low && x <= high) {
                position = k;
                break;
            }
        }
    }
    return static_cast<std::uint16_t>(position < states ? position : states - 1);
}

bool DisplayShell::setButtonState(std::uint32_t index, std::uint32_t value) {
    if (index >= buttons_.size() || buttons_[index].states == 0) {
        return false;
    }
    ShellButton& button = buttons_[index];
    const std::uint16_t state = button.stateFor(value);
    if (state == button.state) {
        return false;
    }
    button.state = state;
    dirty_ = true;
    return true;
}

std::optional<std::uint32_t> DisplayShell::buttonForInput(std::uint32_t input) const {
    const auto found = inputMap_.find(input);
    return found != inputMap_.end() ? std::optional(found->second) : std::nullopt;
}

// --- loading

void DisplayShell::loadLibrary(const std::filesystem::path& file, bool hideLayers) {
    vorn::logging::log(Info, "Loading shell dll");
    SharedLibrary library;
    if (!library.load(file)) {
        throw std::runtime_error("Failed to load Display Shell dll: " + library.error());
    }
    const auto resourceOf = reinterpret_cast<SIM_shell_resource_t>(library.symbol("SIM_shell_resource"));
    const auto resource = [resourceOf](const char* name) -> std::optional<std::span<const std::uint8_t>> {
        std::uint32_t size = 0;
        const std::uint8_t* bytes = resourceOf != nullptr ? resourceOf(name, &size) : nullptr;
        return bytes != nullptr ? std::optional(std::span(bytes, size)) : std::nullopt;
    };
    const auto layout = resource("IDR_LAYOUT");
    if (!layout || layout->empty()) {
        throw std::runtime_error("Display Shell DLL: Empty layout");
    }
    const std::string text(layout->begin(), layout->end());
    if (!hideLayers) {
        if (const auto background = resource("IDR_BACKGROUND")) {
            vorn::logging::log(Info, "Loading layer backgrounds");
            layers_.push_back({0, 0, decodePng(*background)});
            for (int n = 1; n <= lastLayer; ++n) {
                char name[] = "IDR_LAYER_01";
                std::snprintf(name + sizeof name - 3, 3, "%02d", n);
                const auto layer = resource(name);
                if (!layer) {
                    break;
                }
                layers_.push_back({0, 0, decodePng(*layer)});
            }
        }
    }
    vorn::logging::log(Info, "Loading layout configuration");
    if (!parseLayout(text)) {
        throw std::runtime_error("Display Shell DLL: layout parse failure");
    }
    layoutText_ = text;
    if (!layers_.empty() && layers_[0].image) {
        background_ = layers_[0].image;
    }
    if (!background_) {
        panel_.x = 0;
        panel_.y = 0;
    }
}

void DisplayShell::useDisplaySize(std::uint16_t width, std::uint16_t height) {
    panel_ = {0, 0, width, height};
    layoutText_ = "{layout:{buttons:[],leds:[],panel_corner_size:0,panel_border:0,panel_rect:{x:0,y:0,w:" +
                  std::to_string(width) + ",h:" + std::to_string(height) + "}}}";
}

bool DisplayShell::parseLayout(const std::string& text) {
    JsonValue root;
    const vorn::JsonParseResult result = vorn::parseJsonValue(text.data(), text.size(), root);
    if (result.error != 0) {
        vorn::logging::log(Error, "Layout parse error, line", result.line - 1, ", col", result.column);
        return false;
    }
    (void)root.object();  // the root must be an object
    const JsonValue* layout = root.find("layout");
    if (layout == nullptr || layout->type() != JsonValue::Type::Object) {
        vorn::logging::log(Error, "Layout does not contain a layout element");
        return false;
    }
    forEachObject(*layout, "buttons", [this](const JsonValue& element, std::size_t) {
        ShellButton button;
        button.rect = rectOf(element);
        button.input = number16(element, "a2d", 0xFFFF);
        button.states = number16(element, "states", 2);
        if (const JsonValue* name = element.find("name"); name != nullptr && name->type() == JsonValue::Type::String) {
            button.name = name->string();
        }
        if (const JsonValue* points = element.find("rotary_breakpoints");
            points != nullptr && points->type() == JsonValue::Type::Array) {
            for (const JsonValue& point : points->array()) {
                button.breakpoints.push_back(breakpointOf(point));
            }
        }
        button.classifyBreakpoints();
        if (button.input != 0xFFFF) {
            inputMap_[button.input] = static_cast<std::uint32_t>(buttons_.size());
        }
        buttons_.push_back(std::move(button));
    });
    forEachObject(*layout, "leds", [this](const JsonValue& element, std::size_t) { leds_.push_back(rectOf(element)); });
    if (const JsonValue* rect = layout->find("panel_rect");
        rect != nullptr && rect->type() == JsonValue::Type::Object) {
        panel_ = rectOf(*rect);
    }
    forEachObject(*layout, "layers", [this](const JsonValue& element, std::size_t index) {
        if (index < layers_.size()) {
            layers_[index].x = number16(element, "x", 0);
            layers_[index].y = number16(element, "y", 0);
        }
    });
    cornerSize_ = number16(*layout, "panel_corner_size", 0);
    border_ = number16(*layout, "panel_border", 0);
    vorn::logging::log(Info, "Panel rect: ", panel_.x, ",", panel_.y, " ", panel_.width, "x", panel_.height);
    dirty_ = true;
    return true;
}

std::uint16_t DisplayShell::width() const {
    return static_cast<std::uint16_t>(background_ ? background_->ref().width() : panel_.width);
}

std::uint16_t DisplayShell::height() const {
    return static_cast<std::uint16_t>(background_ ? background_->ref().height() : panel_.height);
}

// --- composing and drawing

void DisplayShell::composeBackground() {
    if (!dirty_ || layers_.empty() || !background_) {
        return;
    }
    const ImageRef picture = background_->ref();
    std::vector<Rect> dirtyList{picture.view().bounds()};
    draw::fillRect(picture.view(), dirtyList.front(), opaqueColour(panelColour_));
    picture.setColour(panelColour_);
    if (border_ != 0) {
        const Rect p = panel_;
        const std::int32_t b = border_;
        for (const Rect strip : {Rect{p.x + p.width, p.y, b, p.height}, Rect{p.x - b, p.y, b, p.height},
                                 Rect{p.x, p.y + p.height, p.width, b}, Rect{p.x, p.y - b, p.width, b}}) {
            draw::fillRect(picture.view(), strip, opaqueColour(0x000000));
        }
    }
    for (const ShellButton& button : buttons_) {
        const std::size_t state = button.state;
        if (state == 0 || state >= layers_.size() || !layers_[state].image) {
            continue;
        }
        const ShellLayer& layer = layers_[state];
        const Rect r = button.rect;
        blendImage(layer.image->ref(), picture, r.x - layer.x, r.y - layer.y, r.width, r.height, r.x, r.y);
        subtractRect(dirtyList, r);
    }
    if (layers_[0].image) {
        for (const Rect& r : dirtyList) {
            blendImage(layers_[0].image->ref(), picture, r.x, r.y, r.width, r.height, r.x, r.y);
        }
    }
    dirty_ = false;
}

void DisplayShell::paintBackground(ImageRef frame) {
    frame.setColour(panelColour_);
    if (background_) {
        composeBackground();
        const draw::PixelView picture = background_->ref().view();
        draw::copyPixels(picture, picture.bounds(), frame.view(), 0, 0);
    } else {
        const draw::PixelView pixels = frame.view();
        draw::fillRect(pixels, pixels.bounds(), opaqueColour(panelColour_));
    }
    frame.setFlags(static_cast<std::uint8_t>(frame.header().flags & ~imageBackgroundDirty));
}

void DisplayShell::drawLeds(ImageRef frame, const std::vector<LedValue>& values) {
    const std::size_t count = std::min(leds_.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Rect r = leds_[i];
        draw::fillRect(frame.view(), r,
                       opaqueColour(values[i].level > 0 ? static_cast<std::uint32_t>(values[i].colour) : 0u));
        if (!layers_.empty() && layers_[0].image) {
            blendImage(layers_[0].image->ref(), frame, r.x, r.y, r.width, r.height, r.x, r.y);
        }
    }
}

void DisplayShell::drawCorners(ImageRef frame) {
    const std::int32_t c = cornerSize_;
    if (c == 0 || !background_) {
        return;
    }
    drawCorner(frame, c, c);
    drawCorner(frame, -c, c);
    drawCorner(frame, c, -c);
    drawCorner(frame, -c, -c);
}

void DisplayShell::drawCorner(ImageRef frame, std::int32_t dx, std::int32_t dy) {
    const std::int32_t c = std::abs(dx);
    const std::int32_t x = dx > 0 ? panel_.x : panel_.x + panel_.width - c;
    const std::int32_t y = dy > 0 ? panel_.y : panel_.y + panel_.height - c;
    blendImage(background_->ref(), frame, x, y, c, c, x, y);
}

}  // namespace quorrel
