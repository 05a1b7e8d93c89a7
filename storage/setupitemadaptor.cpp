#include "storage/setupitemadaptor.h"

#include "storage/tavolin5_ids.h"
#include "storage/tavolin5_streamdescriptor.h"

namespace tavolin5 {

bool SetupItemAdaptor::getValue(TV5_VID vid, void* buffer, uint32_t size) const {
    return TV5_getValue(item_, vid, buffer, size) != 0;
}

bool SetupItemAdaptor::setValue(TV5_VID vid, const void* data, uint32_t size) {
    return TV5_setValue(item_, vid, data, size) == 0;
}

bool SetupItemAdaptor::hasValue(TV5_VID vid) const {
    return TV5_valueHandle(item_, vid) != nullptr;
}

bool SetupItemAdaptor::valueList(std::vector<uint16_t>& vids) const {
    getValueList(vids);
    return true;
}

uint32_t SetupItemAdaptor::declaredSize(TV5_VID vid) const {
    return TV5_vidSize(vid, nullptr);
}

uint64_t SetupItemAdaptor::valueSize(TV5_VID vid) const {
    return TV5_getValueSize(item_, vid);
}

bool SetupItemAdaptor::isText(TV5_VID vid) const {
    return tavolin5::isTextVid(vid);
}

bool SetupItemAdaptor::isLongText(TV5_VID vid) const {
    return tavolin5::isLongTextVid(vid);
}

bool SetupItemAdaptor::deleteValue(TV5_VID vid) {
    return TV5_deleteValue(item_, vid) == 0;
}

bool SetupItemAdaptor::setText(TV5_VID vid, const char* text) {
    return TV5_setValue(item_, vid, text, 0) == 0;
}

bool SetupItemAdaptor::setUtf8(TV5_VID vid, const char* text) {
    return TV5_setUtf8(item_, vid, text) == 0;
}

bool SetupItemAdaptor::setUtf16(TV5_VID vid, const char16_t* text) {
    return TV5_setUtf16(item_, vid, reinterpret_cast<const uint16_t*>(text)) == 0;
}

bool SetupItemAdaptor::insertData(uint32_t count, const void* address) {
    const tavolin5::StreamDescriptor source = tavolin5::StreamDescriptor::memory(address, count);
    return TV5_insertData(item_, &source, 0) == 0;
}

bool SetupItemAdaptor::insertDataFrom(const char16_t* path) {
    const tavolin5::StreamDescriptor source = tavolin5::StreamDescriptor::file(path);
    return TV5_insertData(item_, &source, 0) == 0;
}

bool SetupItemAdaptor::getRawString(TV5_VID vid, std::string& text) const {
    return ReadWriteValueMixin::getRawString(vid, text);
}

bool SetupItemAdaptor::getUtf8String(TV5_VID vid, std::string& text) const {
    return ReadWriteValueMixin::getUtf8(vid, text);
}

bool SetupItemAdaptor::getUtf16String(TV5_VID vid, std::u16string& text) const {
    return ReadWriteValueMixin::getUtf16(vid, text);
}

uint32_t SetupItemAdaptor::getUtf8(TV5_VID vid, char* buffer, uint32_t length) const {
    return TV5_getUtf8(item_, vid, buffer, length);
}

uint32_t SetupItemAdaptor::getUtf16(TV5_VID vid, char16_t* buffer, uint32_t length) const {
    return TV5_getUtf16(item_, vid, reinterpret_cast<uint16_t*>(buffer), length);
}

bool SetupItemAdaptor::setString(TV5_VID vid, const vorn::String& text) {
    if (hasValue(vid) && getString(vid) == text) {
        return false;
    }
    return setUtf16(vid, text.str().c_str());
}

SetupItemAdaptor SetupItemAdaptor::childAt(TV5_TID tid, uint32_t index) const {
    return SetupItemAdaptor(TV5_getItem(item_, tid, index));
}

SetupItemAdaptor SetupItemAdaptor::parentItem() const {
    return SetupItemAdaptor(TV5_getParent(item_));
}

SetupItemAdaptor SetupItemAdaptor::findGaugeByName(const char* name) const {
    return SetupItemAdaptor(TV5_findShallowUtf8(item_, tavolin5::TID_GAUGE, tavolin5::VID_NAME, name));
}

SetupItemAdaptor SetupItemAdaptor::findFontFace(const char* fontName, uint32_t face) const {
    TV5_ITEM font = TV5_findShallowUtf8(item_, tavolin5::TID_GAUGE, tavolin5::VID_FONT, fontName);
    return SetupItemAdaptor(font ? TV5_getItem(font, tavolin5::TID_GROUP, face) : nullptr);
}

}  // namespace tavolin5
