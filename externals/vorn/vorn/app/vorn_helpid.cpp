#include "vorn/app/vorn_helpid.h"

#include <filesystem>
#include <fstream>

#include "vorn/app/vorn_helpxmlreader.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/system/vorn_file.h"

namespace vorn {

HelpIdNotFoundException::HelpIdNotFoundException(const std::string& id)
    : Exception(tr("Help ID not found: %0").arg(id)) {}

HelpIdRegistry& HelpIdRegistry::instance() {
    static HelpIdRegistry registry;
    return registry;
}

HelpIdData& HelpIdRegistry::define(const std::string& id) {
    HelpIdData& entry = entries_[id];
    if (entry.id.empty()) {
        entry.id = id;
    }
    return entry;
}

HelpIdData& HelpIdRegistry::find(const std::string& id) {
    const auto found = entries_.find(id);
    if (found == entries_.end()) {
        throw HelpIdNotFoundException(id);
    }
    return found->second;
}

void HelpIdRegistry::merge(const std::string& id, HelpIdData data) {
    data.id = id;
    const auto found = entries_.find(id);
    if (found == entries_.end()) {
        if (strict_) {
            throw Exception(tr("Help ID '%0' is invalid").arg(id));
        }
        entries_.emplace(id, std::move(data));
        return;
    }
    HelpIdData& entry = found->second;
    for (auto field : {&HelpIdData::title, &HelpIdData::tip, &HelpIdData::status, &HelpIdData::help}) {
        if (!(data.*field).isEmpty()) {
            entry.*field = std::move(data.*field);
        }
    }
    if (data.context >= 0) {
        entry.context = data.context;
    }
}

void HelpIdRegistry::load(const char* first, const char* last) {
    HelpXmlReader reader(*this, first, last);
}

bool HelpIdRegistry::loadFile(const String& path) {
    std::ifstream file(std::filesystem::path(toUtf8(path)), std::ios::binary);
    if (!file.is_open() && !pathExists(path)) {
        return false;
    }
    // Read in blocks, never more than one block past the bound, so neither a
    // huge file nor one that grows while it is read can exhaust memory.
    std::string bytes;
    char block[65536];
    while (file.is_open() && !file.bad() && bytes.size() <= maxFileSize) {
        file.read(block, sizeof block);
        if (file.gcount() == 0) {
            break;
        }
        bytes.append(block, static_cast<std::size_t>(file.gcount()));
    }
    if (!file.is_open() || file.bad()) {
        throw Exception(tr("Could not open file for reading: %0").arg(path));
    }
    if (bytes.empty()) {
        return false;
    }
    load(bytes.data(), bytes.data() + bytes.size());
    return true;
}

HelpIdData& findHelpId(const std::string& id) {
    return HelpIdRegistry::instance().find(id);
}

}  // namespace vorn
