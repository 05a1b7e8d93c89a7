#include "storage/tavolin5_itemxml.h"

#include "storage/setupitemadaptor.h"
#include "storage/tavolin5_ids.h"
#include "storage/tavolin5_session.h"
#include "storage/tavolin5_streamdescriptor.h"
#include "storage/tavolin5_valueform.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/crypto/vorn_base64.h"
#include "vorn/xml/vorn_domxmlformat.h"

#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tavolin5 {
namespace {

const vorn::String rootElementName("tavolin");
const vorn::String dataElementName("v:data");
const vorn::String valueElementPrefix("v:");

// ---- Names ----

struct IdNames {
    std::string_view prefix;
    std::string_view (*nameOf)(uint16_t);
    bool (*idOf)(std::string_view, uint16_t&);
    const char* unknownMessage;
};

const IdNames typeNames{"TID_", &typeIdName, &typeIdByName, "Unrecognised type ID: %0"};
const IdNames valueNames{"VID_", &valueIdName, &valueIdByName, "Unrecognised value ID: %0"};

vorn::String nameOf(const IdNames& names, uint16_t id) {
    std::string_view name = names.nameOf(id);
    if (name.empty()) {
        return vorn::String("_") + vorn::String::number(id);
    }
    if (name.substr(0, names.prefix.size()) == names.prefix) {
        name.remove_prefix(names.prefix.size());
    }
    return vorn::String(std::string(name).c_str());
}

// "_" and a decimal number of any length, taken modulo 65536.
bool numberedId(std::string_view name, uint16_t& id) {
    if (name.size() < 2 || name[0] != '_') {
        return false;
    }
    uint32_t value = 0;
    for (char digit : name.substr(1)) {
        if (digit < '0' || digit > '9') {
            return false;
        }
        value = (value * 10 + static_cast<uint32_t>(digit - '0')) & 0xFFFF;
    }
    id = static_cast<uint16_t>(value);
    return true;
}

uint16_t idOf(const IdNames& names, const vorn::String& name) {
    const std::string narrow = vorn::toUtf8(name);
    uint16_t id = 0;
    if (numberedId(narrow, id) || names.idOf(std::string(names.prefix) + narrow, id)) {
        return id;
    }
    throw vorn::Exception(vorn::tr(names.unknownMessage).arg(name));
}

// ---- Value texts ----

[[noreturn]] void conversionError() {
    throw vorn::Exception(vorn::tr("Type conversion error"));
}

double storedDouble(TV5_ITEM item, TV5_VID vid) {
    double value = 0;
    return TV5_getValue(item, vid, &value, sizeof value) == sizeof value ? value : 0.0;
}

vorn::String doubleText(double value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return vorn::String(text.str().c_str());
}

vorn::String valueText(const SetupItemAdaptor& values, TV5_VID vid, const ValueForm& form) {
    TV5_ITEM item = values.item();
    switch (form.kind) {
        case ValueForm::Bool:
            return vorn::String(unsignedValue(item, vid, 1) != 0 ? "1" : "0");
        case ValueForm::Unsigned:
            return vorn::String::number(unsignedValue(item, vid, form.size));
        case ValueForm::Double:
            return doubleText(storedDouble(item, vid));
        case ValueForm::Text:
            return values.getString(vid);
        case ValueForm::None:
        case ValueForm::Binary:
            break;
    }
    return vorn::String();
}

void checkStored(int32_t status, TV5_VID vid) {
    if (status != TV5_OK) {
        throw vorn::Exception(vorn::tr("Could not store value %0 (error %1)").arg(nameOf(valueNames, vid)).arg(status));
    }
}

void storeUnsigned(TV5_ITEM item, TV5_VID vid, uint64_t value, uint32_t size) {
    if (size < 8 && value >> (8 * size) != 0) {
        conversionError();
    }
    checkStored(setUnsignedValue(item, vid, value, size), vid);
}

void storeBytes(TV5_ITEM item, TV5_VID vid, const std::vector<uint8_t>& bytes) {
    checkStored(TV5_setValue(item, vid, bytes.empty() ? nullptr : bytes.data(), static_cast<uint32_t>(bytes.size())),
                vid);
}

std::vector<uint8_t> decodeBase64(const vorn::String& text) {
    std::vector<uint8_t> bytes;
    vorn::base64Decode(text, bytes);
    return bytes;
}

void setValueFromText(TV5_ITEM item, TV5_VID vid, const vorn::String& text) {
    const ValueForm form = valueForm(vid);
    bool ok = true;
    switch (form.kind) {
        case ValueForm::Bool: {
            const bool value = vorn::stringToBool(text, &ok);
            if (ok) {
                storeUnsigned(item, vid, value ? 1 : 0, 1);
            }
            break;
        }
        case ValueForm::Unsigned: {
            const uint64_t value = vorn::stringToUInt64(text, &ok, 10);
            if (ok) {
                storeUnsigned(item, vid, value, form.size);
            }
            break;
        }
        case ValueForm::Double: {
            const double value = vorn::stringToDouble(text, &ok);
            if (ok) {
                checkStored(TV5_setValue(item, vid, &value, sizeof value), vid);
            }
            break;
        }
        case ValueForm::Text:
            checkStored(TV5_setUtf16(item, vid, reinterpret_cast<const uint16_t*>(text.str().c_str())), vid);
            break;
        case ValueForm::Binary:
            storeBytes(item, vid, decodeBase64(text));
            break;
        case ValueForm::None:
            ok = false;
            break;
    }
    if (!ok) {
        conversionError();
    }
}

// ---- Writing ----

void writeValues(const SetupItemAdaptor& values, vorn::DomElement& element) {
    const std::vector<uint16_t> vids = values.getValueList();
    for (TV5_VID vid : vids) {
        const ValueForm form = valueForm(vid);
        if (form.kind != ValueForm::Binary) {
            element.setAttribute(nameOf(valueNames, vid), valueText(values, vid, form));
        }
    }
    // Binary values follow as elements of base64 text; the data block is "v:data".
    for (TV5_VID vid : vids) {
        if (valueForm(vid).kind == ValueForm::Binary) {
            const std::vector<uint8_t> bytes = values.getValueBytes(vid);
            const vorn::String name =
                vid == TV5_VID_DATA ? dataElementName : valueElementPrefix + nameOf(valueNames, vid);
            const vorn::String text =
                vorn::base64EncodeString(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            element.appendElement(name)->appendChild(new vorn::DomCDATA(text));
        }
    }
}

void writeItem(TV5_ITEM item, vorn::DomElement& element) {
    const SetupItemAdaptor values(item);
    writeValues(values, element);
    for (TV5_TID tid : values.getTypeList()) {
        const vorn::String name = nameOf(typeNames, tid);
        ChildIterator children(item, tid);
        while (TV5_ITEM child = children.next()) {
            writeItem(child, *element.appendElement(name));
        }
    }
}

// ---- Reading ----

vorn::String textContent(const vorn::DomElement& element) {
    vorn::String text;
    for (const auto& node : element.children()) {
        if (const vorn::DomText* part = node->asText()) {
            text += part->text();
        } else if (const vorn::DomCDATA* section = node->asCDATA()) {
            text += section->text();
        }
    }
    return text;
}

void readData(TV5_ITEM item, const vorn::DomElement& element) {
    const vorn::DomNode* first = element.firstChild();
    if (!first) {
        throw vorn::Exception(vorn::tr("Invalid data node"));
    }
    const vorn::DomCDATA* section = first->asCDATA();
    if (!section) {
        throw vorn::Exception(vorn::tr("Invalid data node (not CDATA)"));
    }
    const std::vector<uint8_t> bytes = decodeBase64(section->text());
    if (!bytes.empty()) {
        const StreamDescriptor source = StreamDescriptor::memory(bytes.data(), bytes.size());
        checkStored(TV5_insertData(item, &source, 0), TV5_VID_DATA);
    }
}

void readElement(TV5_ITEM item, const vorn::DomElement& element);

// A value element or a new child of the item.
void readChildElement(TV5_ITEM item, const vorn::DomElement& element) {
    const vorn::String& name = element.name();
    if (name == dataElementName) {
        readData(item, element);
        return;
    }
    if (name.startsWith(valueElementPrefix)) {
        setValueFromText(item, idOf(valueNames, name.mid(valueElementPrefix.length())), textContent(element));
        return;
    }
    const TV5_TID tid = idOf(typeNames, name);
    TV5_ITEM child = nullptr;
    if (TV5_appendItems(item, tid, 1) == TV5_OK) {
        child = TV5_getItem(item, tid, TV5_getItemCount(item, tid) - 1);
    }
    if (!child || TV5_isItemDetached(child)) {
        throw vorn::Exception(vorn::tr("Failed to insert item."));
    }
    readElement(child, element);
}

void readElement(TV5_ITEM item, const vorn::DomElement& element) {
    for (const auto& [name, value] : element.attributes()) {
        setValueFromText(item, idOf(valueNames, name), value);
    }
    for (const auto& node : element.children()) {
        if (const vorn::DomElement* child = node->asElement()) {
            readChildElement(item, *child);
        }
    }
}

void readDocument(TV5_ITEM item, const vorn::Dom& dom) {
    for (const auto& node : dom.contentRoot()->children()) {
        if (const vorn::DomElement* element = node->asElement()) {
            if (element->name() == rootElementName) {
                readElement(item, *element);
            } else {
                readChildElement(item, *element);
            }
        }
    }
}

}  // namespace

void writeItemXml(TV5_ITEM item, std::ostream& bytes) {
    vorn::Dom dom;
    const TV5_TID tid = TV5_getTid(item, nullptr);
    const vorn::String name = tid == TV5_TID_ROOT ? rootElementName : nameOf(typeNames, tid);
    writeItem(item, *dom.contentRoot()->appendElement(name));
    vorn::DomWriteOptions options;
    options.prettyPrint = true;
    options.indentStep = 2;
    options.writeDocument(dom, bytes);
}

void writeItemXml(TV5_ITEM item, vorn::String& text) {
    std::ostringstream bytes;
    writeItemXml(item, bytes);
    text = vorn::String::fromUtf8(bytes.str());
}

void readItemXml(TV5_ITEM item, std::istream& bytes) {
    vorn::Dom dom;
    vorn::DomXmlFormat format;
    format.read(dom, bytes);
    // A rehearsal in a scratch store finds every error of the text before the
    // item is touched, so a bad text leaves the item as it was.
    LegacySession scratch;
    readDocument(scratch.root(), dom);
    readDocument(item, dom);
}

void readItemXml(TV5_ITEM item, const vorn::String& text) {
    std::istringstream bytes(vorn::toUtf8(text));
    readItemXml(item, bytes);
}

}  // namespace tavolin5
