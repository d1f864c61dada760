#pragma once

// Reading a dataset's rows without moving its cursor, and scoped guards for code that does move
// it: the controls stay suspended (one refresh at the end) and the cursor comes back however the
// block is left.

#include "data/clientdataset.h"

#include <QString>
#include <vector>

namespace kestrova {

// Row `row` (0-based, visible order) of `ds`; an absent or closed dataset, a row outside it or
// an unknown field reads as empty text, false or 0.
QString textAtRow(const ClientDataSet* ds, int row, const QString& field);
bool flagAtRow(const ClientDataSet* ds, int row, const QString& field);
int numberAtRow(const ClientDataSet* ds, int row, const QString& field);
int rowCountOf(const ClientDataSet* ds);
// The row (0-based) whose `_ID` is `id`; -1: none.
int rowOfId(const ClientDataSet* ds, int id);

// Suspends the controls of one or more datasets for a scope; they are enabled again, in the
// order given, however the scope is left.
class ControlsSuspended {
public:
    explicit ControlsSuspended(ClientDataSet& ds);
    explicit ControlsSuspended(std::vector<ClientDataSet*> dataSets);
    ~ControlsSuspended();
    ControlsSuspended(const ControlsSuspended&) = delete;
    ControlsSuspended& operator=(const ControlsSuspended&) = delete;

private:
    std::vector<ClientDataSet*> dataSets_;
};

// Suspends a dataset's controls and puts its cursor back when the scope is left: a pending edit
// is cancelled, then the cursor returns to the record it was on (by bookmark, when that record
// still exists) or to a given record number (none for recNo < 1). Failures while putting it
// back are swallowed; the controls are always enabled again.
class CursorKept {
public:
    explicit CursorKept(ClientDataSet& ds);
    CursorKept(ClientDataSet& ds, int recNo);
    ~CursorKept();
    CursorKept(const CursorKept&) = delete;
    CursorKept& operator=(const CursorKept&) = delete;

private:
    ClientDataSet& ds_;
    ClientDataSet::Bookmark bookmark_;
    int recNo_ = 0;
    bool byBookmark_ = true;
};

} // namespace kestrova
