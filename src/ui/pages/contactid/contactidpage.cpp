#include "ui/pages/contactid/contactidpage.h"

#include "data/datamodule.h"
#include "data/datasource.h"
#include "data/models.h"
#include "lang/captions.h"
#include "lang/vocabulary.h"
#include "ui/grid/binders.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"
#include "ui/pages/availablerows.h"
#include "ui/pages/parameters/parameterpanels.h"
#include "ui/pages/phones/phonespage.h"
#include "ui/pages/sectionhelpers.h"
#include "ui/pagestrip.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// The group box starts without a parent and its layout takes `content` over, so the grid must
// exist before this call and is deleted with the box.
QGroupBox* box(const QString& name, const QString& title, QWidget* content)
{
    auto* group = new QGroupBox(title);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(content);
    return group;
}

// A code column of the 4+2 grids: "00" .. "FF", bold on the grey background.
GridColumn hexColumn(const QString& field, const QString& editor)
{
    GridColumn c = GridColumn::combo(field, 60, fixedItems(ContactIdPage::hexCodes()));
    c.editorName = editor;
    c.emphasis = [](const CellContext&) { return CellEmphasis{true, false, {}}; };
    return c;
}

} // namespace

// `recNo` counts from 1. The four fixed rows are refused before the model is looked at, so the
// model matters for row 24 alone: row 2 is available on every model, row 22 on none.
bool ContactIdPage::eventAvailable(int modelIndex, int recNo)
{
    if (recNo == 1 || recNo == 5 || recNo == 22 || recNo == 23)
        return false;
    // 24: the telephone line fault.
    return recNo != 24 || ModelLimits::forModel(modelIndex).PstnLine;
}

const QStringList& ContactIdPage::hexCodes()
{
    // Built on the first call and then shared, so the returned reference stays valid for the rest
    // of the program.
    static const QStringList codes = [] {
        QStringList list;
        // 10 becomes "a", then "A", then "0A". The padding keeps every entry two characters long,
        // and the position in the list equals the code's value.
        for (int n = 0; n <= 0xFF; ++n)
            list.append(QString::number(n, 16).toUpper().rightJustified(2, u'0'));
        return list;
    }();
    return codes;
}

const QStringList& ContactIdPage::eventCodes()
{
    static const QStringList codes = [] {
        QStringList list;
        // The list holds 900 entries and starts at 100, so a code sits at position code - 100:
        // "130" is entry 30.
        for (int n = 100; n <= 999; ++n)
            list.append(QString::number(n));
        return list;
    }();
    return codes;
}

QValidator* eventCodeValidator(QObject* parent)
{
    // The expression has to match the whole text, so a fourth digit is refused. Empty text is
    // merely intermediate, which lets the user clear the field while typing.
    return new QRegularExpressionValidator(QRegularExpression(u"[0-9]{1,3}"_s), parent);
}

namespace {

// Up to four of 0-9, A-F and "+"; letters typed in lower case are taken in upper case, since
// the panel ends an account code at the first character outside "0" .. "F" and "+".
class AccountCodeValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The text is changed in place through the reference, and the edit takes it over: "1a+" turns
    // into "1A+". No intermediate state is needed, because every beginning of a permitted code,
    // even the empty one, is itself permitted.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        static const QRegularExpression allowed(u"^[0-9A-F+]{0,4}$"_s);
        return allowed.match(input).hasMatch() ? Acceptable : Invalid;
    }
};

// The account code edits of the system parameters take only what an account code may hold:
// their bound edits get no mask (it refuses "+") and the validator instead.
void limitAccountEdits(DataModule& dm, QWidget* panel)
{
    if (!panel || !dm.DataSource_Kestrova)
        return;
    for (int n = 1; n <= 8; ++n) {
        auto* edit = panel->findChild<QLineEdit*>(u"DBEdit"_s + QString::number(24 + n));
        if (!edit)
            continue;
        qDeleteAll(edit->findChildren<EditBinder*>(Qt::FindDirectChildrenOnly));
        edit->setInputMask(QString());
        edit->setValidator(accountCodeValidator(edit));
        (new EditBinder(edit, *dm.DataSource_Kestrova, u"_ContactID_IDImp"_s + QString::number(n),
                        QString()))
            ->sayingRefusals(u"ID PARTICION %1"_s.arg(n), u"0-9, A-F y \"+\", hasta 4"_s);
    }
}

} // namespace

QValidator* accountCodeValidator(QObject* parent)
{
    return new AccountCodeValidator(parent);
}

ContactIdPage::ContactIdPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ConfigPage(dm, host, parent)
{
    setObjectName(u"TabSheet12"_s);

    // ---- receivers ---------------------------------------------------------------------------
    // Every receiver cell but the number is drawn on the grey background.
    QList<GridColumn> receivers{GridColumn::id(), GridColumn::text(u"_Nome"_s, 160)};
    receivers.last().kind = CellKind::Framed;
    for (const auto& [field, width] : {std::pair{u"_PrefixPSTN"_s, 80},
                                       std::pair{u"_PrefixGSM"_s, 80}, std::pair{u"_Tel"_s, 160}}) {
        GridColumn c = GridColumn::text(field, width);
        c.kind = CellKind::Framed;
        if (field == u"_Tel"_s) {
            c.typed = phoneNumberValidator;
            c.takes = phoneNumberTakes;
        } else {
            c.latin1Only = true; // a prefix travels as 8-bit characters
        }
        receivers.append(c);
    }
    {
        GridColumn c = GridColumn::combo(u"_FPT_Cod"_s, 130, fixedItems(ReportFormatNames()));
        c.editorName = u"DBComboBox43"_s;
        c.apply = ApplyRule::none();
        c.enabled = [](const CellContext& ctx) { return choosesFormat(ctx.recNo()); };
        // A backup receiver's cell is grey without text.
        c.display = [](const CellContext& ctx) {
            return choosesFormat(ctx.recNo()) ? ctx.text(u"_FPT_Cod"_s) : QString();
        };
        receivers.append(c);
    }
    DBGrid30 = new GridView(u"DBGrid30"_s, *dm.DataSource_ContactID, receivers);
    DBGrid30->setMultiSelect(false);

    // ---- events ------------------------------------------------------------------------------
    const auto available = [this](const CellContext& c) {
        return eventAvailable(this->host().modelIndex(), c.recNo());
    };
    const auto availableRow = [this](int row) {
        return eventAvailable(this->host().modelIndex(), row + 1);
    };
    QList<GridColumn> events{GridColumn::id()};
    {
        GridColumn name = GridColumn::readOnlyText(u"_Nome"_s, 280);
        name.cellKind = [available](const CellContext& c) {
            return available(c) ? CellKind::Text : CellKind::Framed;
        };
        name.display = [available](const CellContext& c) {
            return available(c) ? c.text(u"_Nome"_s) : u"INDISPONIBL"_s;
        };
        events.append(name);
    }
    {
        GridColumn c = GridColumn::typingCombo(u"_CodiceIDC"_s, 90, fixedItems(eventCodes()));
        c.editorName = u"DBComboBox45"_s;
        c.typed = eventCodeValidator;
        c.takes = u"cifras, hasta 3"_s;
        c.enabled = available;
        c.commit = commitToAvailableRows(availableRow);
        c.display = [available](const CellContext& ctx) {
            return available(ctx) ? ctx.text(u"_CodiceIDC"_s) : QString();
        };
        c.emphasis = [](const CellContext&) { return CellEmphasis{true, false, {}}; };
        events.append(c);
    }
    for (int k = 1; k <= 8; ++k) {
        GridColumn c = GridColumn::check(u"_Tel"_s + QString::number(k), 80);
        c.enabled = available;
        c.commit = commitToAvailableRows(availableRow);
        c.cellKind = [available](const CellContext& ctx) {
            return available(ctx) ? CellKind::Check : CellKind::Framed;
        };
        events.append(c);
    }
    DBGrid31 = new GridView(u"DBGrid31"_s, *dm.DataSource_ContactID_Eventi, events);

    // ---- 4+2 codes ---------------------------------------------------------------------------
    DBGrid39 = new GridView(u"DBGrid39"_s, *dm.DataSource_Utenti,
                            {GridColumn::id(), GridColumn::readOnlyText(u"_Nome"_s, 120),
                             hexColumn(u"_FPT_Ins"_s, u"DBComboBox9"_s),
                             hexColumn(u"_FPT_Dis"_s, u"DBComboBox9"_s)});
    DBGrid2 = new GridView(u"DBGrid2"_s, *dm.DataSource_Ingressi,
                           {GridColumn::id(), GridColumn::readOnlyText(u"_Nome"_s, 120),
                            hexColumn(u"_FPT_AllZona"_s, u"DBComboBox10"_s),
                            hexColumn(u"_FPT_RipAllZona"_s, u"DBComboBox10"_s),
                            hexColumn(u"_FPT_CodEscZona"_s, u"DBComboBox10"_s)});
    DBGrid40 = new GridView(u"DBGrid40"_s, *dm.DataSource_FPT,
                            {GridColumn::id(), GridColumn::readOnlyText(u"_Nome"_s, 220),
                             hexColumn(u"_Code"_s, u"DBComboBox12"_s)});
    GroupBox22 = box(u"GroupBox22"_s, u"(USUARIOS)"_s, DBGrid39);
    GroupBox16 = box(u"GroupBox16"_s, u"(ZONAS)"_s, DBGrid2);
    GroupBox25 = box(u"GroupBox25"_s, u"(EVENTOS)"_s, DBGrid40);

    // ---- sub-pages ---------------------------------------------------------------------------
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl_FPT = new QTabWidget(this);
    PageControl_FPT->setObjectName(u"PageControl_FPT"_s);
    layout->addWidget(PageControl_FPT);
    TabSheet33 = sheet(u"TabSheet33"_s, DBGrid30);
    TabSheet34 = sheet(u"TabSheet34"_s, DBGrid31);
    TabSheet35 = sheet(u"TabSheet35"_s);
    auto* codes = new QHBoxLayout;
    // The three grids share the width by what their columns need, so that no code column of
    // the zones (the widest grid) hides behind a scroll bar.
    for (auto [group, grid] : {std::pair{GroupBox22, DBGrid39}, std::pair{GroupBox16, DBGrid2},
                               std::pair{GroupBox25, DBGrid40}})
        codes->addWidget(group, grid->horizontalHeader()->length());
    qobject_cast<QVBoxLayout*>(TabSheet35->layout())->addLayout(codes);
    TabSheetCidNetwork = sheet(u"TabSheetCidNetwork"_s);
    TabSheetCidSystem = sheet(u"TabSheetCidSystem"_s);
    for (const auto& [panel, host] : {std::pair{ContactIdNetworkPanel, TabSheetCidNetwork},
                                      std::pair{ContactIdSystemPanel, TabSheetCidSystem}}) {
        QWidget* built = buildParameterPanel(dm, panel, host);
        if (built)
            host->layout()->addWidget(built);
        qobject_cast<QVBoxLayout*>(host->layout())->addStretch(1);
        if (panel == ContactIdSystemPanel)
            limitAccountEdits(dm, built);
    }
    const QStringList captions = subPageCaptions(u"PageControl_FPT");
    const QList<QWidget*> sheets{TabSheet33, TabSheet34, TabSheet35, TabSheetCidNetwork,
                                 TabSheetCidSystem};
    for (qsizetype i = 0; i < sheets.size(); ++i)
        PageControl_FPT->addTab(sheets.at(i), captions.value(i, sheets.at(i)->objectName()));
    // "EVENTOS CID" stays hidden until an installation's layout shows it.
    setSubPageTabShown(PageControl_FPT, 1, false);
}

QList<GridView*> ContactIdPage::grids() const
{
    return {DBGrid30, DBGrid31, DBGrid39, DBGrid2, DBGrid40};
}

// The argument is ignored because the availability rules ask the host, so the host must already
// report the new model when this is called.
void ContactIdPage::modelChanged(int)
{
    for (GridView* grid : grids())
        grid->gridModel().refreshAll();
}

} // namespace kestrova
