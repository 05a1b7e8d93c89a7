#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_string.h"

namespace vorn {

// The help texts of one help id ("actions/fileSave"): what windows, actions
// and properties show as their caption, tool tip, status line and help.
struct HelpIdData {
    std::string id;  // UTF-8
    String title;
    String tip;
    String status;
    // The XML text of the help element.
    String help;
    // -1: none.
    std::int32_t context = -1;
};

// "Help ID not found: %0"
class HelpIdNotFoundException : public Exception {
public:
    explicit HelpIdNotFoundException(const std::string& id);
};

// The help table: help ids in byte order with their texts. The program
// defines the ids it uses before any help file is read; the files then fill
// or override single texts. Filled at start-up and read on the GUI thread,
// so it has no lock.
class HelpIdRegistry {
public:
    // Help files come from users and updates, so their size is bounded.
    static constexpr std::size_t maxFileSize = std::size_t{16} << 20;

    HelpIdRegistry() = default;
    HelpIdRegistry(const HelpIdRegistry&) = delete;
    HelpIdRegistry& operator=(const HelpIdRegistry&) = delete;

    // The process-wide table.
    static HelpIdRegistry& instance();

    // The entry of id, added empty (with its id) when absent.
    HelpIdData& define(const std::string& id);
    // Throws HelpIdNotFoundException when id is absent.
    HelpIdData& find(const std::string& id);
    // A new id is added as given (in strict mode it is refused with "Help ID
    // '%0' is invalid"); a known one takes only the non-empty texts and a
    // context of 0 or more, so a later file overrides single texts.
    void merge(const std::string& id, HelpIdData data);
    // Reads a help file's UTF-8 text and merges its items; see HelpXmlReader.
    void load(const char* first, const char* last);
    // Loads the help file at path; false when there is none or it is empty.
    // A file larger than maxFileSize is refused before it is read.
    bool loadFile(const String& path);

    bool isStrict() const { return strict_; }
    void setStrict(bool strict) { strict_ = strict; }

private:
    std::map<std::string, HelpIdData> entries_;
    bool strict_ = false;
};

// HelpIdRegistry::instance().find(id).
HelpIdData& findHelpId(const std::string& id);

}  // namespace vorn
