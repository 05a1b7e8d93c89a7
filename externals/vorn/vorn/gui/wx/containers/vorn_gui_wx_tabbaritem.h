#pragma once

#include <functional>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_uuid.h"
#include "vorn/gui/wx/containers/vorn_gui_wx_tabpage.h"

namespace vorn::gui::wx {

class TabBar;
struct TabGroup;

// One tab of a tab bar, or one of its buttons.
struct TabItem {
    wxWindow* window = nullptr;
    TabEntry entry;
    bool hidden = false;
    // Current geometry and the two ends of the running animations.
    int x = 0;
    int width = 0;
    int fromX = 0;
    int toX = 0;
    int fromWidth = 0;
    int toWidth = 0;
    float xProgress = 1.0f;
    float widthProgress = 1.0f;
    bool hovered = false;
    float hoverFade = 0.0f;
    bool dragging = false;
    bool pressed = false;
    TabGroup* group = nullptr;
    bool enabled = true;
    bool showIcon = true;
    // Drawn in the darker palette (the group button).
    bool alternatePalette = false;
    int order = 0;
    std::function<void(TabBar&)> action;
};

// Tabs shown together; the bar shows one group at a time.
struct TabGroup {
    explicit TabGroup(String groupName, Uuid groupId) : name(std::move(groupName)), id(groupId) {}

    String name;
    Uuid id;
    // In display order; the bar owns the items.
    std::vector<TabItem*> tabs;
    // The group's last selected tab.
    TabItem* currentTab = nullptr;
    // The first tab shown at the left edge.
    int scrollIndex = 0;
};

}  // namespace vorn::gui::wx
