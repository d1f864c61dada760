#include "ui/pages/sectionhelpers.h"

#include "data/clientdataset.h"
#include "data/datamodule.h"
#include "data/fieldvalue.h"
#include "lang/vocabulary.h"
#include "ui/grid/editors.h"
#include "ui/grid/gridview.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

// The sheet is returned without a parent, so the caller has to place it in one.
QWidget* sheet(const QString& name, QWidget* content)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    if (content)
        layout->addWidget(content);
    return page;
}

QString wordsAtRow(const ClientDataSet* ds, int row, int count)
{
    QStringList words;
    for (int k = 1; k <= count; ++k)
        words << textAtRow(ds, row, u"_Msg"_s + QString::number(k));
    return words.join(u' ');
}

QStringList dictionaryWords(const DataModule& dm)
{
    QStringList words;
    const ClientDataSet* dict = dm.CDSet_Messaggi;
    for (int r = 0; r < rowCountOf(dict); ++r)
        words << textAtRow(dict, r, u"_Messaggio"_s);
    return messageComboWords(words);
}

GridColumn wordColumn(const DataModule& dm, const QString& textField, const QString& indexField,
                      int width, const QString& editorName, bool spreads)
{
    const DataModule* data = &dm;
    GridColumn c = GridColumn::words(textField, indexField, width,
                                     [data](const CellContext&) { return dictionaryWords(*data); });
    c.editorName = editorName;
    if (!spreads) {
        c.apply = ApplyRule::none();
        c.commit = [textField, indexField](CellCommit& cc) {
            if (cc.position >= 0)
                cc.writeCurrent({{textField, cc.text}, {indexField, cc.position}});
        };
    }
    auto wordRow = [data, indexField](const CellContext& ctx) {
        const int v = ctx.number(indexField) + 1;
        return v >= 1 && v <= rowCountOf(data->CDSet_Messaggi) ? v - 1 : -1;
    };
    c.display = [data, wordRow, textField](const CellContext& ctx) {
        const int row = wordRow(ctx);
        return row < 0 ? ctx.text(textField)
                       : textAtRow(data->CDSet_Messaggi, row, u"_Messaggio"_s);
    };
    c.cellKind = [wordRow](const CellContext& ctx) {
        return wordRow(ctx) < 0 ? CellKind::Text : CellKind::Framed;
    };
    return c;
}

} // namespace kestrova
