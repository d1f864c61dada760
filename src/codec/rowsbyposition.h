#pragma once

#include "data/clientdataset.h"

#include <algorithm>

namespace kestrova::codec {

// Records addressed by their position (record number n owns slot n - 1) in a block that has
// room for `room` of them: rows past that are left alone, never folded into another row's
// bytes or written past the block.

inline int rowsInBlock(const ClientDataSet& dataSet, int room)
{
    return std::min(dataSet.RecordCount(), room);
}

// Read: moves to each record 1 .. rowsInBlock, edits it, lets `assign` set its fields from
// the record's slot and posts it (only when still editing).
template <class Assign> void readRowsByPosition(ClientDataSet& dataSet, int room, Assign assign)
{
    const int rows = rowsInBlock(dataSet, room);
    for (int recNo = 1; recNo <= rows; ++recNo) {
        dataSet.SetRecNo(recNo);
        dataSet.Edit();
        assign(recNo);
        if (dataSet.state() == ClientDataSet::State::Edit ||
            dataSet.state() == ClientDataSet::State::Insert)
            dataSet.Post();
    }
}

// Write: moves to each record first .. last that exists, without editing it.
template <class Encode>
void writeRowsByPosition(ClientDataSet& dataSet, int first, int last, Encode encode)
{
    last = std::min(last, dataSet.RecordCount());
    for (int recNo = std::max(first, 1); recNo <= last; ++recNo) {
        dataSet.SetRecNo(recNo);
        encode(recNo);
    }
}

// Edits the current record, lets `assign` set fields and posts it.
template <class Assign> void editCurrent(ClientDataSet& dataSet, Assign assign)
{
    dataSet.Edit();
    assign();
    if (dataSet.state() == ClientDataSet::State::Edit ||
        dataSet.state() == ClientDataSet::State::Insert)
        dataSet.Post();
}

} // namespace kestrova::codec
