#include "vorn/shell/vorn_shellpath.h"

#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "vorn/base/vorn_tr.h"
#include "vorn/shell/vorn_shellfile.h"
#include "vorn/system/vorn_file.h"
#include "vorn/system/vorn_filehandle.h"

namespace vorn {

namespace fs = std::filesystem;

namespace {

constexpr int maxDepth = 256;

const char* const homeId = "home";
const char* const documentsId = "documents";
const char* const desktopId = "desktop";
const char* const fileSystemId = "filesystem";
const char* const mountPrefix = "mount:";

struct Place {
    String id;
    String folder;
};

bool isMountPoint(const fs::path& folder) {
    struct stat self {
    }, parent{};
    return ::stat(folder.c_str(), &self) == 0 && ::stat(folder.parent_path().c_str(), &parent) == 0 &&
           S_ISDIR(self.st_mode) && self.st_dev != parent.st_dev;
}

// Mounted volumes in the usual places of removable media.
std::vector<String> mountFolders() {
    std::vector<String> found;
    const char* user = std::getenv("USER");
    std::vector<fs::path> roots = {"/mnt"};
    if (user && *user) {
        roots.push_back(fs::path("/media") / user);
        roots.push_back(fs::path("/run/media") / user);
    }
    for (const fs::path& root : roots) {
        std::error_code error;
        for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
            if (isMountPoint(it->path())) {
                found.push_back(fromFsPath(it->path()));
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<Place> allPlaces() {
    const char* home = std::getenv("HOME");
    std::vector<Place> places = {
        {homeId, home && *home ? String::fromUtf8(home) : String("/")},
        {documentsId, xdgUserDirectory("XDG_DOCUMENTS_DIR", "Documents")},
        {desktopId, xdgUserDirectory("XDG_DESKTOP_DIR", "Desktop")},
        {fileSystemId, "/"},
    };
    for (const String& mount : mountFolders()) {
        places.push_back({String(mountPrefix) + mount, mount});
    }
    return places;
}

String placeFolder(const String& id) {
    if (id.startsWith(mountPrefix)) {
        return id.mid(std::char_traits<char>::length(mountPrefix));
    }
    for (const Place& place : allPlaces()) {
        if (place.id == id) {
            return place.folder;
        }
    }
    return String();
}

bool exists(const String& path) {
    struct stat info {};
    return ::lstat(toUtf8(path).c_str(), &info) == 0;
}

// The relative elements of path below folder, or false when it is not below it.
bool elementsBelow(const fs::path& path, const fs::path& folder, std::vector<String>& elements) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) {
            continue;  // a trailing separator
        }
        if (p == path.end() || *p != *f) {
            return false;
        }
    }
    elements.clear();
    for (; p != path.end(); ++p) {
        if (!p->empty()) {
            elements.push_back(fromFsPath(*p));
        }
    }
    return true;
}

String queryString(const String& path, const char* attribute) {
    GFile* file = g_file_new_for_path(toUtf8(path).c_str());
    GFileInfo* info = g_file_query_info(file, attribute, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    String result;
    if (info) {
        if (const char* value = g_file_info_get_attribute_string(info, attribute)) {
            result = String::fromUtf8(value);
        }
        g_object_unref(info);
    }
    g_object_unref(file);
    return result;
}

bool isPlainName(const String& name) {
    return !name.isEmpty() && name != String(".") && name != String("..") &&
           name.view().find(u'/') == std::u16string_view::npos;
}

}  // namespace

ShellNode::ShellNode(const String& pathText) {
    const String text = pathFromUrlOrText(pathText);
    if (text.isEmpty()) {
        return;
    }
    const fs::path path = toFsPath(absolutePath(text)).lexically_normal();
    const String normal = fromFsPath(path.has_filename() || path == path.root_path() ? path : path.parent_path());
    if (!exists(normal)) {
        return;
    }
    // The place with the longest folder holding the path.
    std::size_t bestLength = 0;
    for (const Place& place : allPlaces()) {
        std::vector<String> elements;
        if (place.folder.length() >= bestLength && elementsBelow(toFsPath(normal), toFsPath(place.folder), elements)) {
            bestLength = place.folder.length();
            ids_ = {place.id};
            ids_.insert(ids_.end(), elements.begin(), elements.end());
        }
    }
    if (!ids_.empty()) {
        path_ = normal;
        valid_ = true;
    }
}

ShellNode ShellNode::desktop() {
    return ShellNode(ShellItemIdList(), String());
}

ShellNode ShellNode::fromItemIdList(const ShellItemIdList& ids) {
    if (ids.empty()) {
        return desktop();
    }
    String path = placeFolder(ids.front());
    if (path.isEmpty()) {
        return ShellNode();
    }
    for (std::size_t i = 1; i < ids.size(); ++i) {
        if (!isPlainName(ids[i])) {
            return ShellNode();
        }
        path = joinPath(path, ids[i]);
    }
    return exists(path) ? ShellNode(ids, path) : ShellNode();
}

ShellNode ShellNode::child(const String& name) const {
    if (!valid_) {
        return ShellNode();
    }
    if (isDesktop()) {
        for (const ShellNode& place : places()) {
            if (place.ids_.front() == name || place.displayName() == name) {
                return place;
            }
        }
        return ShellNode();
    }
    if (!isPlainName(name)) {
        return ShellNode();
    }
    ShellItemIdList ids = ids_;
    ids.push_back(name);
    const String path = joinPath(path_, name);
    return exists(path) ? ShellNode(std::move(ids), path) : ShellNode();
}

ShellNode ShellNode::parent() const {
    if (!valid_ || ids_.size() <= 1) {
        return desktop();
    }
    ShellItemIdList ids(ids_.begin(), ids_.end() - 1);
    return ShellNode(std::move(ids), parentPath(path_));
}

bool ShellNode::isFile() const {
    return valid_ && !ids_.empty() && isRegularFile(path_);
}

String ShellNode::displayName() const {
    if (!valid_) {
        return String();
    }
    if (ids_.empty()) {
        return tr("Desktop");
    }
    if (ids_.size() == 1) {
        if (ids_.front() == String(homeId)) {
            return tr("Home");
        }
        if (ids_.front() == String(fileSystemId)) {
            return tr("File System");
        }
    }
    const String name = queryString(path_, G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME);
    return name.isEmpty() ? fileName(path_) : name;
}

String ShellNode::editingName() const {
    if (!valid_ || ids_.size() <= 1) {
        return displayName();
    }
    const String name = queryString(path_, G_FILE_ATTRIBUTE_STANDARD_EDIT_NAME);
    return name.isEmpty() ? fileName(path_) : name;
}

String ShellNode::addressBarName() const {
    return path_.isEmpty() ? displayName() : path_;
}

String ShellNode::typeName() const {
    if (!valid_ || ids_.empty()) {
        return String();
    }
    const String type = queryString(path_, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE);
    if (type.isEmpty()) {
        return String();
    }
    gchar* description = g_content_type_get_description(toUtf8(type).c_str());
    String result = description ? String::fromUtf8(description) : String();
    g_free(description);
    return result;
}

int ShellNode::compare(const ShellNode& other) const {
    if (valid_ != other.valid_) {
        return valid_ ? 1 : -1;
    }
    if (ids_ == other.ids_) {
        return 0;
    }
    return ids_ < other.ids_ ? -1 : 1;
}

std::vector<ShellNode> ShellNode::places() {
    std::vector<ShellNode> nodes;
    for (const Place& place : allPlaces()) {
        if (exists(place.folder)) {
            nodes.push_back(ShellNode({place.id}, place.folder));
        }
    }
    return nodes;
}

namespace {

// The content type the desktop guesses for a file name with the extension.
std::string contentTypeOf(const String& extension) {
    const std::string name = "file." + toUtf8(extension);
    gboolean uncertain = FALSE;
    gchar* type = g_content_type_guess(name.c_str(), nullptr, 0, &uncertain);
    std::string result = type ? type : "";
    g_free(type);
    return result;
}

}  // namespace

std::vector<String> fileTypeIconNames(const String& extension) {
    std::vector<String> names;
    const std::string type = contentTypeOf(extension);
    if (type.empty() || g_content_type_is_unknown(type.c_str())) {
        return names;
    }
    GIcon* icon = g_content_type_get_icon(type.c_str());
    if (icon && G_IS_THEMED_ICON(icon)) {
        for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon)); name && *name; ++name) {
            names.push_back(String::fromUtf8(*name));
        }
    }
    if (icon) {
        g_object_unref(icon);
    }
    return names;
}

String fileTypeName(const String& extension) {
    const std::string type = contentTypeOf(extension);
    if (type.empty()) {
        return String();
    }
    gchar* description = g_content_type_get_description(type.c_str());
    String result = description ? String::fromUtf8(description) : String();
    g_free(description);
    return result;
}

// --- ShellPath ------------------------------------------------------------------

ShellPath ShellPath::parent() const {
    return ShellPath(node_->parent());
}

ShellPath ShellPath::child(const String& name) const {
    return ShellPath(node_->child(name));
}

int ShellPath::getDepth() const {
    int depth = 0;
    for (ShellNode node = *node_; !node.isDesktop(); node = node.parent()) {
        if (++depth >= maxDepth) {
            throw ShellException("ShellPath::getDepth");
        }
    }
    return depth;
}

std::vector<ShellPath> ShellPath::getBreadCrumbsReversed() const {
    std::vector<ShellPath> crumbs{*this};
    for (ShellPath step = parent(); step.isValid() && !step.isDesktop(); step = step.parent()) {
        if (crumbs.size() >= static_cast<std::size_t>(maxDepth)) {
            throw ShellException("ShellPath::getBreadCrumbsReversed");
        }
        crumbs.push_back(step);
    }
    return crumbs;
}

std::vector<ShellPath> ShellPath::getBreadCrumbs() const {
    std::vector<ShellPath> crumbs = getBreadCrumbsReversed();
    std::reverse(crumbs.begin(), crumbs.end());
    return crumbs;
}

String ShellPath::getDisplayPathAddressBar() const {
    String text;
    int levels = 0;
    for (ShellPath step = *this; step.isValid() && !step.isDesktop(); step = step.parent()) {
        if (++levels >= maxDepth) {
            throw ShellException("ShellPath::getDisplayPathAddressBar");
        }
        text = text.isEmpty() ? step.displayNameInFolder() : step.displayNameInFolder() + "/" + text;
    }
    return text;
}

ShellPath ShellPath::reroot(const ShellPath& path, const ShellPath& otherRoot) {
    const String rootFolder = otherRoot.toPath();
    if (rootFolder.isEmpty()) {
        return ShellPath();
    }
    const std::vector<ShellPath> crumbs = path.getBreadCrumbsReversed();
    for (std::size_t match = 0; match < crumbs.size(); ++match) {
        if (crumbs[match].toPath() != rootFolder) {
            continue;
        }
        ShellPath result = otherRoot;
        // Children are found by their file names, which display names may dress up.
        for (std::size_t below = match; below-- > 0;) {
            result = result.child(fileName(crumbs[below].toPath()));
            if (!result.isValid()) {
                return ShellPath();
            }
        }
        return result;
    }
    return ShellPath();
}

}  // namespace vorn
