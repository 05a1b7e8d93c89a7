#include "vorn/shell/vorn_shellfile.h"

#include <gio/gio.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>

#include "vorn/system/vorn_file.h"
#include "vorn/system/vorn_filehandle.h"

namespace vorn {

namespace fs = std::filesystem;

namespace {

bool withGFile(const String& path, const std::function<bool(GFile*)>& action) {
    GFile* file = g_file_new_for_path(toUtf8(path).c_str());
    const bool ok = action(file);
    g_object_unref(file);
    return ok;
}

bool launchDefault(const String& path) {
    return withGFile(path, [](GFile* file) {
        gchar* uri = g_file_get_uri(file);
        GError* error = nullptr;
        const bool ok = g_app_info_launch_default_for_uri(uri, nullptr, &error) != FALSE;
        if (error) {
            g_error_free(error);
        }
        g_free(uri);
        return ok;
    });
}

}  // namespace

String pathFromFileUrl(const String& url) {
    if (!isFileUrl(url)) {
        return String();
    }
    gchar* path = g_filename_from_uri(toUtf8(url).c_str(), nullptr, nullptr);
    if (!path) {
        return String();
    }
    String result = String::fromUtf8(path);
    g_free(path);
    return result;
}

String pathFromUrlOrText(const String& text) {
    String path = trimBlanks(text);
    if (isFileUrl(path)) {
        path = pathFromFileUrl(path);
    }
    return makePreferred(path);
}

bool deleteToRecycleBin(const String& path, bool allowUndo) {
    if (!allowUndo) {
        std::error_code error;
        return fs::remove_all(toFsPath(path), error) > 0 && !error;
    }
    return withGFile(path, [](GFile* file) {
        GError* error = nullptr;
        const bool ok = g_file_trash(file, nullptr, &error) != FALSE;
        if (error) {
            g_error_free(error);
        }
        return ok;
    });
}

bool shellFileOperation(int operation, const std::vector<String>& sources, const std::vector<String>& destinations) {
    if (sources.empty()) {
        return true;
    }
    if (operation == ShellDelete) {
        return std::all_of(sources.begin(), sources.end(),
                           [](const String& source) { return deleteToRecycleBin(source, true); });
    }
    if (destinations.empty()) {
        return false;
    }
    // One destination is a folder receiving every source; several pair up with the sources.
    const bool paired = destinations.size() > 1;
    if (paired && destinations.size() != sources.size()) {
        return false;
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const String target = paired || operation == ShellRename ? destinations[paired ? i : 0]
                                                                 : joinPath(destinations[0], fileName(sources[i]));
        if (!paired && operation != ShellRename) {
            createDirectories(destinations[0]);
        }
        bool ok = false;
        if (operation == ShellMove || operation == ShellRename) {
            ok = moveFile(sources[i], target);
        } else {
            std::error_code error;
            fs::copy(toFsPath(sources[i]), toFsPath(target),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
            ok = !error;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool shellMoveFiles(const std::vector<String>& sources, const String& destination) {
    return shellFileOperation(ShellMove, sources, {destination});
}

bool shellOpen(const String& path) {
    return launchDefault(path);
}
bool exploreFolder(const String& path) {
    return launchDefault(path);
}
bool showInExplorer(const String& path) {
    return launchDefault(directoryOf(path));
}

}  // namespace vorn
