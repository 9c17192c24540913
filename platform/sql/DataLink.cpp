/*
 * Keeps controls in step with a client dataset: a DataSource registers one observer on its dataset
 * and forwards each change to every FieldDataLink bound to it. Each link turns those changes into
 * its control's callbacks. Links add and remove themselves in the source's list, and both sides
 * detach in their destructors. A link's modified flag marks a control value not yet written, which
 * updateRecord writes when the dataset is about to post.
 */
#include "platform/sql/DataLink.h"

#include <algorithm>

namespace platform::sql {

DataSource::DataSource(ClientDataset* dataset) { setDataSet(dataset); }

DataSource::~DataSource() {
    setDataSet(nullptr);
    // The loop runs over a copy, because setDataSource(nullptr) erases each link from links_.
    for (FieldDataLink* l : std::vector<FieldDataLink*>(links_)) l->setDataSource(nullptr);
}

void DataSource::setDataSet(ClientDataset* dataset) {
    if (dataset == dataset_) return;
    // The observer moves from the old dataset to the new one; Reset makes links redisplay even
    // when the new dataset is null.
    if (dataset_) dataset_->removeObserver(observer_);
    dataset_ = dataset;
    if (dataset_)
        observer_ =
            dataset_->addObserver([this](ClientDataset::Change change, int) { changed(change); });
    changed(ClientDataset::Change::Reset);
}

DatasetState DataSource::state() const {
    return dataset_ ? dataset_->state() : DatasetState::Inactive;
}

void DataSource::edit() {
    if (autoEdit && state() == DatasetState::Browse) dataset_->edit();
}

void DataSource::changed(ClientDataset::Change change) {
    for (FieldDataLink* l : std::vector<FieldDataLink*>(links_)) l->changed(change);
}

FieldDataLink::~FieldDataLink() { setDataSource(nullptr); }

void FieldDataLink::setDataSource(DataSource* source) {
    if (source == source_) return;
    if (source_) std::erase(source_->links_, this);
    source_ = source;
    if (source_) source_->links_.push_back(this);
    // Reset makes the control show the new source's field and editing state at once.
    changed(ClientDataset::Change::Reset);
}

void FieldDataLink::setFieldName(const QString& name) {
    if (name == fieldName_) return;
    fieldName_ = name;
    changed(ClientDataset::Change::Reset);
}

std::optional<Field> FieldDataLink::field() const {
    if (!source_ || !source_->dataset_ || !source_->dataset_->active() || fieldName_.isEmpty())
        return std::nullopt;
    return source_->dataset_->findField(fieldName_);
}

void FieldDataLink::setReadOnly(bool v) {
    if (v == readOnly_) return;
    readOnly_ = v;
    recheckEditing();
}

bool FieldDataLink::canModify() const {
    const auto f = field();
    return !readOnly_ && f && !f->def().calculated;
}

bool FieldDataLink::edit() {
    if (canModify()) source_->edit();
    recheckEditing();
    return editing_;
}

void FieldDataLink::reset() {
    modified_ = false;
    dataChange();
}

void FieldDataLink::updateRecord() {
    // updating_ blocks re-entry while onUpdateData writes the field; if it throws, modified_ stays
    // true and the control's value is kept.
    if (!modified_ || updating_) return;
    updating_ = true;
    try {
        if (onUpdateData) onUpdateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
    modified_ = false;
}

void FieldDataLink::recheckEditing() {
    const DatasetState s = source_ ? source_->state() : DatasetState::Inactive;
    // Editing needs a modifiable field and Edit or Insert state; each change in editing also drops
    // the control's pending change.
    const bool now = canModify() && (s == DatasetState::Edit || s == DatasetState::Insert);
    if (now == editing_) return;
    editing_ = now;
    modified_ = false;
    if (onEditingChange) onEditingChange();
}

void FieldDataLink::dataChange() {
    if (onDataChange) onDataChange();
}

void FieldDataLink::changed(ClientDataset::Change change) {
    using C = ClientDataset::Change;
    switch (change) {
        case C::UpdateRecord:
            updateRecord();
            return;
        case C::State:
            recheckEditing();
            // A control value left unwritten when editing ends is dropped.
            if (!editing_) modified_ = false;
            dataChange();
            return;
        case C::Field:
            if (updating_ || modified_) return;  // the control's own text stands
            dataChange();
            return;
        case C::Reset:
        case C::Row:
        case C::Cursor:
            recheckEditing();
            modified_ = false;
            dataChange();
            return;
    }
}

}  // namespace platform::sql
