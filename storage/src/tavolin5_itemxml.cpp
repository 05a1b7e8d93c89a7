#include "tavolin5_itemxml.h"

#include "tavolin5_ids.h"
#include "tavolin5_session.h"
#include "tavolin5_streamdescriptor.h"
#include "vorn_base64.h"
#include "vorn_domxmlformat.h"
#include "vorn_exception.h"
#include "vorn_stringconv.h"
#include "vorn_tr.h"

#include <array>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Tavolin5 {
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

// The mixin's accessors over a bare item handle.
class ItemValues : public ReadWriteValueMixin<ItemValues> {
public:
    explicit ItemValues(TV5_ITEM item) : item_(item) {}
    TV5_ITEM item() const { return item_; }

private:
    TV5_ITEM item_;
};

// ---- Value forms ----

enum class Form { None, Bool, Unsigned, Double, Text, Binary };

struct ValueForm {
    Form form;
    uint32_t size;  // stored bytes of the fixed-size forms
};

// By the library's type code.
constexpr std::array<ValueForm, 13> formsByType{{
    {Form::None, 0},      // 0
    {Form::Bool, 1},      // 1
    {Form::Unsigned, 1},  // 2
    {Form::Unsigned, 2},  // 3
    {Form::Unsigned, 4},  // 4
    {Form::Double, 8},    // 5: unsigned 64-bit from 13500, see formOf
    {Form::Double, 8},    // 6
    {Form::Text, 0},      // 7
    {Form::Text, 0},      // 8
    {Form::Binary, 0},    // 9
    {Form::Unsigned, 4},  // 10
    {Form::Text, 0},      // 11
    {Form::Unsigned, 8},  // 12
}};

constexpr TV5_VID firstUnsigned64Vid = 13500;

ValueForm formOf(TV5_VID vid) {
    const int32_t type = TV5_vidType(vid);
    if (type < 0 || static_cast<size_t>(type) >= formsByType.size()) {
        return {Form::None, 0};
    }
    if (type == TV5_TYPE_DOUBLE_OR_UINT64 && vid >= firstUnsigned64Vid) {
        return {Form::Unsigned, 8};
    }
    return formsByType[static_cast<size_t>(type)];
}

[[noreturn]] void conversionError() {
    throw vorn::Exception(vorn::tr("Type conversion error"));
}

// A value shorter than its form reads as 0.
uint64_t storedUnsigned(TV5_ITEM item, TV5_VID vid, uint32_t size) {
    uint8_t bytes[8] = {};
    if (TV5_getValue(item, vid, bytes, size) != size) {
        return 0;
    }
    uint64_t value = 0;
    for (uint32_t i = size; i-- > 0;) {
        value = value << 8 | bytes[i];
    }
    return value;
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

vorn::String valueText(const ItemValues& values, TV5_VID vid, const ValueForm& form) {
    TV5_ITEM item = values.item();
    switch (form.form) {
        case Form::Bool:
            return vorn::String(storedUnsigned(item, vid, 1) != 0 ? "1" : "0");
        case Form::Unsigned:
            return vorn::String::number(storedUnsigned(item, vid, form.size));
        case Form::Double:
            return doubleText(storedDouble(item, vid));
        case Form::Text:
            return values.getString(vid);
        case Form::None:
        case Form::Binary:
            break;
    }
    return vorn::String();
}

void checkStored(int32_t status, TV5_VID vid) {
    if (status != TV5_OK) {
        throw vorn::Exception(
            vorn::tr("Could not store value %0 (error %1)").arg(nameOf(valueNames, vid)).arg(status));
    }
}

void storeUnsigned(TV5_ITEM item, TV5_VID vid, uint64_t value, uint32_t size) {
    if (size < 8 && value >> (8 * size) != 0) {
        conversionError();
    }
    uint8_t bytes[8];
    for (uint32_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    checkStored(TV5_setValue(item, vid, bytes, size), vid);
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
    const ValueForm form = formOf(vid);
    bool ok = true;
    switch (form.form) {
        case Form::Bool: {
            const bool value = vorn::stringToBool(text, &ok);
            if (ok) {
                storeUnsigned(item, vid, value ? 1 : 0, 1);
            }
            break;
        }
        case Form::Unsigned: {
            const uint64_t value = vorn::stringToUInt64(text, &ok, 10);
            if (ok) {
                storeUnsigned(item, vid, value, form.size);
            }
            break;
        }
        case Form::Double: {
            const double value = vorn::stringToDouble(text, &ok);
            if (ok) {
                checkStored(TV5_setValue(item, vid, &value, sizeof value), vid);
            }
            break;
        }
        case Form::Text:
            checkStored(TV5_setUtf16(item, vid, reinterpret_cast<const uint16_t*>(text.str().c_str())), vid);
            break;
        case Form::Binary:
            storeBytes(item, vid, decodeBase64(text));
            break;
        case Form::None:
            ok = false;
            break;
    }
    if (!ok) {
        conversionError();
    }
}

// ---- Writing ----

void writeValues(const ItemValues& values, vorn::DomElement& element) {
    const std::vector<uint16_t> vids = values.getValueList();
    for (TV5_VID vid : vids) {
        const ValueForm form = formOf(vid);
        if (form.form != Form::Binary) {
            element.setAttribute(nameOf(valueNames, vid), valueText(values, vid, form));
        }
    }
    // Binary values follow as elements of base64 text; the data block is "v:data".
    for (TV5_VID vid : vids) {
        if (formOf(vid).form == Form::Binary) {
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
    const ItemValues values(item);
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

}  // namespace Tavolin5
