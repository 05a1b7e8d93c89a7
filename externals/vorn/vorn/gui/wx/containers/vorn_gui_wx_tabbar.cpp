#include "vorn/gui/wx/containers/vorn_gui_wx_tabbar.h"

#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vorn/base/vorn_tr.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_smartcolour.h"
#include "vorn/gui/wx/colour/vorn_gui_wx_themedicons.h"
#include "vorn/gui/wx/containers/vorn_gui_wx_tabbarpainter.h"
#include "vorn/gui/wx/core/vorn_gui_wx_bufferedpaintdc.h"
#include "vorn/gui/wx/core/vorn_gui_wx_dpi.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {
namespace {

constexpr const char* scrollLeftPath = "M 10,12 10,4 6,8 Z";
constexpr const char* scrollRightPath = "M 6,12 10,8 6,4 Z";
constexpr const char* downTrianglePath = "m 4,6 4,4 4,-4 z";
constexpr const char* crossPath =
    "M 4.7089844,3.2949219 3.2929688,4.7050781 6.5878906,8 3.2929688,11.291016 4.7089844,12.707031 8,9.4121094 "
    "11.294922,12.707031 12.705078,11.291016 9.4140625,8 12.705078,4.7050781 11.294922,3.2949219 8,6.5859375 Z";
constexpr double animationMs = 200.0;
constexpr double scrollRepeatMs = 400.0;

const Uuid& ungroupedId() {
    static const Uuid id = Uuid::fromString("00000000-0000-0000-0000-000000000001");
    return id;
}

const TabEntry& emptyEntry() {
    static const TabEntry entry;
    return entry;
}

Uuid freshId() {
    Uuid id;
    id.create();
    return id;
}

// One end of an animation: eases out from `from` to `to`.
int animated(int from, int to, float progress) {
    if (progress >= 1.0f) {
        return to;
    }
    const double eased = 1.0 - std::sin(progress * std::numbers::pi / 2.0);
    return static_cast<int>(to + eased * (from - to));
}

// Moves value towards target; true while it has not arrived.
bool step(int& value, int& from, int to, float& progress, float f) {
    progress = std::min(1.0f, progress + f);
    value = animated(from, to, progress);
    return progress < 1.0f;
}

struct ButtonTip {
    TabBar::Button button;
    const char* text;
};
constexpr ButtonTip buttonTips[] = {
    {TabBar::windowListButton, "Tabs..."},
    {TabBar::scrollLeft, "Scroll Left"},
    {TabBar::scrollRight, "Scroll Right"},
    {TabBar::closeButton, "Close Selected Tab"},
};

}  // namespace

// The item and the shown flag of each button, by its number.
const TabBar::ButtonSlot TabBar::buttonSlots[] = {
    {&TabBar::windowListButton_, &TabBar::windowListShown_},
    {&TabBar::closeButton_, &TabBar::closeButtonShown_},
    {&TabBar::groupButton_, &TabBar::groupButtonShown_},
    {&TabBar::scrollLeftButton_, &TabBar::scrollButtonsShown_},
    {&TabBar::scrollRightButton_, &TabBar::scrollButtonsShown_},
};

TabBar::TabBar(wxWindow* parent)
    : Panel(parent, 0), maxTabWidth_(static_cast<int>(scaleToDpi(parent, 190u))),
      minTabWidth_(static_cast<int>(scaleToDpi(parent, 10u))), ungrouped_(tr("Ungrouped"), ungroupedId()),
      newGroupEntry_(tr("New Group..."), freshId()), currentGroup_(&ungrouped_) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    tabShadow_.setSize(6);
    tabShadow_.opacity = 0.35;
    makeButton(scrollLeftButton_, scrollLeftPath, nullptr);
    makeButton(scrollRightButton_, scrollRightPath, nullptr);
    makeButton(windowListButton_, downTrianglePath, &TabBar::showWindowList);
    makeButton(closeButton_, crossPath, &TabBar::requestCloseOfCurrent);
    makeButton(groupButton_, downTrianglePath, &TabBar::showGroupMenu);
    groupButton_.entry.label = tr("Group");
    groupButton_.alternatePalette = true;
    groupButton_.width = static_cast<int>(scaleToDpi(this, 100u));
    updateHeight();
    Bind(wxEVT_LEFT_DOWN, &TabBar::onMouseDown, this);
    Bind(wxEVT_RIGHT_DOWN, &TabBar::onMouseDown, this);
    Bind(wxEVT_LEFT_DCLICK, &TabBar::onMouseDown, this);
    Bind(wxEVT_MOTION, &TabBar::onMotion, this);
    Bind(wxEVT_LEFT_UP, &TabBar::onLeftUp, this);
    Bind(wxEVT_LEAVE_WINDOW, &TabBar::onLeave, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &TabBar::onCaptureLost, this);
    Bind(wxEVT_SIZE, &TabBar::onSize, this);
    setCurrentGroup(&ungrouped_);
}

TabBar::~TabBar() {
    if (HasCapture()) {
        ReleaseMouse();
    }
    if (animTimer_) {
        animTimer_->tick.disconnect(this);
    }
}

void TabBar::makeButton(TabItem& item, const char* path, void (TabBar::*action)()) {
    item.entry.icon = makePathIcon(path);
    item.width = static_cast<int>(scaleToDpi(this, 4u)) + item.entry.icon.size(this).x;
    if (action != nullptr) {
        item.action = [action](TabBar& bar) { (bar.*action)(); };
    }
}

const TabItem* TabBar::button(Button which) const {
    if (which == noButton) {
        return nullptr;
    }
    const ButtonSlot& slot = buttonSlots[which - 1];
    return this->*slot.shown ? &(this->*slot.item) : nullptr;
}

TabItem* TabBar::button(Button which) {
    return const_cast<TabItem*>(std::as_const(*this).button(which));
}

wxRect TabBar::buttonRect(Button which) const {
    const TabItem* item = button(which);
    return item != nullptr ? tabItemRect(*item, GetClientSize(), flat_) : wxRect();
}

// Tabs

TabItem* TabBar::findTab(const TabPage& page) const {
    for (const auto& tab : allTabs_) {
        if (tab->entry.page == page) {
            return tab.get();
        }
    }
    return nullptr;
}

void TabBar::insertTab(const TabPage& page, const TabEntry& entry, int index) {
    TabGroup& group = *currentGroup_;
    auto item = std::make_unique<TabItem>();
    item->entry = entry;
    item->entry.page = page;
    item->window = page.window();
    item->group = &group;
    const bool within = index >= 0 && index < static_cast<int>(group.tabs.size());
    const TabItem* before = within ? (index > 0 ? group.tabs[static_cast<size_t>(index - 1)] : nullptr)
                                   : (group.tabs.empty() ? nullptr : group.tabs.back());
    item->x = item->toX = before != nullptr ? before->x + before->width : areaLeft_;
    item->width = item->fromWidth = item->toWidth = minTabWidth_;
    TabItem* raw = item.get();
    group.tabs.insert(within ? group.tabs.begin() + index : group.tabs.end(), raw);
    allTabs_.push_back(std::move(item));
    renumber();
    // Listeners may destroy the bar; nothing more is done then.
    const GuardedPtr<TabBar> self(this);
    pageAdded.emit(page);
    if (!self) {
        return;
    }
    windowAdded.emit(page.window());
    if (self) {
        layoutTabs(true);
    }
}

void TabBar::addWindowTab(wxWindow* window, const TabEntry& entry) {
    insertTab(TabPage(window), entry, -1);
}

void TabBar::removeTab(const TabPage& page) {
    const int position = currentIndex();
    const auto dropFrom = [&page](TabGroup& group) {
        std::erase_if(group.tabs, [&page](const TabItem* tab) { return tab->entry.page == page; });
        if (group.currentTab != nullptr && group.currentTab->entry.page == page) {
            group.currentTab = nullptr;
        }
    };
    dropFrom(ungrouped_);
    for (const auto& group : groups_) {
        dropFrom(*group);
    }
    const bool lostCurrent = currentTab_ != nullptr && currentTab_->entry.page == page;
    if (lostCurrent) {
        currentTab_ = nullptr;
    }
    std::erase_if(allTabs_, [&page](const std::unique_ptr<TabItem>& tab) { return tab->entry.page == page; });
    renumber();
    const GuardedPtr<TabBar> self(this);
    setCurrentIndex(position);
    if (self && lostCurrent && currentTab_ == nullptr) {
        announceSelection();
    }
    if (!self) {
        return;
    }
    pageRemoved.emit(page);
    if (!self) {
        return;
    }
    windowRemoved.emit(page.window());
    if (self) {
        layoutTabs(true);
    }
}

void TabBar::renumber() {
    int order = 0;
    for (TabItem* tab : ungrouped_.tabs) {
        tab->order = order++;
    }
    for (const auto& group : groups_) {
        for (TabItem* tab : group->tabs) {
            tab->order = order++;
        }
    }
    std::stable_sort(allTabs_.begin(), allTabs_.end(),
                     [](const auto& a, const auto& b) { return a->order < b->order; });
}

bool TabBar::selectPage(const TabPage& page) {
    TabItem* tab = findTab(page);
    if (tab == nullptr) {
        return false;
    }
    if (tab->group != currentGroup_) {
        setCurrentGroup(tab->group);
    }
    setCurrentIndex(indexOf(page));
    return true;
}

void TabBar::setCurrentIndex(int index) {
    const std::vector<TabItem*>& tabs = currentGroup_->tabs;
    const int count = static_cast<int>(tabs.size());
    index = count == 0 ? -1 : std::clamp(index, 0, count - 1);
    TabItem* chosen = index >= 0 ? tabs[static_cast<size_t>(index)] : nullptr;
    if (chosen != nullptr) {
        chosen->hoverFade = 0.0f;
        currentGroup_->currentTab = chosen;
    }
    selectTab(chosen);
}

void TabBar::selectTab(TabItem* tab) {
    if (tab == currentTab_) {
        return;
    }
    currentTab_ = tab;
    if (tab != nullptr) {
        ensureVisible(tab->entry.page);
    }
    announceSelection();
}

void TabBar::announceSelection() {
    const TabPage page = currentPage();
    const GuardedPtr<TabBar> self(this);
    currentPageChanged.emit(page);
    if (!self) {
        return;
    }
    currentWindowChanged.emit(page.window());
    if (self) {
        Refresh();
    }
}

TabPage TabBar::currentPage() const {
    return currentTab_ != nullptr ? currentTab_->entry.page : TabPage();
}

int TabBar::currentIndex() const {
    const auto& tabs = currentGroup_->tabs;
    const auto found = std::find(tabs.begin(), tabs.end(), currentTab_);
    return currentTab_ != nullptr && found != tabs.end() ? static_cast<int>(found - tabs.begin()) : -1;
}

TabPage TabBar::page(int index) const {
    return index >= 0 && index < tabCount() ? allTabs_[static_cast<size_t>(index)]->entry.page : TabPage();
}

int TabBar::indexOf(const TabPage& page) const {
    const auto& tabs = currentGroup_->tabs;
    const auto found =
        std::find_if(tabs.begin(), tabs.end(), [&page](const TabItem* t) { return t->entry.page == page; });
    return found != tabs.end() ? static_cast<int>(found - tabs.begin()) : -1;
}

const TabEntry& TabBar::entry(const TabPage& page) const {
    const TabItem* tab = findTab(page);
    return tab != nullptr ? tab->entry : emptyEntry();
}

const TabEntry& TabBar::entryAt(int index) const {
    return index >= 0 && index < tabCount() ? allTabs_[static_cast<size_t>(index)]->entry : emptyEntry();
}

void TabBar::setEntry(int index, const TabEntry& entry) {
    if (index < 0 || index >= tabCount()) {
        return;
    }
    TabItem& tab = *allTabs_[static_cast<size_t>(index)];
    const TabPage page = tab.entry.page;
    tab.entry = entry;
    tab.entry.page = page;
    layoutTabs(true);
}

void TabBar::setTabHidden(const TabPage& page, bool hidden) {
    if (TabItem* tab = findTab(page)) {
        tab->hidden = hidden;
        layoutTabs(true);
    }
}

bool TabBar::isTabHidden(const TabPage& page) const {
    const TabItem* tab = findTab(page);
    return tab == nullptr || tab->hidden;
}

wxRect TabBar::tabRect(const TabPage& page) const {
    const TabItem* tab = findTab(page);
    return tab != nullptr ? tabItemRect(*tab, GetClientSize(), flat_) : wxRect();
}

void TabBar::ensureVisible(const TabPage& page) {
    TabItem* tab = findTab(page);
    if (tab == nullptr) {
        return;
    }
    if (tab->group != currentGroup_) {
        setCurrentGroup(tab->group);
    }
    const int index = indexOf(page);
    TabGroup& group = *currentGroup_;
    if (tab->toX < areaLeft_) {
        group.scrollIndex = index;
    } else if (tab->toX + tab->toWidth > areaRight_) {
        int width = 0;
        int first = index;
        for (int i = index; i >= 0; --i) {
            width += tabWidth(*group.tabs[static_cast<size_t>(i)]);
            if (width > areaRight_ - areaLeft_) {
                break;
            }
            first = i;
        }
        group.scrollIndex = first;
    }
    layoutTabs(true);
}

// Groups

TabGroup* TabBar::addGroup(const String& name) {
    groups_.push_back(std::make_unique<TabGroup>(name, freshId()));
    relayout();
    return groups_.back().get();
}

TabGroup* TabBar::group(int index) const {
    if (index == 0) {
        return const_cast<TabGroup*>(&ungrouped_);
    }
    return index > 0 && index < groupCount() ? groups_[static_cast<size_t>(index - 1)].get() : nullptr;
}

void TabBar::setCurrentGroup(TabGroup* group) {
    currentGroup_ = group;
    groupButton_.entry.label = group->name;
    const auto& tabs = group->tabs;
    const auto remembered = std::find(tabs.begin(), tabs.end(), group->currentTab);
    const GuardedPtr<TabBar> self(this);
    setCurrentIndex(remembered != tabs.end() ? static_cast<int>(remembered - tabs.begin()) : 0);
    if (self) {
        relayout();
    }
}

void TabBar::selectGroupById(const Uuid& id) {
    if (id == newGroupEntry_.id) {
        newGroupRequested.emit();
        return;
    }
    if (id == ungrouped_.id) {
        setCurrentGroup(&ungrouped_);
        return;
    }
    for (const auto& group : groups_) {
        if (group->id == id) {
            setCurrentGroup(group.get());
            return;
        }
    }
}

// Look and features

void TabBar::setFlat(bool flat) {
    flat_ = flat;
    updateHeight();
    relayout();
    Refresh();
}

void TabBar::setButtonShown(Button which, bool shown) {
    if (which != noButton) {
        this->*buttonSlots[which - 1].shown = shown;
        relayout();
    }
}

void TabBar::updateHeight() {
    margin_ = flat_ ? 0 : 2;
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const int text = dc.GetTextExtent("Ag").y;
    SetMinSize(wxSize(-1, static_cast<int>(scaleToDpi(this, 4u)) + margin_ + std::max(text, 16) + 2));
    groupButton_.x = margin_;
}

// Layout

int TabBar::tabWidth(const TabItem& tab) const {
    wxScreenDC dc;
    dc.SetFont(GetFont());
    int width = dc.GetTextExtent(toWxString(tab.entry.label)).x;
    if (!tab.entry.icon.empty()) {
        width += tab.entry.icon.size(const_cast<TabBar*>(this)).x + 2;
    }
    width += (flat_ ? 0 : 1) + 2 * static_cast<int>(scaleToDpi(const_cast<TabBar*>(this), 4u)) + 2;
    width = std::max(width, minTabWidth_);
    return minTabWidth_ < maxTabWidth_ ? std::min(width, maxTabWidth_) : width;
}

void TabBar::relayout() {
    const wxSize client = GetClientSize();
    if (groups_.size() > 1) {
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        groupButton_.width = dc.GetTextExtent("Ungrouped12345").x;
    } else {
        groupButton_.width = client.y;
    }
    const int groupEnd = groupButtonShown_ ? groupButton_.x + groupButton_.width : 0;
    int right = client.x - margin_;
    for (auto [shown, item] : {std::pair{closeButtonShown_, &closeButton_}, {windowListShown_, &windowListButton_}}) {
        if (shown) {
            right -= item->width;
            item->x = right;
        }
    }
    if (scrollButtonsShown_) {
        scrollLeftButton_.x = groupEnd;
        scrollRightButton_.x = right - scrollRightButton_.width;
        areaLeft_ = scrollLeftButton_.x + scrollLeftButton_.width;
        areaRight_ = scrollRightButton_.x;
    } else {
        areaLeft_ = groupButtonShown_ ? groupEnd : margin_;
        // The buttons on the right are never covered by tabs.
        areaRight_ = right;
    }
    layoutTabs(false);
}

void TabBar::computeMaxScrollIndex() {
    TabGroup& group = *currentGroup_;
    maxScrollIndex_ = 0;
    int sum = 0;
    for (int i = static_cast<int>(group.tabs.size()) - 1; i >= 0; --i) {
        const TabItem& tab = *group.tabs[static_cast<size_t>(i)];
        sum += tab.hidden ? 0 : tabWidth(tab);
        if (sum > areaRight_ - areaLeft_) {
            maxScrollIndex_ = i + 1;
            break;
        }
    }
    group.scrollIndex = std::clamp(group.scrollIndex, 0, maxScrollIndex_);
}

void TabBar::layoutTabs(bool animate) {
    computeMaxScrollIndex();
    TabGroup& group = *currentGroup_;
    if (group.tabs.empty()) {
        layoutAnimating_ = false;
        updateTimer();
        Refresh();
        return;
    }
    int x = areaLeft_;
    for (int i = 0; i < group.scrollIndex; ++i) {
        const TabItem& tab = *group.tabs[static_cast<size_t>(i)];
        x -= tab.hidden ? 0 : tabWidth(tab);
    }
    const auto retarget = [animate](int& value, int& from, int& to, float& progress, int target) {
        if (target == to && (progress >= 1.0f || animate)) {
            return;
        }
        to = target;
        if (animate) {
            from = value;
            progress = 0.0f;
        } else {
            value = target;
            progress = 1.0f;
        }
    };
    layoutAnimating_ = false;
    for (TabItem* tab : group.tabs) {
        const int targetWidth = tab->hidden ? 0 : tabWidth(*tab);
        retarget(tab->width, tab->fromWidth, tab->toWidth, tab->widthProgress, targetWidth);
        if (!tab->dragging) {
            retarget(tab->x, tab->fromX, tab->toX, tab->xProgress, x);
        }
        x += targetWidth;
        layoutAnimating_ = layoutAnimating_ || tab->xProgress < 1.0f || tab->widthProgress < 1.0f;
    }
    updateTimer();
    Refresh();
}

// Animation

void TabBar::updateTimer() {
    const bool needed = hoverAnimating_ || layoutAnimating_ || scrollDirection_ != 0;
    if (needed && !animTimer_) {
        animTimer_ = AnimTimer::instance();
        animTimer_->tick.connect([this] { onTick(); }, this);
        lastFrame_ = std::chrono::steady_clock::now();
    } else if (!needed && animTimer_) {
        animTimer_->tick.disconnect(this);
        animTimer_ = nullptr;
    }
}

bool TabBar::animateLayout(float f) {
    bool running = false;
    for (TabItem* tab : currentGroup_->tabs) {
        if (!tab->dragging) {
            running = step(tab->x, tab->fromX, tab->toX, tab->xProgress, f) || running;
        }
        running = step(tab->width, tab->fromWidth, tab->toWidth, tab->widthProgress, f) || running;
    }
    return running;
}

bool TabBar::animateHover(float f) {
    bool running = false;
    const auto fade = [f, &running](TabItem& item) {
        const float target = item.hovered ? 1.0f : 0.0f;
        item.hoverFade = std::clamp(item.hoverFade + (item.hovered ? f : -f), 0.0f, 1.0f);
        running = running || item.hoverFade != target;
    };
    for (TabItem* tab : currentGroup_->tabs) {
        fade(*tab);
    }
    for (Button which : {windowListButton, closeButton, groupButton, scrollLeft, scrollRight}) {
        if (TabItem* item = button(which)) {
            fade(*item);
        }
    }
    return running;
}

void TabBar::onTick() {
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double, std::milli>(now - lastFrame_).count();
    lastFrame_ = now;
    const float f = static_cast<float>(elapsed / animationMs);
    layoutAnimating_ = animateLayout(f);
    hoverAnimating_ = animateHover(f);
    if (scrollDirection_ != 0) {
        scrollElapsed_ += elapsed;
        if (scrollElapsed_ > scrollRepeatMs) {
            scrollElapsed_ -= scrollRepeatMs;
            scrollElapsed_ = std::min(scrollElapsed_, scrollRepeatMs);
            scrollBy(scrollDirection_);
        }
    }
    Refresh();
    Update();
    updateTimer();
}

void TabBar::scrollBy(int tabs) {
    currentGroup_->scrollIndex = std::clamp(currentGroup_->scrollIndex + tabs, 0, maxScrollIndex_);
    layoutTabs(true);
}

// Mouse

TabBar::Button TabBar::hitTest(const wxPoint& point, TabItem** tab) const {
    *tab = nullptr;
    const wxSize client = GetClientSize();
    Button hit = noButton;
    for (Button which : {windowListButton, closeButton, groupButton, scrollLeft, scrollRight}) {
        const TabItem* item = button(which);
        if (item != nullptr && tabItemRect(*item, client, flat_).Contains(point)) {
            hit = which;
        }
    }
    if (hit != noButton || point.x < areaLeft_ || point.x >= areaRight_) {
        return hit;
    }
    for (TabItem* candidate : currentGroup_->tabs) {
        if (candidate->width > 0 && tabItemRect(*candidate, client, flat_).Contains(point)) {
            *tab = candidate;
            break;
        }
    }
    return noButton;
}

void TabBar::updateHover(const wxPoint& point, bool inside) {
    TabItem* tab = nullptr;
    const Button hit = inside ? hitTest(point, &tab) : noButton;
    for (TabItem* candidate : currentGroup_->tabs) {
        candidate->hovered = candidate == tab;
    }
    for (Button which : {windowListButton, closeButton, groupButton, scrollLeft, scrollRight}) {
        TabItem* item = button(which);
        if (item != nullptr) {
            item->hovered = which == hit;
            if (item->pressed) {
                item->hoverFade = 0.0f;
            }
        }
    }
    wxString tip;
    if (tab != nullptr) {
        tip = toWxString(tab->entry.toolTip);
    }
    for (const ButtonTip& entry : buttonTips) {
        if (entry.button == hit) {
            tip = toWxString(tr(entry.text));
        }
    }
    SetToolTip(tip);
    hoverAnimating_ = true;
    updateTimer();
}

void TabBar::onMouseDown(wxMouseEvent& event) {
    const wxPoint point = event.GetPosition();
    TabItem* tab = nullptr;
    const Button hit = hitTest(point, &tab);
    if (tab != nullptr) {
        const GuardedPtr<TabBar> self(this);
        setCurrentIndex(indexOf(tab->entry.page));
        if (!self) {
            return;
        }
    }
    scrollDirection_ = 0;
    scrollElapsed_ = 0.0;
    if (hit == scrollLeft || hit == scrollRight) {
        scrollDirection_ = hit == scrollLeft ? -1 : 1;
        scrollBy(scrollDirection_);
    }
    if (event.GetEventType() == wxEVT_LEFT_DOWN || event.GetEventType() == wxEVT_LEFT_DCLICK) {
        if (TabItem* previous = button(pressedButton_)) {
            previous->pressed = false;
        }
        pressedButton_ = hit;
        if (TabItem* pressed = button(hit)) {
            pressed->pressed = true;
        }
        pressOnTab_ = tab != nullptr;
        pressPoint_ = point;
        dragging_ = false;
        if (!HasCapture()) {
            CaptureMouse();
        }
    }
    updateHover(point, true);
}

void TabBar::onMotion(wxMouseEvent& event) {
    const wxPoint point = event.GetPosition();
    if (!HasCapture()) {
        updateHover(point, true);
        return;
    }
    if (!dragging_ && std::abs(point.x - pressPoint_.x) + std::abs(point.y - pressPoint_.y) >= 3) {
        dragging_ = true;
        onDragStarted();
    }
    if (dragging_) {
        onDragMoved(point);
    }
}

void TabBar::onLeftUp(wxMouseEvent& event) {
    if (!HasCapture()) {
        return;
    }
    ReleaseMouse();
    dragging_ = false;
    onDragEnded(event.GetPosition());
}

void TabBar::onCaptureLost(wxMouseCaptureLostEvent& /*event*/) {
    dragging_ = false;
    onDragCancelled();
}

void TabBar::onLeave(wxMouseEvent& event) {
    if (HasCapture()) {
        return;
    }
    layoutTabs(true);
    updateHover(event.GetPosition(), false);
}

void TabBar::onDragStarted() {
    if (!dragEnabled_ || currentTab_ == nullptr) {
        return;
    }
    dragStartX_ = currentTab_->x;
    currentTab_->dragging = pressOnTab_;
}

void TabBar::onDragMoved(const wxPoint& point) {
    if (currentTab_ == nullptr || !currentTab_->dragging) {
        return;
    }
    TabItem& dragged = *currentTab_;
    const int rightmost = std::max(areaLeft_, areaRight_ - dragged.width);
    dragged.x = dragged.toX = std::clamp(dragStartX_ + point.x - pressPoint_.x, areaLeft_, rightmost);
    const int centre = dragged.x + dragged.width / 2;
    auto& tabs = currentGroup_->tabs;
    const auto draggedAt = std::find(tabs.begin(), tabs.end(), &dragged);
    for (auto other = tabs.begin(); other != tabs.end(); ++other) {
        // By where the neighbour is going: its sliding would swap it back.
        if (*other != &dragged && centre >= (*other)->toX && centre < (*other)->toX + (*other)->toWidth) {
            std::iter_swap(draggedAt, other);
            renumber();
            layoutTabs(true);
            break;
        }
    }
    Refresh();
}

void TabBar::onDragCancelled() {
    scrollDirection_ = 0;
    for (TabItem* tab : currentGroup_->tabs) {
        tab->dragging = false;
    }
    layoutTabs(true);
}

void TabBar::onDragEnded(const wxPoint& point) {
    onDragCancelled();
    TabItem* pressed = button(pressedButton_);
    if (pressed != nullptr) {
        pressed->pressed = false;
    }
    pressedButton_ = noButton;
    if (pressed != nullptr && tabItemRect(*pressed, GetClientSize(), flat_).Contains(point) && pressed->action) {
        pressed->action(*this);
    }
    updateTimer();
}

void TabBar::requestCloseOfCurrent() {
    if (currentTab_ == nullptr) {
        return;
    }
    if (closePageRequested.impl()->hasLiveSlots()) {
        closePageRequested.emit(currentTab_->entry.page);
    } else if (closeWindowRequested.impl()->hasLiveSlots()) {
        closeWindowRequested.emit(currentTab_->window);
    }
}

// Menus

void TabBar::showWindowList() {
    wxMenu menu;
    const MenuActions actions = fillWindowList(menu);
    popUpMenu(menu, actions, windowListButton_.x);
}

void TabBar::showGroupMenu() {
    wxMenu menu;
    const MenuActions actions = fillGroupMenu(menu);
    popUpMenu(menu, actions, groupButton_.x);
}

void TabBar::popUpMenu(wxMenu& menu, const MenuActions& actions, int x) {
    const int chosen = GetPopupMenuSelectionFromUser(menu, wxPoint(x, GetClientSize().y)) - firstMenuId;
    if (chosen >= 0 && chosen < static_cast<int>(actions.size())) {
        actions[static_cast<size_t>(chosen)]();
    }
}

TabBar::MenuActions TabBar::fillWindowList(wxMenu& menu) {
    MenuActions actions;
    if (groupButtonShown_) {
        menu.SetTitle(toWxString(currentGroup_->name));
    }
    const auto addTabs = [this, &actions](wxMenu& target, const TabGroup& group) {
        for (const TabItem* tab : group.tabs) {
            auto* item =
                new wxMenuItem(&target, firstMenuId + static_cast<int>(actions.size()), toWxString(tab->entry.label));
            const wxBitmap icon = windowListIcon(tab->entry.icon.getBitmap(this), tab == currentTab_);
            if (icon.IsOk()) {
                item->SetBitmap(icon);
            }
            target.Append(item);
            actions.push_back([this, page = tab->entry.page] { selectPage(page); });
        }
    };
    addTabs(menu, *currentGroup_);
    if (!groups_.empty()) {
        menu.AppendSeparator();
        const auto addSubmenu = [&](const TabGroup& group) {
            auto* submenu = new wxMenu;
            addTabs(*submenu, group);
            menu.AppendSubMenu(submenu, toWxString(group.name));
        };
        addSubmenu(ungrouped_);
        for (const auto& group : groups_) {
            addSubmenu(*group);
        }
    }
    return actions;
}

TabBar::MenuActions TabBar::fillGroupMenu(wxMenu& menu) {
    MenuActions actions;
    const auto add = [&menu, &actions](const String& label, bool check, bool checked, std::function<void()> action) {
        const int id = firstMenuId + static_cast<int>(actions.size());
        wxMenuItem* item = check ? menu.AppendCheckItem(id, toWxString(label)) : menu.Append(id, toWxString(label));
        if (check) {
            item->Check(checked);
        }
        actions.push_back(std::move(action));
    };
    if (newGroupEntryShown_) {
        add(newGroupEntry_.name, false, false, [this] { selectGroupById(newGroupEntry_.id); });
    }
    if (manageEntryShown_) {
        add(tr("Manage..."), false, false, [this] { manageGroupsRequested.emit(); });
    }
    if (!actions.empty()) {
        menu.AppendSeparator();
    }
    add(ungrouped_.name, true, currentGroup_ == &ungrouped_, [this] { setCurrentGroup(&ungrouped_); });
    for (const auto& group : groups_) {
        TabGroup* target = group.get();
        add(group->name, true, currentGroup_ == target, [this, target] { setCurrentGroup(target); });
    }
    return actions;
}

// Painting

void TabBar::onSize(wxSizeEvent& event) {
    event.Skip();
    relayout();
}

void TabBar::onPaint(wxPaintEvent& /*event*/) {
    BufferedPaintDC dc(backBuffer_, this);
    paintBar(dc);
}

template <class Painter>
void TabBar::paintItems(wxDC& dc, const Painter& painter) {
    const wxSize client = GetClientSize();
    const wxRect area(areaLeft_, 0, std::max(0, areaRight_ - areaLeft_), client.y);
    constexpr bool shadows = requires {
        painter.drawTabShadow(dc, *currentTab_, this, tabShadow_);
    };
    std::vector<const TabItem*> others;
    for (const TabItem* tab : currentGroup_->tabs) {
        if (tab != currentTab_ && tab->width > 0 && tab->x + tab->width > areaLeft_ && tab->x < areaRight_) {
            others.push_back(tab);
        }
    }
    if constexpr (shadows) {
        for (const TabItem* tab : others) {
            painter.drawTabShadow(dc, *tab, this, tabShadow_);
        }
    }
    for (const TabItem* tab : others) {
        painter.drawTab(dc, *tab, this, false, area);
    }
    for (Button which : {groupButton, scrollLeft}) {
        if (const TabItem* item = button(which)) {
            painter.drawButton(dc, *item, this);
        }
    }
    if (currentTab_ != nullptr && currentTab_->group == currentGroup_ && currentTab_->width > 0) {
        if constexpr (shadows) {
            painter.drawTabShadow(dc, *currentTab_, this, tabShadow_);
        }
        painter.drawTab(dc, *currentTab_, this, true, area);
    }
    for (Button which : {windowListButton, closeButton, scrollRight}) {
        if (const TabItem* item = button(which)) {
            painter.drawButton(dc, *item, this);
        }
    }
}

void TabBar::paintBar(wxDC& dc) {
    const wxSize client = GetClientSize();
    const wxColour line = getThemeColour(16);
    if (flat_) {
        dc.SetBackground(wxBrush(backgroundColour()));
        dc.Clear();
        scrollLeftButton_.enabled = scrollRightButton_.enabled = true;
        paintItems(dc, TabBarFlatPainter(backgroundColour()));
    } else {
        dc.GradientFillLinear(wxRect(client), wxColour(0xAA, 0xAA, 0xAA), wxColour(0xBB, 0xBB, 0xBB), wxNORTH);
        scrollLeftButton_.enabled = currentGroup_->scrollIndex > 0;
        scrollRightButton_.enabled = currentGroup_->scrollIndex < maxScrollIndex_;
        paintItems(dc, TabBarGradientPainter());
        dc.SetPen(wxPen(wxColour(0xAA, 0xAA, 0xAA)));
        const bool gap = currentTab_ != nullptr && currentTab_->width > 0;
        const int gapLeft = gap ? currentTab_->x : client.x;
        const int gapRight = gap ? currentTab_->x + currentTab_->width : client.x;
        dc.DrawLine(0, client.y - 2, gapLeft, client.y - 2);
        dc.DrawLine(gapRight, client.y - 2, client.x, client.y - 2);
    }
    dc.SetPen(wxPen(line));
    dc.DrawLine(0, client.y - 1, client.x, client.y - 1);
}

}  // namespace vorn::gui::wx
