#include "vorn/gui/wx/shell/vorn_gui_wx_shellclipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <memory>

#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/shell/vorn_shellfile.h"

namespace vorn::gui::wx {

namespace {

constexpr char kCopiedFilesFormat[] = "x-special/gnome-copied-files";
constexpr std::string_view kCut = "cut";
constexpr std::string_view kCopy = "copy";

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

std::string fileUrl(const String& path) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char byte : toUtf8(path)) {
        const auto c = static_cast<unsigned char>(byte);
        if (isUnreserved(c)) {
            url += byte;
        } else {
            url += '%';
            url += kDigits[c >> 4];
            url += kDigits[c & 0xF];
        }
    }
    return url;
}

std::unique_ptr<wxDataObject> clipboardData(const ClipboardFiles& files) {
    auto list = std::make_unique<wxFileDataObject>();
    for (const String& file : files.files) {
        list->AddFile(toWxString(file));
    }
    const std::string text = formatCopiedFiles(files);
    auto copied = std::make_unique<wxCustomDataObject>(wxDataFormat(kCopiedFilesFormat));
    copied->SetData(text.size(), text.data());
    auto both = std::make_unique<wxDataObjectComposite>();
    both->Add(copied.release(), true);
    both->Add(list.release());
    return both;
}

}  // namespace

std::string formatCopiedFiles(const ClipboardFiles& files) {
    std::string text(files.cut ? kCut : kCopy);
    for (const String& file : files.files) {
        text += '\n';
        text += fileUrl(file);
    }
    return text;
}

ClipboardFiles parseCopiedFiles(std::string_view text) {
    ClipboardFiles result;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (first) {
            result.cut = line == kCut;
            first = false;
            continue;
        }
        const String path = pathFromFileUrl(String::fromUtf8(line));
        if (!path.isEmpty()) {
            result.files.push_back(path);
        }
    }
    return result;
}

ClipboardFiles readClipboardFiles() {
    const wxClipboardLocker lock;
    if (!lock) {
        return {};
    }
    const wxDataFormat copiedFormat(kCopiedFilesFormat);
    if (wxTheClipboard->IsSupported(copiedFormat)) {
        wxCustomDataObject copied(copiedFormat);
        if (wxTheClipboard->GetData(copied)) {
            return parseCopiedFiles({static_cast<const char*>(copied.GetData()), copied.GetSize()});
        }
    }
    ClipboardFiles result;
    wxFileDataObject files;
    if (wxTheClipboard->IsSupported(wxDF_FILENAME) && wxTheClipboard->GetData(files)) {
        for (const wxString& file : files.GetFilenames()) {
            result.files.push_back(fromWxString(file));
        }
    }
    return result;
}

bool writeClipboardFiles(const ClipboardFiles& files) {
    const wxClipboardLocker lock;
    return wxTheClipboard->IsOpened() && wxTheClipboard->SetData(clipboardData(files).release());
}

void clearClipboard() {
    const wxClipboardLocker lock;
    if (wxTheClipboard->IsOpened()) {
        wxTheClipboard->Clear();
    }
}

}  // namespace vorn::gui::wx
