#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vorn/base/vorn_string.h"
#include "vorn/model/vorn_modelselection.h"

namespace vorn {

class Model;

// Reads the JSON text form of a selection: an array of index paths, or an
// object with "range" (two paths) and "indices" (a list of paths). A path
// leads from the top of a tree model down; without a model the indexes are
// plain (row, column) values.
class ModelSelectionReader {
public:
    ModelSelectionReader(std::string_view text, const Model* model);

    // On failure the selection is empty and the result says where and why.
    ModelSelectionParseResult read(ModelSelection& out);

private:
    enum class Symbol { ObjectBegin, ObjectEnd, ArrayBegin, ArrayEnd, Key, Scalar, End, Bad };

    struct Failure {};

    void next();
    bool accept(Symbol symbol);
    void expect(Symbol symbol);
    void skipValue();
    bool readIndex();
    bool readRowAndColumn();
    void readObject();
    static bool leadingNumber(const std::string& text, std::int32_t& value);

    std::string_view text_;
    std::size_t position_ = 0;
    std::int32_t line_ = 1;
    std::int32_t lineStart_ = 0;
    Symbol symbol_ = Symbol::End;
    std::string symbolText_;
    std::int32_t symbolLine_ = 1;
    std::int32_t symbolColumn_ = 0;
    const Model* model_;
    ModelSelection selection_;
    ModelIndex current_;
};

}  // namespace vorn
