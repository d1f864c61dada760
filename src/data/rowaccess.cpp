/*
 * Row reads go through valueAt with a checked index, so they leave the cursor and any pending edit
 * alone. Code that must move the cursor holds a guard instead, whose constructor suspends the
 * controls and whose destructor undoes that.
 */
#include "data/rowaccess.h"

#include "data/fieldvalue.h"

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

bool inRange(const ClientDataSet* ds, int row)
{
    // With 3 records, rows 0 to 2 pass and 3 fails; the null test comes first because the rest
    // dereferences ds.
    return ds && ds->Active() && row >= 0 && row < ds->RecordCount();
}

bool editing(const ClientDataSet& ds)
{
    return ds.state() == ClientDataSet::State::Edit || ds.state() == ClientDataSet::State::Insert;
}

} // namespace

QString textAtRow(const ClientDataSet* ds, int row, const QString& field)
{
    if (!inRange(ds, row))
        return {};
    const int f = ds->def().fieldIndex(field);
    return f < 0 ? QString() : storedToString(ds->valueAt(row, f));
}

bool flagAtRow(const ClientDataSet* ds, int row, const QString& field)
{
    if (!inRange(ds, row))
        return false;
    const FieldDef* f = ds->def().field(field);
    // The definition goes along because the stored form of a flag is decoded per field.
    return f && storedToBool(*f, ds->valueAt(row, ds->def().fieldIndex(field)));
}

int numberAtRow(const ClientDataSet* ds, int row, const QString& field)
{
    if (!inRange(ds, row))
        return 0;
    const int f = ds->def().fieldIndex(field);
    return f < 0 ? 0 : ds->valueAt(row, f).toInt();
}

int rowCountOf(const ClientDataSet* ds)
{
    return ds && ds->Active() ? ds->RecordCount() : 0;
}

int rowOfId(const ClientDataSet* ds, int id)
{
    if (!ds || !ds->Active())
        return -1;
    const int f = ds->def().fieldIndex(u"_ID"_s);
    for (int row = 0; row < ds->RecordCount(); ++row) {
        // The first match wins if an id occurs twice.
        if (ds->valueAt(row, f).toInt() == id)
            return row;
    }
    return -1;
}

ControlsSuspended::ControlsSuspended(ClientDataSet& ds) : ControlsSuspended({&ds}) {}

ControlsSuspended::ControlsSuspended(std::vector<ClientDataSet*> dataSets)
    : dataSets_(std::move(dataSets))
{
    // Every pointer must be non-null and its dataset must outlive the guard.
    for (ClientDataSet* ds : dataSets_)
        ds->DisableControls();
}

ControlsSuspended::~ControlsSuspended()
{
    for (ClientDataSet* ds : dataSets_)
        ds->EnableControls();
}

CursorKept::CursorKept(ClientDataSet& ds) : ds_(ds)
{
    ds_.DisableControls();
    bookmark_ = ds_.GetBookmark();
}

// Record numbers are 1-based, so row 0 is recNo 1.
CursorKept::CursorKept(ClientDataSet& ds, int recNo) : ds_(ds), recNo_(recNo), byBookmark_(false)
{
    ds_.DisableControls();
}

CursorKept::~CursorKept()
{
    // An exception leaving a destructor would end the program, so it stops here and EnableControls
    // still runs.
    try {
        if (editing(ds_))
            ds_.Cancel();
        if (byBookmark_) {
            if (ds_.BookmarkValid(bookmark_))
                ds_.GotoBookmark(bookmark_);
        } else if (recNo_ > 0) {
            ds_.SetRecNo(recNo_);
        }
    } catch (const std::exception&) {
    }
    ds_.EnableControls();
}

} // namespace kestrova
