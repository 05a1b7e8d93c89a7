#include "storage/tavolinundoproxy.h"

#include "storage/tavolinerror.h"
#include "storage/tavolinundocmd.h"
#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_tr.h"

#include <exception>

namespace tavolin5 {

TavolinUndoProxy::TavolinUndoProxy() : current_(session_.root()) {}

TavolinUndoProxy::~TavolinUndoProxy() = default;

bool TavolinUndoProxy::open(const vorn::String& path) {
    const std::u16string name = path.str();
    const int32_t status = session_.open(tavolin5::StreamDescriptor::file(name.c_str()));
    current_ = session_.root();
    cachedLocation_.reset();
    return status == 0;
}

bool TavolinUndoProxy::save(const vorn::String& path) {
    return session_.saveToPath(path) == 0;
}

vorn::String TavolinUndoProxy::lastErrorString() const {
    const char* text = session_.lastErrorString();
    return vorn::String::fromUtf8(text ? text : "");
}

TV5_ITEM TavolinUndoProxy::root() const {
    return TV5_getRoot(session());
}

bool TavolinUndoProxy::setCurrentItem(TV5_ITEM item) {
    if (!item || TV5_isItemDetached(item)) {
        return false;
    }
    if (item == current_) {
        return true;
    }
    if (TV5_getItemSession(item) != session()) {
        return false;
    }
    cachedLocation_.reset();
    current_ = item;
    return true;
}

void TavolinUndoProxy::execute(std::unique_ptr<TavolinUndoCmd> command) {
    command->apply();
    if (!command->hasEffect()) {
        return;
    }
    ++counter_;
    if (handler_ && recording_) {
        handler_->addCommand(std::move(command));
    }
}

bool TavolinUndoProxy::tryExecute(std::unique_ptr<TavolinUndoCmd> command) {
    try {
        execute(std::move(command));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TavolinUndoProxy::insertValue(TV5_ITEM item, TV5_VID vid, const void* data, uint32_t size) {
    return setCurrentItem(item) && tryExecute(std::make_unique<TavolinUndoCmdInsertValue>(*this, vid, data, size));
}

bool TavolinUndoProxy::deleteValue(TV5_ITEM item, TV5_VID vid) {
    return setCurrentItem(item) && tryExecute(std::make_unique<TavolinUndoCmdDeleteValue>(*this, vid));
}

bool TavolinUndoProxy::setUtf16(TV5_ITEM item, TV5_VID vid, const char16_t* text) {
    return setCurrentItem(item) && tryExecute(std::make_unique<TavolinUndoCmdInsertStringUTF16>(*this, vid, text));
}

bool TavolinUndoProxy::setUtf8(TV5_ITEM item, TV5_VID vid, const char* text) {
    return setCurrentItem(item) && tryExecute(std::make_unique<TavolinUndoCmdInsertStringUTF8>(*this, vid, text));
}

bool TavolinUndoProxy::setRaw(TV5_ITEM item, TV5_VID vid, const char* text) {
    return setCurrentItem(item) && tryExecute(std::make_unique<TavolinUndoCmdInsertStringRaw>(*this, vid, text));
}

bool TavolinUndoProxy::insertData(TV5_ITEM item, uint32_t size, const void* data) {
    return setCurrentItem(item) && tryExecute(std::make_unique<TavolinUndoCmdInsertData>(*this, size, data));
}

bool TavolinUndoProxy::moveItem(TV5_ITEM parent, TV5_TID tid, uint16_t from, uint16_t to) {
    if (from == to) {
        return true;
    }
    return setCurrentItem(parent) && tryExecute(std::make_unique<TavolinUndoCmdMoveItem>(*this, tid, from, to));
}

bool TavolinUndoProxy::moveCurrentItem(TV5_ITEM item, uint16_t to) {
    int32_t index = -1;
    const TV5_TID tid = TV5_getTid(item, &index);
    if (tid == 0 || index < 0 || index > UINT16_MAX) {
        vorn::logging::log(vorn::logging::Error, "TavolinUndoProxy::moveCurrentItem: Could not get parent TID/index");
        return false;
    }
    return moveItem(TV5_getParent(item), tid, static_cast<uint16_t>(index), to);
}

TV5_ITEM TavolinUndoProxy::appendItem(TV5_ITEM parent, TV5_TID tid) {
    if (!setCurrentItem(parent)) {
        return nullptr;
    }
    const uint32_t count = TV5_getItemCount(parent, tid);
    if (!tryExecute(std::make_unique<TavolinUndoCmdAppendItem>(*this, tid, 1))) {
        return nullptr;
    }
    return TV5_getItem(parent, tid, count);
}

bool TavolinUndoProxy::deleteItem(TV5_ITEM parent, TV5_TID tid, uint32_t index) {
    return setCurrentItem(parent) && tryExecute(std::make_unique<TavolinUndoCmdDeleteItem>(*this, tid, index));
}

bool TavolinUndoProxy::deleteItems(TV5_ITEM parent, TV5_TID tid) {
    if (!setCurrentItem(parent)) {
        return false;
    }
    const uint32_t count = TV5_getItemCount(parent, tid);
    if (count == 0) {
        return true;
    }
    if (handler_) {
        handler_->beginUndoMacro(vorn::tr("Delete item blocks (%0)").arg(tid));
    }
    const vorn::UndoMacroGuard macro(handler_);
    for (uint32_t index = count; index-- > 0;) {
        deleteItem(parent, tid, index);
    }
    return true;
}

bool TavolinUndoProxy::appendCopyOf(TV5_ITEM parent, TV5_ITEM source) {
    return setCurrentItem(parent) && tryExecute(std::make_unique<TavolinUndoCmdInsertItemFrom>(*this, source));
}

TavolinLocationPtr TavolinUndoProxy::currentLocation() {
    if (!cachedLocation_) {
        itemPath(current_, scratch_);
        auto [it, made] = locations_.try_emplace(scratch_);
        if (made) {
            it->second = std::make_shared<const TavolinLocation>(TavolinLocation{scratch_});
        }
        cachedLocation_ = it->second;
    }
    return cachedLocation_;
}

void TavolinUndoProxy::makeCurrent(const TavolinLocationPtr& location) {
    // The current item may have been deleted behind the proxy's back.
    if (location == cachedLocation_ && !TV5_isItemDetached(current_)) {
        return;
    }
    TV5_ITEM item = resolveItemPath(session(), location->steps);
    if (!item) {
        throw TavolinError(session());
    }
    current_ = item;
    cachedLocation_ = location;
}

void TavolinUndoProxy::notify(const TavolinLocationPtr& location, const TavolinChange& change) {
    listeners_.notify([&](TavolinUndoListener& listener) {
        switch (change.kind) {
            case TavolinChange::Kind::ValueChanged:
                listener.valueChanged(location, change.vid);
                break;
            case TavolinChange::Kind::ItemsRemoved:
                listener.itemsRemoved(location, change.range);
                break;
            case TavolinChange::Kind::ItemsInserted:
                listener.itemsInserted(location, change.range);
                break;
            case TavolinChange::Kind::ItemMoved:
                listener.itemMoved(location, change.range);
                break;
        }
    });
}

}  // namespace tavolin5
