#include "vorn/model/vorn_modelselectionreader.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "vorn/model/vorn_model.h"

namespace vorn {

namespace {
constexpr std::size_t maxNesting = 256;
// A range read from outside text spans at most this many cells, so a short
// text cannot ask for billions of indexes.
constexpr std::int64_t maxRangeCells = std::int64_t{1} << 14;

std::int64_t rangeCells(const ModelIndex& a, const ModelIndex& b) {
    const std::int64_t rows = std::abs(std::int64_t{a.row()} - b.row()) + 1;
    const std::int64_t columns = std::abs(std::int64_t{a.column()} - b.column()) + 1;
    return rows * columns;
}
}  // namespace

ModelSelectionReader::ModelSelectionReader(std::string_view text, const Model* model) : text_(text), model_(model) {
    next();
}

void ModelSelectionReader::next() {
    // Commas and blanks separate symbols; a colon ends a key.
    while (position_ < text_.size()) {
        const char c = text_[position_];
        if (c == '\n') {
            ++line_;
            lineStart_ = static_cast<std::int32_t>(position_ + 1);
        } else if (c != ',' && std::isspace(static_cast<unsigned char>(c)) == 0) {
            break;
        }
        ++position_;
    }
    symbolLine_ = line_;
    symbolColumn_ = static_cast<std::int32_t>(position_) - lineStart_;
    symbolText_.clear();
    if (position_ >= text_.size()) {
        symbol_ = Symbol::End;
        return;
    }
    const char c = text_[position_];
    static constexpr std::pair<char, Symbol> punctuation[] = {
        {'{', Symbol::ObjectBegin}, {'}', Symbol::ObjectEnd}, {'[', Symbol::ArrayBegin}, {']', Symbol::ArrayEnd}};
    for (const auto& [mark, symbol] : punctuation) {
        if (c == mark) {
            ++position_;
            symbol_ = symbol;
            return;
        }
    }
    if (c == '"') {
        ++position_;
        while (position_ < text_.size() && text_[position_] != '"') {
            if (text_[position_] == '\\' && position_ + 1 < text_.size()) {
                ++position_;
            }
            symbolText_ += text_[position_++];
        }
        if (position_ >= text_.size()) {
            symbol_ = Symbol::Bad;
            return;
        }
        ++position_;
    } else {
        while (position_ < text_.size() &&
               std::string_view(",:{}[]\"").find(text_[position_]) == std::string_view::npos &&
               std::isspace(static_cast<unsigned char>(text_[position_])) == 0) {
            symbolText_ += text_[position_++];
        }
    }
    std::size_t look = position_;
    while (look < text_.size() && std::isspace(static_cast<unsigned char>(text_[look])) != 0) {
        ++look;
    }
    if (look < text_.size() && text_[look] == ':') {
        position_ = look + 1;
        symbol_ = Symbol::Key;
    } else {
        symbol_ = Symbol::Scalar;
    }
}

bool ModelSelectionReader::accept(Symbol symbol) {
    if (symbol_ != symbol) {
        return false;
    }
    next();
    return true;
}

void ModelSelectionReader::expect(Symbol symbol) {
    if (!accept(symbol)) {
        throw Failure{};
    }
}

void ModelSelectionReader::skipValue() {
    std::size_t depth = 0;
    do {
        if (symbol_ == Symbol::ObjectBegin || symbol_ == Symbol::ArrayBegin) {
            if (++depth > maxNesting) {
                throw Failure{};
            }
        } else if (symbol_ == Symbol::ObjectEnd || symbol_ == Symbol::ArrayEnd) {
            if (depth == 0) {
                throw Failure{};
            }
            --depth;
        } else if (symbol_ == Symbol::End || symbol_ == Symbol::Bad) {
            throw Failure{};
        }
        next();
    } while (depth > 0);
}

bool ModelSelectionReader::leadingNumber(const std::string& text, std::int32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || std::isdigit(static_cast<unsigned char>(text[i])) == 0) {
        value = 0;
        return false;
    }
    std::int64_t number = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
        number = std::min<std::int64_t>(number * 10 + (text[i] - '0'), std::numeric_limits<std::int32_t>::max());
    }
    value = static_cast<std::int32_t>(negative ? -number : number);
    return true;
}

bool ModelSelectionReader::readRowAndColumn() {
    std::int32_t row = 0;
    const bool found = leadingNumber(symbolText_, row);
    next();
    std::int32_t column = -1;
    if (found && symbol_ == Symbol::Scalar) {
        leadingNumber(symbolText_, column);
        next();
    }
    current_ = model_ != nullptr ? model_->index(row, column, current_) : ModelIndex(row, column);
    return found;
}

bool ModelSelectionReader::readIndex() {
    if (accept(Symbol::ArrayBegin)) {
        current_ = ModelIndex();
        if (symbol_ == Symbol::Scalar) {
            readRowAndColumn();
            expect(Symbol::ArrayEnd);
            return true;
        }
        while (accept(Symbol::ArrayBegin)) {
            if (symbol_ != Symbol::Scalar) {
                throw Failure{};
            }
            readRowAndColumn();
            expect(Symbol::ArrayEnd);
        }
        expect(Symbol::ArrayEnd);
        return true;
    }
    if (symbol_ == Symbol::Scalar) {
        std::int32_t ignored = 0;
        const bool number = leadingNumber(symbolText_, ignored);
        next();
        return number;
    }
    return false;
}

void ModelSelectionReader::readObject() {
    expect(Symbol::ObjectBegin);
    while (symbol_ == Symbol::Key) {
        const std::string key = symbolText_;
        next();
        if (key == "range") {
            expect(Symbol::ArrayBegin);
            if (!readIndex()) {
                throw Failure{};
            }
            const ModelIndex anchor = current_;
            if (!readIndex()) {
                throw Failure{};
            }
            if (rangeCells(anchor, current_) > maxRangeCells) {
                throw Failure{};
            }
            selection_.addRange(anchor, current_);
            expect(Symbol::ArrayEnd);
        } else if (key == "indices") {
            expect(Symbol::ArrayBegin);
            while (readIndex()) {
                selection_.addCurrent(current_);
            }
            expect(Symbol::ArrayEnd);
        } else {
            skipValue();
        }
    }
    expect(Symbol::ObjectEnd);
}

ModelSelectionParseResult ModelSelectionReader::read(ModelSelection& out) {
    ModelSelectionParseResult result;
    try {
        if (accept(Symbol::ArrayBegin)) {
            while (readIndex()) {
                selection_.addCurrent(current_);
            }
            expect(Symbol::ArrayEnd);
        } else {
            readObject();
        }
        out = std::move(selection_);
    } catch (const Failure&) {
        out = ModelSelection();
        result.ok = false;
        result.line = symbolLine_;
        result.column = symbolColumn_;
        result.message = String::fromUtf8("expect: unexpected symbol");
    }
    return result;
}

}  // namespace vorn
