#include "vorn/signal/vorn_slot.h"

#include <cstddef>
#include <new>
#include <utility>

namespace vorn {

const GuardWord detail::liveSlotWord{guard::aliveBit};
const GuardWord detail::deadSlotWord{0};

namespace {

// The slot behind its block keeps the default alignment of new.
constexpr std::size_t blockSize = (sizeof(SlotBlock) + __STDCPP_DEFAULT_NEW_ALIGNMENT__ - 1) /
                                  __STDCPP_DEFAULT_NEW_ALIGNMENT__ * __STDCPP_DEFAULT_NEW_ALIGNMENT__;

// The link is the block's first member, so a link's address is its block's.
static_assert(std::is_standard_layout_v<SlotBlock> && offsetof(SlotBlock, link) == 0);

// Drops one holder; the last one frees the memory.
void dropHolder(SlotBlock* block, std::uint8_t holder) noexcept {
    if (block->holders.fetch_and(static_cast<std::uint8_t>(~holder), std::memory_order_acq_rel) == holder) {
        block->~SlotBlock();
        ::operator delete(block);
    }
}

}  // namespace

void* allocateSlotBlock(std::size_t size) {
    void* memory = ::operator new(blockSize + size);
    new (memory) SlotBlock();
    return static_cast<char*>(memory) + blockSize;
}

SlotBlock* slotBlockOf(void* slot) noexcept {
    return std::launder(reinterpret_cast<SlotBlock*>(static_cast<char*>(slot) - blockSize));
}

void releaseSlotBlock(void* slot) noexcept {
    dropHolder(slotBlockOf(slot), SlotBlock::slotHolds);
}

SlotLink* BasicSlot::makeLink() {
    const bool ownFree =
        block_ != nullptr &&
        (block_->holders.fetch_or(SlotBlock::linkHolds, std::memory_order_acq_rel) & SlotBlock::linkHolds) == 0;
    SlotLink* link = ownFree ? &block_->link : new SlotLink();
    addRef();
    link->slot = this;
    link->next = nullptr;
    // The slot's watch keeps the receiver's word while the link holds the slot.
    const GuardWord* word = receiver_.guardWord();
    link->liveWord = word == guard::unwatchedMark() ? &detail::liveSlotWord : word;
    link->call = call_;
    return link;
}

void BasicSlot::resetLink(SlotLink& link) noexcept {
    link.liveWord = &detail::deadSlotWord;
    if (BasicSlot* slot = std::exchange(link.slot, nullptr)) {
        slot->releaseRef();
    }
}

void BasicSlot::releaseLink(SlotLink* link) noexcept {
    resetLink(*link);
    if (link->own) {
        dropHolder(reinterpret_cast<SlotBlock*>(link), SlotBlock::linkHolds);
    } else {
        delete link;
    }
}

}  // namespace vorn
