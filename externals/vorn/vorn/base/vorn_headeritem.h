#pragma once

#include <cstdint>

#include "vorn/base/vorn_string.h"

namespace vorn {

// One column of a header control as the toolkit describes it.
struct HeaderItem {
    enum Given : std::uint32_t { StateGiven = 0x1, TextGiven = 0x2, ImageGiven = 0x4, AlignmentGiven = 0x40 };
    enum Alignment : std::int32_t { Left = 0, Right = 1, Centred = 2 };
    enum SortIndicator : std::int32_t { NoSort = 0, SortUp = 1, SortDown = 2 };

    std::uint32_t given = 0;
    bool focused = false;
    String text;
    std::int32_t image = 0;
    std::int32_t alignment = Left;
    std::int32_t sortIndicator = NoSort;
};

// The header item record a native header control takes: which fields are
// set, the state, the format bits and the text and image.
struct NativeHeaderItem {
    enum Mask : std::uint32_t { MaskText = 0x2, MaskFormat = 0x4, MaskImage = 0x20, MaskState = 0x200 };
    enum Format : std::uint32_t {
        FormatRight = 0x1,
        FormatCentre = 0x2,
        FormatJustifyMask = 0x3,
        FormatSortDown = 0x200,
        FormatSortUp = 0x400,
        FormatString = 0x4000,
        FormatImage = 0x800,
        FormatOwnerDraw = 0x8000,
    };
    enum State : std::uint32_t { StateFocused = 0x1 };

    std::uint32_t mask = 0;
    std::uint32_t format = 0;
    std::uint32_t state = 0;
    const char16_t* text = nullptr;
    std::int32_t textLength = 0;
    std::int32_t image = 0;
};

// Fills the native record from a toolkit header item; themed headers draw
// their items themselves.
NativeHeaderItem toNativeHeaderItem(const HeaderItem& item, bool themed);
// Adds the focused state when bit 0 of given is set.
void addFocusedState(std::uint32_t given, NativeHeaderItem& native);

}  // namespace vorn
