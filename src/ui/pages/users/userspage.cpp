#include "ui/pages/users/userspage.h"

#include "codec/cmd_users.h"
#include "data/clientdataset.h"
#include "data/datamodule.h"
#include "data/datasource.h"
#include "data/models.h"
#include "lang/vocabulary.h"
#include "ui/grid/binders.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"
#include "ui/grid/latin1validator.h"
#include "ui/grid/typedentry.h"
#include "ui/pages/sectionhelpers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

const QString kNoCode = u"------"_s;

bool eightPartitions(int model)
{
    return partitionCount(model) == 8;
}

} // namespace

QString shownCode(const QString& code, bool fourDigits)
{
    if (!fourDigits)
        return code;
    // With four digits "123456" shows as "1234" and "12" as "----". The stored no-code text of six
    // dashes also comes out as "----", so it needs no case of its own.
    return code.size() > 3 ? code.left(4) : u"----"_s;
}

QString codeMask(bool fourDigits)
{
    return fourDigits ? u"0000;1;_"_s : u"000000;1;_"_s;
}

// ---- the installer-code edit ---------------------------------------------------------------

CodeEdit::CodeEdit(const QString& name, DataSource& source, const QString& field, QWidget* parent)
    : QLineEdit(parent), source_(source), field_(field)
{
    setObjectName(name);
    setInputMask(EditMask(codeMask(false)).qtInputMask());
    // A digit mask alone takes any script's digits; the panel takes ASCII ones.
    setValidator(new Latin1Validator(0, this));
    sayRefusedKeys(this, u"CODIGO TECNICO"_s, u"cifras, 6"_s);
    connect(this, &QLineEdit::editingFinished, this, &CodeEdit::commit);
    connect(&source_, &DataSource::dataChanged, this, &CodeEdit::refresh);
    connect(&source_, &DataSource::recordChanged, this, &CodeEdit::refresh);
    connect(&source_, &DataSource::fieldChanged, this, [this] { refresh(); });
    refresh();
}

void CodeEdit::setFourDigits(bool four)
{
    if (four == four_)
        return;
    four_ = four;
    setInputMask(EditMask(codeMask(four)).qtInputMask());
    sayRefusedKeys(this, u"CODIGO TECNICO"_s, four ? u"cifras, 4"_s : u"cifras, 6"_s);
    setModified(false);
    refresh();
}

void CodeEdit::refresh()
{
    if (hasFocus() && isModified())
        return; // never overwrite what is being typed
    ClientDataSet* ds = source_.DataSet();
    // RecNo counts from 1, so a value below that means no current record and the edit is shown
    // empty.
    const QString code =
        ds && ds->Active() && ds->RecNo() > 0 ? ds->FieldByName(field_).AsString() : QString();
    const EditMask mask(codeMask(four_));
    // A stored no-code becomes an empty edit, and a longer code is cut to the length of the mask.
    setText(codec::isNoCode(code) ? QString() : mask.displayText(code.left(four_ ? 4 : 6)));
    setModified(false);
}

void CodeEdit::discardPending()
{
    setModified(false);
    refresh();
}

void CodeEdit::commitPending()
{
    commit();
}

void CodeEdit::commit()
{
    // The focus went to the message about a refused key: the entry goes on.
    if (refusalShowing() || !isModified())
        return;
    setModified(false);
    const EditMask mask(codeMask(four_));
    const QString typed = mask.storedText(displayText()).trimmed();
    QString value;
    if (typed.isEmpty()) {
        value = kNoCode;
    } else if (mask.isComplete(displayText())) {
        value = typed;
    } else {
        refresh(); // a digit left blank: the code stays as it was
        return;
    }
    ClientDataSet* ds = source_.DataSet();
    if (!ds || !ds->Active() || ds->RecNo() < 1)
        return;
    ds->Edit();
    ds->FieldByName(field_).SetAsString(value);
    ds->Post();
}

// ---- the page ------------------------------------------------------------------------------

UsersPage::UsersPage(DataModule& dm, PageHost& host, QWidget* parent) : ConfigPage(dm, host, parent)
{
    setObjectName(u"UsersPage"_s);
    QList<GridColumn> columns{GridColumn::id()};
    {
        GridColumn name = GridColumn::text(u"_Nome"_s, 160);
        // Names shorter than the slot are what the panel takes; letters go upper case.
        name.editMask = [](const CellContext&) { return u">cccccccccccccccc;1;_"_s; };
        name.latin1Only = true;
        name.kind = CellKind::Framed;
        // The positions left free of the mask are no part of the name.
        name.commit = [](CellCommit& cc) {
            QString text = cc.text;
            while (text.endsWith(u' '))
                text.chop(1);
            cc.writeCurrent({{u"_Nome"_s, text}});
        };
        columns.append(name);
    }
    {
        GridColumn code = GridColumn::text(u"_Codice"_s, 80);
        code.kind = CellKind::Framed;
        code.editMask = [this](const CellContext&) { return codeMask(fourDigitCodes()); };
        code.emptyEntry = kNoCode;
        code.latin1Only = true; // a digit mask alone takes any script's digits
        code.display = [this](const CellContext& c) {
            return shownCode(c.text(u"_Codice"_s), fourDigitCodes());
        };
        columns.append(code);
    }
    {
        GridColumn type = GridColumn::combo(u"_TipolUtenti"_s, 200, fixedItems(UserTypeNames()));
        type.editorName = u"DBComboBox14"_s;
        columns.append(type);
    }
    for (int k = 1; k <= 8; ++k) {
        GridColumn c = GridColumn::check(numbered(u"_Pz"_s, k), 40);
        if (k > 4)
            c.enabledWhen(
                [this](const CellContext&) { return eightPartitions(this->host().modelIndex()); });
        columns.append(c);
    }
    for (int k = 1; k <= 4; ++k)
        columns.append(GridColumn::check(numbered(u"_Grp"_s, k), 40));
    DBGrid6 = new GridView(u"DBGrid6"_s, *dm.DataSource_Utenti, columns);
    if (dm.DataSource_ParVari)
        DBGrid6->gridModel().dependsOn(*dm.DataSource_ParVari);

    DBRadioGroup1 =
        new RadioGroupBox(u"DBRadioGroup1"_s, u"LONGITUD DE CODIGO"_s, {u"xxxxxx"_s, u"xxxx"_s});
    if (dm.DataSource_ParVari)
        bindRadioGroup(DBRadioGroup1, *dm.DataSource_ParVari, u"_Lunghezza_codici"_s);
    GroupBox66 = new QGroupBox(u"CODIGO TECNICO"_s);
    GroupBox66->setObjectName(u"GroupBox66"_s);
    DBEdit13 =
        new CodeEdit(u"DBEdit13"_s, *dm.DataSource_Kestrova, u"_PswInstallatore"_s, GroupBox66);
    auto* codeLayout = new QVBoxLayout(GroupBox66);
    codeLayout->addWidget(DBEdit13);

    // The grid takes the page's width; the code settings sit under it.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DBRadioGroup1);
    bottom->addWidget(GroupBox66);
    bottom->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(DBGrid6, 1);
    layout->addLayout(bottom);

    if (DataSource* parameters = dm.DataSource_ParVari) {
        connect(parameters, &DataSource::dataChanged, this, &UsersPage::followCodeLength);
        connect(parameters, &DataSource::recordChanged, this, &UsersPage::followCodeLength);
        connect(parameters, &DataSource::fieldChanged, this, [this] { followCodeLength(); });
    }
    followCodeLength();
}

bool UsersPage::fourDigitCodes() const
{
    // No dataset, a closed one or no current record counts as six digits. RecNo 1 is row 0 for
    // numberAtRow, hence the subtraction.
    const ClientDataSet* parameters = dm().CDSet_ParVari;
    return parameters && parameters->Active() && parameters->RecNo() > 0 &&
           numberAtRow(parameters, parameters->RecNo() - 1, u"_Lunghezza_codici"_s) == 1;
}

void UsersPage::followCodeLength()
{
    DBEdit13->setFourDigits(fourDigitCodes());
    DBGrid6->gridModel().refreshAll();
}

void UsersPage::modelChanged(int)
{
    followCodeLength();
}

void UsersPage::pageShown()
{
    followCodeLength();
}

} // namespace kestrova
