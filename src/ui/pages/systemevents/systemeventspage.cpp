#include "ui/pages/systemevents/systemeventspage.h"

#include "data/datamodule.h"
#include "data/datasource.h"
#include "data/models.h"
#include "lang/vocabulary.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"
#include "ui/pages/availablerows.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

const QColor kFlagged(0xFF, 0x00, 0x00);

} // namespace

bool SystemEventsPage::rowAvailable(int modelIndex, int recNo)
{
    // 15 and 16: the telephone line's fault and restore.
    return (recNo != 15 && recNo != 16) || ModelLimits::forModel(modelIndex).PstnLine;
}

// The call type is compared as text with entries 2 and 3 of CallTypeNames, so reordering that list
// changes what is flagged. Records 19 and 23 are both inside the range.
bool SystemEventsPage::voiceFlagged(int recNo, const QString& callType)
{
    return recNo >= 19 && recNo <= 23 &&
           (callType == CallTypeNames().at(2) || callType == CallTypeNames().at(3));
}

SystemEventsPage::SystemEventsPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ConfigPage(dm, host, parent)
{
    setObjectName(u"TabSheet11"_s);
    const auto available = [this](const CellContext& c) {
        return rowAvailable(this->host().modelIndex(), c.recNo());
    };

    QList<GridColumn> columns{GridColumn::id()};
    {
        GridColumn name = GridColumn::readOnlyText(u"_Nome"_s, 292);
        name.cellKind = [available](const CellContext& c) {
            return available(c) ? CellKind::Text : CellKind::Framed;
        };
        name.emphasis = [available](const CellContext& c) -> std::optional<CellEmphasis> {
            if (available(c))
                return std::nullopt;
            return CellEmphasis{false, true, {}};
        };
        columns.append(name);
    }
    for (int k = 1; k <= 8; ++k) {
        const QString field = u"_Tel"_s + QString::number(k);
        GridColumn c = GridColumn::combo(field, 95, fixedItems(CallTypeNames()));
        c.editorName = u"DBComboBox38"_s;
        c.enabled = available;
        c.commit = commitToAvailableRows(
            [this](int row) { return rowAvailable(this->host().modelIndex(), row + 1); });
        c.cellKind = [available](const CellContext& ctx) {
            return available(ctx) ? CellKind::Framed : CellKind::Text;
        };
        c.emphasis = [available, field](const CellContext& ctx) {
            if (!available(ctx) || voiceFlagged(ctx.recNo(), ctx.text(field)))
                return CellEmphasis{true, true, kFlagged};
            return CellEmphasis{true, false, {}};
        };
        // The column shows the name the phone book gives phone k.
        c.dynamicTitle = [this, k] {
            return this->dm().CDSet_Phone ? GetNameTable(*this->dm().CDSet_Phone, u"_Nome"_s, k)
                                          : QString();
        };
        columns.append(c);
    }
    DBGrid32 = new GridView(u"DBGrid32"_s, *dm.DataSource_Eventi_Sistema, columns, this);
    if (dm.DataSource_Phone)
        DBGrid32->gridModel().dependsOn(*dm.DataSource_Phone);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(DBGrid32);
}

void SystemEventsPage::modelChanged(int)
{
    DBGrid32->gridModel().refreshAll();
}

} // namespace kestrova
