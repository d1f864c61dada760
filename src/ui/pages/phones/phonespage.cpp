#include "ui/pages/phones/phonespage.h"

#include "data/datamodule.h"
#include "data/datasource.h"
#include "lang/captions.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"
#include "ui/pages/parameters/parameterpanels.h"

#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

// The pattern has to match the whole input, so an empty number is accepted and a 17th character is
// not. A "+" may stand at any position.
QValidator* phoneNumberValidator(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(u"[0-9+]{0,16}"_s), parent);
}

PhonesPage::PhonesPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ConfigPage(dm, host, parent)
{
    setObjectName(u"TabSheet3"_s);
    QList<GridColumn> columns{GridColumn::id(), GridColumn::text(u"_Nome"_s, 140)};
    // The numbers and prefixes stand out as the cells the installer fills in.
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
        columns.append(c);
    }
    for (const QString& field :
         {u"_ConfermaRisposta"_s, u"_AccessoDiretto"_s, u"_ResetAutomatico"_s, u"_TelProg"_s}) {
        // A flag belongs to the clicked phone only.
        columns.append(GridColumn::check(field, 90).applying(ApplyRule::none()));
    }
    DBGrid3 = new GridView(u"DBGrid3"_s, *dm.DataSource_Phone, columns);
    DBGrid3->setMultiSelect(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl_Telefoni = new QTabWidget(this);
    PageControl_Telefoni->setObjectName(u"PageControl_Telefoni"_s);
    layout->addWidget(PageControl_Telefoni);

    TabSheet29 = new QWidget;
    TabSheet29->setObjectName(u"TabSheet29"_s);
    auto* sheetLayout = new QVBoxLayout(TabSheet29);
    sheetLayout->setContentsMargins(2, 2, 2, 2);
    sheetLayout->addWidget(DBGrid3);
    TabSheet30 = new QWidget;
    TabSheet30->setObjectName(u"TabSheet30"_s);
    auto* callLayout = new QVBoxLayout(TabSheet30);
    callLayout->setContentsMargins(2, 2, 2, 2);
    if (QWidget* panel = buildParameterPanel(dm, PhoneCallPanel, TabSheet30))
        callLayout->addWidget(panel);
    callLayout->addStretch(1);
    PageControl_Telefoni->addTab(TabSheet29, u"TELEFONOS"_s);
    PageControl_Telefoni->addTab(TabSheet30, u"PARAMETROS DE LLAMADA"_s);
}

// The index is ignored, and the call parameter panel is not touched here.
void PhonesPage::modelChanged(int)
{
    DBGrid3->gridModel().refreshAll();
}

} // namespace kestrova
