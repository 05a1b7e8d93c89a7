#pragma once

#include "storage/valueinterface.h"

#include <iterator>

namespace tavolin5 {

// The value-type ValueInterface over a store item handle (null: empty, "not
// found"). The form over a setup document item comes with the document.
class SetupItemAdaptor : public ValueInterface {
public:
    SetupItemAdaptor() = default;
    explicit SetupItemAdaptor(TV5_ITEM item) : item_(item) {}

    bool getValue(TV5_VID vid, void* buffer, uint32_t size) const override;
    bool setValue(TV5_VID vid, const void* data, uint32_t size) override;
    bool hasValue(TV5_VID vid) const override;
    bool valueList(std::vector<uint16_t>& vids) const override;
    uint32_t declaredSize(TV5_VID vid) const override;
    uint64_t valueSize(TV5_VID vid) const override;
    bool isText(TV5_VID vid) const override;
    bool isLongText(TV5_VID vid) const override;
    bool deleteValue(TV5_VID vid) override;
    bool setText(TV5_VID vid, const char* text) override;
    bool setUtf8(TV5_VID vid, const char* text) override;
    bool setUtf16(TV5_VID vid, const char16_t* text) override;
    bool insertData(uint32_t count, const void* address) override;
    bool insertDataFrom(const char16_t* path) override;
    bool getRawString(TV5_VID vid, std::string& text) const override;
    bool getUtf8String(TV5_VID vid, std::string& text) const override;
    bool getUtf16String(TV5_VID vid, std::u16string& text) const override;
    uint32_t getUtf8(TV5_VID vid, char* buffer, uint32_t length) const override;
    uint32_t getUtf16(TV5_VID vid, char16_t* buffer, uint32_t length) const override;
    TV5_ITEM item() const override { return item_; }

    bool isEmpty() const { return item_ == nullptr; }

    // Writes the text unless the item already holds exactly it; false when nothing was written.
    bool setString(TV5_VID vid, const vorn::String& text);

    // Navigation: each answer is empty when nothing is found.
    SetupItemAdaptor childAt(TV5_TID tid, uint32_t index) const;
    SetupItemAdaptor parentItem() const;
    SetupItemAdaptor findGaugeByName(const char* name) const;
    SetupItemAdaptor findFontFace(const char* fontName, uint32_t face) const;

    // The children of one type, in store order.
    class ChildRange {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = SetupItemAdaptor;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = SetupItemAdaptor;

            Iterator(TV5_ITEM parent, TV5_TID tid, uint32_t index) : parent_(parent), tid_(tid), index_(index) {}
            SetupItemAdaptor operator*() const { return SetupItemAdaptor(TV5_getItem(parent_, tid_, index_)); }
            Iterator& operator++() {
                ++index_;
                return *this;
            }
            bool operator==(const Iterator& other) const { return index_ == other.index_; }

        private:
            TV5_ITEM parent_;
            TV5_TID tid_;
            uint32_t index_;
        };

        ChildRange(TV5_ITEM parent, TV5_TID tid) : parent_(parent), tid_(tid) {}
        Iterator begin() const { return Iterator(parent_, tid_, 0); }
        Iterator end() const { return Iterator(parent_, tid_, TV5_getItemCount(parent_, tid_)); }

    private:
        TV5_ITEM parent_;
        TV5_TID tid_;
    };
    ChildRange children(TV5_TID tid) const { return ChildRange(item_, tid); }

private:
    TV5_ITEM item_ = nullptr;
};

}  // namespace tavolin5
