#pragma once

#include "vorn_blockindexlist.h"
#include "vorn_modelsortmode.h"

namespace vorn {

class Model;

// Sorts a sorting proxy's row order (row numbers of source) in place, instead
// of the proxy's default sort.
class ModelSortPolicy {
public:
    virtual ~ModelSortPolicy() = default;
    virtual void sort(const Model* source, BlockIndexList& order, int column, ModelSortMode mode) const = 0;
};

}  // namespace vorn
