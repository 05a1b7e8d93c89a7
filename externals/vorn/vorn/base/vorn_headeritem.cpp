#include "vorn/base/vorn_headeritem.h"

namespace vorn {

void addFocusedState(std::uint32_t given, NativeHeaderItem& native) {
    if ((given & HeaderItem::StateGiven) != 0) {
        native.state |= NativeHeaderItem::StateFocused;
    }
}

NativeHeaderItem toNativeHeaderItem(const HeaderItem& item, bool themed) {
    NativeHeaderItem native;
    native.image = item.image;
    if ((item.given & HeaderItem::StateGiven) != 0) {
        native.mask |= NativeHeaderItem::MaskState;
        if (item.focused) {
            native.state = NativeHeaderItem::StateFocused;
        }
    }
    native.mask |= NativeHeaderItem::MaskFormat;
    native.format = NativeHeaderItem::FormatString;
    if ((item.given & HeaderItem::TextGiven) != 0) {
        native.mask |= NativeHeaderItem::MaskText;
        native.text = item.text.c_str();
        native.textLength = static_cast<std::int32_t>(item.text.length());
    }
    if ((item.given & HeaderItem::ImageGiven) != 0) {
        native.mask |= NativeHeaderItem::MaskImage;
        native.format = NativeHeaderItem::FormatImage | NativeHeaderItem::FormatString;
    }
    if (item.sortIndicator == HeaderItem::SortDown) {
        native.format |= NativeHeaderItem::FormatSortDown;
    } else if (item.sortIndicator == HeaderItem::SortUp) {
        native.format |= NativeHeaderItem::FormatSortUp;
    }
    if ((item.given & HeaderItem::AlignmentGiven) != 0) {
        native.format &= ~static_cast<std::uint32_t>(NativeHeaderItem::FormatJustifyMask);
        if (item.alignment == HeaderItem::Right) {
            native.format |= NativeHeaderItem::FormatRight;
        } else if (item.alignment == HeaderItem::Centred) {
            native.format |= NativeHeaderItem::FormatCentre;
        }
    }
    if (themed) {
        native.format |= NativeHeaderItem::FormatOwnerDraw;
    }
    return native;
}

}  // namespace vorn
