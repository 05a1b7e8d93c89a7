#include "storage/tavolin5_childiterator.h"

namespace tavolin5 {

ChildIterator::ChildIterator(TV5_ITEM parent, TV5_TID tid)
    : parent_(parent), tid_(tid), count_(TV5_getItemCount(parent, tid)) {}

TV5_ITEM ChildIterator::next() {
    if (index_ == -1) {
        index_ = 0;
    }
    if (static_cast<uint32_t>(index_) < count_) {
        TV5_ITEM child = TV5_getItem(parent_, tid_, static_cast<uint32_t>(index_));
        if (child && !TV5_isItemDetached(child)) {
            current_ = child;
            ++index_;
            return child;
        }
    }
    current_ = nullptr;
    return nullptr;
}

void ChildIterator::erase() {
    if (count_ == 0 || !current_ || index_ <= 0) {
        return;
    }
    TV5_deleteItem(current_);
    --count_;
    --index_;
    current_ = TV5_getItem(parent_, tid_, static_cast<uint32_t>(index_));
}

ChildIterator ChildIterator::begin() const {
    ChildIterator copy = *this;
    copy.index_ = -1;
    copy.current_ = nullptr;
    copy.next();
    return copy;
}

}  // namespace tavolin5
