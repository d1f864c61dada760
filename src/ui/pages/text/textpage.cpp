#include "ui/pages/text/textpage.h"

#include "data/datamodule.h"
#include "data/models.h"
#include "link/linkstate.h"
#include "ui/grid/gridview.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

bool wordEditable(int modelIndex, int recNo)
{
    if (ModelLimits::forModel(modelIndex).FixedWords)
        return recNo >= 2 && recNo <= 31;
    return true;
}

TextPage::TextPage(DataModule& dm, PageHost& host, QWidget* parent) : ConfigPage(dm, host, parent)
{
    setObjectName(u"TextPage"_s);
    GridColumn word = GridColumn::text(u"_Messaggio"_s, 160);
    word.kind = CellKind::Framed;
    word.enabled = [this](const CellContext& ctx) {
        return wordEditable(this->host().modelIndex(), ctx.recNo());
    };
    // A word travels as 8-bit characters (its 16 are the field's size).
    word.latin1Only = true;
    // The labels that use the word take it from the field rule; the panel no longer has it.
    word.afterCommit = [this](const CellCommit&) { this->host().link().MessagesSynced = false; };
    DBGrid43 =
        new GridView(u"DBGrid43"_s, *dm.DataSource_Messaggi, {GridColumn::id(40), word}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(DBGrid43);
}

} // namespace kestrova
