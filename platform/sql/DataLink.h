#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/sql/ClientDataset.h"

namespace platform::sql {

class FieldDataLink;

// Connects controls to a client dataset: follows its cursor and state and
// tells every link of the source. `autoEdit` lets a link put the dataset into
// edit mode when the user starts typing.
class DataSource {
public:
    explicit DataSource(ClientDataset* dataset = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    void setDataSet(ClientDataset* dataset);
    ClientDataset* dataSet() const { return dataset_; }
    bool autoEdit = true;

    DatasetState state() const;
    // Puts the dataset into edit mode when it browses and autoEdit holds.
    void edit();

private:
    friend class FieldDataLink;
    void changed(ClientDataset::Change change);
    ClientDataset* dataset_ = nullptr;
    int observer_ = 0;
    std::vector<FieldDataLink*> links_;
};

// Binds one control to one field of a data source's dataset. The control
// receives three callbacks: data change (show the field again), editing
// change (the link entered or left editing) and update data (write the
// control's value into the field; it may throw SilentAbort to stop a post).
class FieldDataLink {
public:
    FieldDataLink() = default;
    ~FieldDataLink();
    FieldDataLink(const FieldDataLink&) = delete;
    FieldDataLink& operator=(const FieldDataLink&) = delete;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }
    // The linked field of an open dataset, when the name names one.
    std::optional<Field> field() const;

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool v);
    // The dataset is in edit or insert state, a field is bound and the link is not read-only.
    bool editing() const { return editing_; }
    bool canModify() const;
    // Asks for editing (autoEdit puts the dataset into edit mode); true when the link edits.
    bool edit();
    // The control changed its value; update() will write it.
    void modified() { modified_ = true; }
    bool isModified() const { return modified_; }
    // Drops the control's change and shows the field again.
    void reset();
    // Writes a modified control's value into the field (update data).
    void updateRecord();

    std::function<void()> onDataChange;
    std::function<void()> onEditingChange;
    std::function<void()> onUpdateData;

private:
    friend class DataSource;
    void changed(ClientDataset::Change change);
    void recheckEditing();
    void dataChange();

    DataSource* source_ = nullptr;
    QString fieldName_;
    bool readOnly_ = false;
    bool editing_ = false;
    bool modified_ = false;
    bool updating_ = false;
};

}  // namespace platform::sql
