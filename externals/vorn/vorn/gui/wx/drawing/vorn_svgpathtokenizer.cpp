#include "vorn/gui/wx/drawing/vorn_svgpathtokenizer.h"

#include "vorn/gui/wx/drawing/vorn_svgexception.h"
#include "vorn/gui/wx/drawing/vorn_svgnumber.h"

namespace agg::svg {

namespace {

constexpr std::string_view commands = "+-MmZzLlHhVvCcSsQqTtAaFfPp";
constexpr std::string_view numeric = ".Ee0123456789";
constexpr std::string_view separators = " ,\t\n\r";

bool isIn(std::string_view set, char c) {
    return c != 0 && set.find(c) != std::string_view::npos;
}

}  // namespace

void path_tokenizer::set_path_str(std::string_view text) {
    reset();
    hasText_ = true;
    text_ = text;
}

void path_tokenizer::reset() {
    hasText_ = false;
    text_ = {};
    at_ = 0;
    lastCommand_ = 0;
    lastNumber_ = 0.0;
    lastWasNumber_ = false;
}

bool path_tokenizer::next() {
    if (!hasText_) {
        return false;
    }
    while (at_ < text_.size() && !isIn(commands, text_[at_]) && !isIn(numeric, text_[at_])) {
        if (!isIn(separators, text_[at_])) {
            throw exception("path_tokenizer::next : Invalid Character %c", text_[at_]);
        }
        ++at_;
    }
    if (at_ == text_.size()) {
        return false;
    }
    const char c = text_[at_];
    const bool command = isIn(commands, c) && c != '+' && c != '-';
    if (command) {
        // A command letter brings the number after it, 0 when none follows.
        lastCommand_ = c;
        ++at_;
        while (at_ < text_.size() && isIn(separators, text_[at_])) {
            ++at_;
        }
        if (at_ == text_.size()) {
            lastWasNumber_ = false;
            return true;
        }
    }
    const vorn::SvgNumber number = vorn::readSvgNumber(text_.substr(at_));
    if (number.length == 0 && !command) {
        // Reading on from here would never advance.
        throw exception("path_tokenizer::next : Invalid Number at %c", c);
    }
    lastNumber_ = number.value;
    lastWasNumber_ = !command;
    at_ += number.length;
    return true;
}

double path_tokenizer::next(char command) {
    if (!next()) {
        throw exception("parse_path: Unexpected end of path");
    }
    if (lastCommand_ != command) {
        throw exception("parse_path: Command %c: bad or missing parameters", command);
    }
    return lastNumber_;
}

}  // namespace agg::svg
