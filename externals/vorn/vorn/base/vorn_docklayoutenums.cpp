#include "vorn/base/vorn_docklayoutenums.h"

namespace vorn {

template <>
void EnumNameTable<DockedWindowState>::fill() {
    setDefaultValue(DockedWindowState::Docked);
    add(DockedWindowState::Docked, "Docked");
    add(DockedWindowState::Dragging, "Dragging");
    add(DockedWindowState::Floating, "Floating");
    add(DockedWindowState::Hidden, "Hidden");
    add(DockedWindowState::AutoHide, "AutoHide");
}

template <>
void EnumNameTable<DockSplitOrientation>::fill() {
    setDefaultValue(DockSplitOrientation::None);
    add(DockSplitOrientation::None, "None");
    add(DockSplitOrientation::Vertical, "Vertical");
    add(DockSplitOrientation::Horizontal, "Horizontal");
}

template <>
void EnumNameTable<DockedWindowAttributes>::fill() {
    setDefaultValue(DockedWindowAttributes::None);
    add(DockedWindowAttributes::None, "DockedWindowAttributesNone");
    add(DockedWindowAttributes::NonDestructiveClose, "DockedWindowNonDestructiveClose");
}

}  // namespace vorn
