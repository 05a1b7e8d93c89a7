#pragma once

#include <typeinfo>

#include "vorn/model/vorn_modelproxy.h"

namespace vorn {

// The simplest proxy: rows one to one over a source of the known type T,
// re-announcing every source change unchanged. Combined with ModelAddTraits
// it shows the source's items with columns of its own.
template <class T>
class ModelProxyGet : public ModelProxy {
public:
    T* typedSource() const { return typed_.get(); }

    Model* delegateFor(const ModelIndex&) const override { return typed_.get(); }
    ModelIndex mapToSource(const ModelIndex& index) const override { return index; }
    ModelIndex mapFromSource(const ModelIndex& index) const override { return index; }
    ModelSelection selectionToSource(const ModelSelection& selection) const override { return selection; }
    ModelSelection selectionFromSource(const ModelSelection& selection) const override { return selection; }

    void onSourceRowsInserted(const ModelIndex& parent, int first, int last) override {
        emitRowsInserted(parent, first, last);
    }
    void onSourceRowsRemoved(const ModelIndex& parent, int first, int last) override {
        emitRowsRemoved(parent, first, last);
    }
    void onSourceColumnsInserted(const ModelIndex& parent, int first, int last) override {
        emitColumnsInserted(parent, first, last);
    }
    void onSourceColumnsRemoved(const ModelIndex& parent, int first, int last) override {
        emitColumnsRemoved(parent, first, last);
    }
    void onSourceChanged(const ModelSelection& selection, const Model*) override {
        if (selection.isEmpty()) {
            notifyAllChanged();
        } else {
            notifyChanged(selection);
        }
    }

    // Throws std::bad_cast when model is not a T; the base then keeps its
    // previous source while this proxy answers the defaults.
    void setSource(Model* model) override {
        if (model != nullptr) {
            T* typed = dynamic_cast<T*>(model);
            if (typed != typed_.get()) {
                typed_ = typed;
            }
            if (typed_.get() == nullptr) {
                throw std::bad_cast();
            }
            ModelProxy::setSource(typed);
        } else {
            typed_.reset();
            ModelProxy::setSource(nullptr);
        }
    }

    // After sourceChanged, all of the source's rows are announced as inserted.
    void emitSourceChanged(Model* source) override {
        ModelProxy::emitSourceChanged(source);
        if (T* typed = typed_.get()) {
            const int n = typed->rowCount(ModelIndex());
            if (n > 0) {
                emitRowsInserted(ModelIndex(), 0, n - 1);
            }
        }
    }

private:
    GuardedPtr<T> typed_;
};

}  // namespace vorn
