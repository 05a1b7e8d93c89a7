#pragma once

#include <memory>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_string.h"

namespace vorn {

// A walk up the namespace that did not reach the root (the operation's name).
class ShellException : public Exception {
public:
    using Exception::Exception;
};

// An item's location from the namespace root: the id of a place (a known
// folder or a mount point) and then the names of the items below it. The
// root itself (the desktop) is the empty list.
using ShellItemIdList = std::vector<String>;

// One item of the namespace the file browser shows: a virtual root holding
// the places (home, documents, desktop, the file system and each mounted
// volume), with the file system below each place.
class ShellNode {
public:
    ShellNode() = default;  // empty: no item
    // Parses a path text (trimmed; file URLs become paths) into the place
    // with the longest matching folder; empty when nothing exists there.
    explicit ShellNode(const String& pathText);
    static ShellNode desktop();
    // The item of an id list; empty when it does not resolve.
    static ShellNode fromItemIdList(const ShellItemIdList& ids);

    ShellNode child(const String& name) const;
    ShellNode parent() const;

    bool isValid() const { return valid_; }
    bool isDesktop() const { return valid_ && ids_.empty(); }
    const ShellItemIdList& itemIdList() const { return ids_; }
    // The file-system path; empty for the root.
    String toPath() const { return path_; }
    bool isFile() const;

    String displayName() const;
    String displayNameInFolder() const { return displayName(); }
    String editingName() const;
    String addressBarName() const;
    // The type description of the item ("Folder", "PNG image", ...).
    String typeName() const;

    // 0 for the same item; otherwise the order of the id lists (an empty node first).
    int compare(const ShellNode& other) const;

    // The places below the root, in the order the browser lists them.
    static std::vector<ShellNode> places();

private:
    ShellNode(ShellItemIdList ids, String path) : ids_(std::move(ids)), path_(std::move(path)), valid_(true) {}

    ShellItemIdList ids_;
    String path_;
    bool valid_ = false;
};

// The desktop's themed icon names for files of an extension (without the
// dot), most specific first; empty when the type is unknown. The GUI turns
// the first name its icon theme has into the type's bitmap.
std::vector<String> fileTypeIconNames(const String& extension);
// The desktop's description of files of an extension ("PNG image").
String fileTypeName(const String& extension);

// A shared, cheaply copied handle to a node, with what the address bar needs.
class ShellPath {
public:
    ShellPath() : node_(std::make_shared<const ShellNode>()) {}
    explicit ShellPath(const String& pathText) : node_(std::make_shared<const ShellNode>(pathText)) {}
    explicit ShellPath(const ShellNode& node) : node_(std::make_shared<const ShellNode>(node)) {}
    static ShellPath parse(const String& text) { return ShellPath(text); }
    static ShellPath desktop() { return ShellPath(ShellNode::desktop()); }
    // There is no network neighbourhood folder here: an empty path.
    static ShellPath network() { return ShellPath(); }

    const ShellNode& node() const { return *node_; }
    ShellPath parent() const;
    ShellPath child(const String& name) const;

    bool isValid() const { return node_->isValid(); }
    bool isDesktop() const { return node_->isDesktop(); }
    bool isFile() const { return node_->isFile(); }
    String toPath() const { return node_->toPath(); }
    String displayName() const { return node_->displayName(); }
    String displayNameInFolder() const { return node_->displayNameInFolder(); }
    String addressBarName() const { return node_->addressBarName(); }
    ShellItemIdList cloneItemIdList() const { return node_->itemIdList(); }

    friend bool operator==(const ShellPath& a, const ShellPath& b) {
        return a.node_ == b.node_ || a.node_->compare(*b.node_) == 0;
    }

    // Steps from this path up to the root; throws ShellException at 256.
    int getDepth() const;
    // This path and its parents up to (not including) the root.
    std::vector<ShellPath> getBreadCrumbsReversed() const;
    std::vector<ShellPath> getBreadCrumbs() const;
    // The in-folder names from the place down, separated by "/".
    String getDisplayPathAddressBar() const;
    // The same location below otherRoot as path has below its crumb whose
    // file-system path is otherRoot's; empty when there is none.
    static ShellPath reroot(const ShellPath& path, const ShellPath& otherRoot);

private:
    std::shared_ptr<const ShellNode> node_;
};

}  // namespace vorn
