#pragma once

#include "vorn/model/vorn_model.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn {

// The base of every proxy: shows a source model in another shape. It holds
// the source weakly, forwards every query through mapToSource and re-announces
// the source's changes in its own rows; a dead source makes it answer like an
// empty model.
class ModelProxy : public Model {
public:
    ModelProxy() = default;
    ~ModelProxy() override = default;

    Model* delegateFor(const ModelIndex& index) const override;
    ModelIndex mapToSource(const ModelIndex& index) const override = 0;
    ModelIndex mapFromSource(const ModelIndex& index) const override = 0;
    void emitSourceChanged(Model* source) override;

    virtual void onSourceRowsInserted(const ModelIndex& parent, int first, int last);
    virtual void onSourceRowsRemoved(const ModelIndex& parent, int first, int last);
    virtual void onSourceColumnsInserted(const ModelIndex& parent, int first, int last);
    virtual void onSourceColumnsRemoved(const ModelIndex& parent, int first, int last);
    // Follows model (null: none); the same source set again is reconnected.
    virtual void setSource(Model* model);
    virtual void onSourceAboutToReset();
    virtual void onSourceReset();
    virtual void onSourceChanged(const ModelSelection& selection, const Model* model);

    Model* source() const { return source_.get(); }

protected:
    // The root mappings of a proxy that reshapes only its own level: through
    // mapToSource/mapFromSource and then the source's own root mapping.
    ModelIndex mapToRootThroughSource(const ModelIndex& index) const;
    ModelIndex mapFromRootThroughSource(const ModelIndex& index) const;
    // The source's selectionFromRoot, translated by mapFromSource when
    // reshaping (indexes without counterpart dropped); a dead source gives a copy.
    ModelSelection selectionFromRootThroughSource(const ModelSelection& selection, bool reshaping) const;

private:
    GuardedPtr<Model> source_;
};

}  // namespace vorn
