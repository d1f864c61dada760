#include "ui/pages/wireless/wirelesspage.h"

#include "codec/cmd_radio.h"
#include "data/clientdataset.h"
#include "data/datamodule.h"
#include "data/datasource.h"
#include "data/fieldvalue.h"
#include "data/models.h"
#include "lang/captions.h"
#include "lang/controlitems.h"
#include "ui/grid/binders.h"
#include "ui/grid/celldelegate.h"
#include "ui/grid/colours.h"
#include "ui/grid/gridcolumn.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"
#include "ui/grid/latin1validator.h"
#include "ui/pages/sectionhelpers.h"
#include "ui/pages/wireless/wirelesscells.h"
#include "ui/status/drawprogresscell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// Reads a number from row `row`, counted from 0. An unknown field, a closed dataset or a row out
// of range gives 0, which for `_Tipo` reads the same as no device.
int numberAt(const ClientDataSet& ds, int row, const QString& field)
{
    const FieldDef* f = ds.def().field(field);
    if (!f || !ds.Active() || row < 0 || row >= ds.RecordCount())
        return 0;
    return storedToInt(*f, ds.valueAt(row, ds.def().fieldIndex(field)));
}

// The text counterpart of numberAt: whatever cannot be read gives an empty string, so callers can
// join the result without testing it.
QString textAt(const ClientDataSet& ds, int row, const QString& field)
{
    if (!ds.Active() || row < 0 || row >= ds.RecordCount())
        return {};
    const int f = ds.def().fieldIndex(field);
    return f < 0 ? QString() : storedToString(ds.valueAt(row, f));
}

// The caption gradients behind the receiver column: the first receiver's devices and the
// second's.
const QColor kFirstReceiver(185, 209, 234);
const QColor kSecondReceiver(215, 228, 242);
const QColor kUnknownType(0, 0, 255);

// 16 x 16 pictures of the receiver column: the device has not reported yet, and it has.
QPixmap notUpdatedPicture()
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it is cleared first; the transparent ground lets the
    // receiver colour of the cell show around the drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(8, 1);
    triangle.lineTo(15, 14);
    triangle.lineTo(1, 14);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(120, 90, 0), 1));
    p.setBrush(QColor(255, 210, 0));
    p.drawPath(triangle);
    // The stroke and the point under it make an exclamation mark; the wider pen is what makes the
    // single point large enough to see.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(8, 5), QPointF(8, 9.5));
    p.drawPoint(QPointF(8, 12));
    return pixmap;
}

QPixmap radioPicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 128, 128), 1.5));
    p.setBrush(Qt::NoBrush);
    // Three arcs of radius 3, 7 and 11 around (8, 12). Qt counts angles in sixteenths of a degree,
    // so each starts at 45 degrees and spans 90, opening upwards. The ends of the widest lie about
    // 7.8 pixels to either side of the centre, just inside the picture.
    for (int r = 3; r <= 11; r += 4)
        p.drawArc(QRectF(8 - r, 12 - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
    p.setBrush(QColor(128, 128, 128));
    p.drawEllipse(QPointF(8, 12), 1.5, 1.5);
    return pixmap;
}

// The picture of remote-control key `key`: a round key with its number.
QPixmap keyPicture(int key)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 70), 1.5));
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QFont font = p.font();
    font.setBold(true);
    // A size in pixels, not points, keeps the number in proportion to the 32-pixel picture at any
    // screen resolution.
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString::number(key));
    return pixmap;
}

// The disabled look: the cell one pixel smaller on each side, filled, and the cross over it.
void paintDisabled(QPainter* painter, const QRect& cell, bool unknownType)
{
    const QRect inner = cell.adjusted(1, 1, -1, -1);
    CellDelegate::paintCheckBox(painter, inner, false, false);
    if (unknownType) {
        painter->fillRect(inner, kUnknownType);
        painter->setPen(QPen(Qt::white, 2));
        // Cuts a centred square out of a wide cell: with an inner width of 100 and a height of 20
        // both sides move in by 43, which leaves 14 by 14 for the cross.
        const QRect box = inner.adjusted(inner.width() / 2 - inner.height() / 2 + 3, 3,
                                         -(inner.width() / 2 - inner.height() / 2) - 3, -3);
        painter->drawLine(box.topLeft(), box.bottomRight());
        painter->drawLine(box.topRight(), box.bottomLeft());
    }
}

void paintText(QPainter* painter, const QRect& cell, int left, int top, const QString& text,
               const QFont& font)
{
    // Font and pen are both set here, so the text does not depend on what was painted before it.
    painter->setFont(font);
    painter->setPen(sysColour(SysColour::WindowText));
    painter->drawText(cell.adjusted(left, top, -1, 0), Qt::AlignLeft | Qt::AlignTop, text);
}

QCheckBox* checkBox(const QString& name, const QString& caption, DataSource& source,
                    const QString& field)
{
    // Created without a parent; the layout it is later added to hands it to the widget that owns
    // that layout.
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    bindCheck(box, source, field);
    return box;
}

// A picker of another dataset's rows storing the chosen row's `_ID`.
class IdLookupBinder : public FieldBinder {
public:
    IdLookupBinder(QComboBox* combo, DataSource& source, const QString& field, DataSource& list)
        : FieldBinder(source, field, combo), combo_(combo), list_(list)
    {
        refreshOn(list);
        // `activated` fires for a choice by the user and not for setCurrentIndex, so show() can
        // move the selection without writing the value back to the record.
        connect(combo_, &QComboBox::activated, this, [this](int index) {
            if (index >= 0 && index < ids_.size())
                write(ids_.at(index));
        });
        refresh();
    }

protected:
    void show() override
    {
        const ClientDataSet* rows = list_.DataSet();
        QStringList names;
        // Rebuilt in step with the names, so position k of the combo always belongs to ids_[k]. A
        // closed list leaves both empty. The IDs are read again even when the names are unchanged,
        // as they may differ on their own.
        ids_.clear();
        if (rows && rows->Active()) {
            for (int r = 0; r < rows->RecordCount(); ++r) {
                names << textAt(*rows, r, u"_Nome"_s);
                ids_ << numberAt(*rows, r, u"_ID"_s);
            }
        }
        // The items are replaced only when the names differ, which spares the combo a clear and
        // refill at each refresh.
        if (names != shown_) {
            combo_->clear();
            combo_->addItems(names);
            shown_ = names;
        }
        // With IDs 5, 9 and 12 a stored 9 selects position 1. A value not in the list gives -1,
        // which a combo box shows as no selection.
        combo_->setCurrentIndex(int(ids_.indexOf(value().toInt())));
    }

private:
    QComboBox* combo_;
    DataSource& list_;
    QList<int> ids_;
    QStringList shown_;
};

RadioGroupBox* radioGroup(const QString& name, const QString& caption, DataSource& source)
{
    // Items, field and initial choice are all looked up by the object name, so renaming a group
    // also changes what it offers and stores. A name without an entry gives an empty group.
    const std::optional<RadioGroupItems> items = radioGroupItems(name);
    auto* group = new RadioGroupBox(name, caption, items ? items->items : QStringList(), 1);
    // Set before the binding, so that the initial choice cannot replace the value the binding
    // takes from the record.
    if (items && items->initialIndex >= 0)
        group->setItemIndex(items->initialIndex);
    bindRadioGroup(group, source, items ? items->field : QString());
    return group;
}

QComboBox* numberCombo(const QString& name, DataSource& source, const QString& field)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    // The item list is found by the object name as well, and the record receives a number rather
    // than the shown text.
    bindCombo(combo, source, field, comboItems(name), ComboBinder::Stores::Number);
    return combo;
}

// A panel of the option area: a caption-less widget with its controls from the top.
QWidget* optionPanel(const QString& name, const QList<QWidget*>& controls)
{
    auto* panel = new QWidget;
    // This name is the key by which followDevice finds the panel, so it must be one that
    // optionPanelName returns.
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    for (QWidget* w : controls)
        layout->addWidget(w);
    layout->addStretch(1);
    return panel;
}

QWidget* labelled(const QString& caption, QWidget* control)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    layout->addWidget(control);
    // Takes the spare width, so the control stays next to its caption instead of being pulled
    // across the panel.
    layout->addStretch(1);
    return box;
}

// A name travels as 8-bit characters: letters and digits that fit in them, blanks and points.
bool isNameCharacter(QChar c)
{
    // The limit is needed besides the letter test, since Qt accepts letters of any script: U+00D1
    // passes, while a Greek letter or a hyphen is refused.
    return c.unicode() <= 0xFF && (c.isLetterOrNumber() || c == u' ' || c == u'.');
}

} // namespace

// ---------------------------------------------------------------------------------------------

WirelessCellPainter::WirelessCellPainter(ClientDataSet& devices, bool radio868, QObject* parent)
    : QStyledItemDelegate(parent), devices_(devices), radio868_(radio868)
{
}

void WirelessCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const auto* view = qobject_cast<const GridView*>(option.widget);
    // Without the grid there is no way from the column to its field, and without an open dataset
    // or a row inside it there are no values, so the cell gets the default painting.
    if (!view || !devices_.Active() || index.row() >= devices_.RecordCount()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell is told apart by its field and not by its position, so one painter serves several
    // columns and their order can change.
    const QString field = view->columnDef(index.column()).field;
    const int row = index.row();
    const int type = numberAt(devices_, row, u"_Tipo"_s);
    const QRect cell = option.rect;
    // The clip, pen and font set below must not reach the next cell, so each path from here on
    // restores the painter.
    painter->save();
    painter->setClipRect(cell);
    const bool focused = view->currentIndex() == index;
    const CellLook look =
        baseCellLook(option.state.testFlag(QStyle::State_Selected), true, focused);
    painter->fillRect(cell, look.background);

    // An empty level means a device without type. The two families show that differently: a
    // disabled cell on the 868 MHz grids, a grey cell with text on the 433 MHz one.
    const auto bar = [&](const std::optional<LevelBar>& level) {
        if (level) {
            DrawProgressCell(painter, cell, option.font, level->text, float(level->percent));
        } else if (radio868_) {
            paintDisabled(painter, cell, false);
        } else {
            painter->fillRect(cell, sysColour(SysColour::BtnFace));
            paintText(painter, cell, 0, 2, u" INDISPONIBL"_s, option.font);
        }
    };

    if (field == u"_ExpNum"_s) {
        // The last device number of the first receiver. On 868 MHz the number must come from
        // `_ID`, since a filtered row is no device number: after siren 24 the next row can be
        // device 77, which belongs to the second receiver. The 433 MHz rows are counted instead,
        // so row 31 is device 32 and still has the first colour.
        const int half = radio868_ ? 56 : 32;
        const int number = radio868_ ? numberAt(devices_, row, u"_ID"_s) : row + 1;
        // Covers the background filled above, so this column looks the same in a selected row.
        painter->fillRect(cell, number <= half ? kFirstReceiver : kSecondReceiver);
        const ExpNumIcon icon = radio868_
                                    ? expNumIcon868(type, numberAt(devices_, row, u"_Segnale"_s))
                                    : ExpNumIcon::None;
        const QString text = textAt(devices_, row, u"_ExpNum"_s);
        // The picture is scaled to a square as high as the row, and the text starts 32 pixels in,
        // to the right of it.
        const QRect square(cell.left(), cell.top(), cell.height(), cell.height());
        switch (icon) {
        case ExpNumIcon::NotUpdated:
            painter->drawPixmap(square, notUpdatedPicture());
            paintText(painter, cell, 32, 0, u"No actualizado"_s, option.font);
            break;
        case ExpNumIcon::Radio:
            painter->drawPixmap(square, radioPicture());
            paintText(painter, cell, 32, 0, text, option.font);
            break;
        case ExpNumIcon::None:
            paintText(painter, cell, radio868_ ? 0 : 5, radio868_ ? 0 : 2, text, option.font);
            break;
        }
    } else if (field == u"_Batt"_s) {
        bar(batteryBar(type, numberAt(devices_, row, u"_Batt"_s)));
    } else if (field == u"_Segnale"_s) {
        const int signal = numberAt(devices_, row, u"_Segnale"_s);
        bar(radio868_ ? signalBar868(type, signal) : signalBar433(type, signal));
    } else if (field == u"_Supervisione"_s) {
        paintText(painter, cell, 0, 2, supervisionText(numberAt(devices_, row, u"_Supervisione"_s)),
                  option.font);
    } else {
        // Restored before the default painting, which must not inherit the clip set here.
        painter->restore();
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->restore();
}

// ---------------------------------------------------------------------------------------------

WirelessPage::WirelessPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ConfigPage(dm, host, parent)
{
    setObjectName(u"TabSheet10"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    layout->addWidget(PageControl1);

    DBGrid46 = build433Grid();
    TabSheet44 = sheet(u"TabSheet44"_s, DBGrid46);

    PageControl868 = new QTabWidget;
    PageControl868->setObjectName(u"PageControl868"_s);
    DBGrid9 = build868Grid(0);
    DBGrid47 = build868Grid(1);
    DBGrid48 = build868Grid(2);
    TabSheet46 = sheet(u"TabSheet46"_s, DBGrid9);
    TabSheet47 = sheet(u"TabSheet47"_s, DBGrid47);
    TabSheet48 = sheet(u"TabSheet48"_s, DBGrid48);
    PageControl868->addTab(TabSheet46, u"MANDOS"_s);
    PageControl868->addTab(TabSheet47, u"SIRENA"_s);
    PageControl868->addTab(TabSheet48, u"DISPOSITIVOS"_s);

    TabSheet45 = sheet(u"TabSheet45"_s, nullptr);
    OptionSplitter = new QSplitter(Qt::Horizontal, TabSheet45);
    OptionSplitter->setObjectName(u"OptionSplitter"_s);
    OptionSplitter->setChildrenCollapsible(false);
    OptionSplitter->setHandleWidth(8);
    OptionSplitter->addWidget(PageControl868);
    buildOptionPanels();
    OptionSplitter->addWidget(GroupBox17);
    OptionSplitter->setStretchFactor(0, 1);
    OptionSplitter->setStretchFactor(1, 0);
    Splitter4 = OptionSplitter->handle(1);
    Splitter4->setObjectName(u"Splitter4"_s);
    QPalette handlePalette = Splitter4->palette();
    handlePalette.setColor(QPalette::Window, sysColour(SysColour::ActiveBorder));
    Splitter4->setPalette(handlePalette);
    Splitter4->setAutoFillBackground(true);
    TabSheet45->layout()->addWidget(OptionSplitter);

    const QStringList captions = subPageCaptions(u"PageControl1");
    PageControl1->addTab(TabSheet44, captions.value(0, u"433Mhz"_s));
    PageControl1->addTab(TabSheet45, captions.value(1, u"868Mhz"_s));

    connect(PageControl868, &QTabWidget::currentChanged, this,
            [this](int index) { showDeviceGroup(index); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            showDeviceGroup(PageControl868->currentIndex());
    });
    if (DataSource* devices = dm.DataSource_DeviceRadio800) {
        connect(devices, &DataSource::recordChanged, this, &WirelessPage::followDevice);
        connect(devices, &DataSource::dataChanged, this, &WirelessPage::followDevice);
        connect(devices, &DataSource::fieldChanged, this, &WirelessPage::followDevice);
    }
    followDevice();
}

WirelessPage::~WirelessPage() = default;

QList<GridView*> WirelessPage::grids() const
{
    return {DBGrid46, DBGrid9, DBGrid47, DBGrid48};
}

void WirelessPage::pageShown()
{
    // Opening the page is no tab change, so when the 868 MHz sheet is already in front its filter
    // is set here.
    if (PageControl1->currentIndex() == 1)
        showDeviceGroup(PageControl868->currentIndex());
}

void WirelessPage::showDeviceGroup(int index)
{
    ClientDataSet* devices = dm().CDSet_DeviceRadio800;
    // A tab widget without a current tab reports -1, which ends here with the filter unchanged.
    if (!devices || index < 0 || index >= deviceGroups().size())
        return;
    try {
        // The function is set before filtering is turned on, so the rows are not first filtered by
        // another sheet's function.
        devices->SetFilter(groupFilter(*devices, deviceGroups().at(index)));
        devices->SetFiltered(true);
    } catch (const std::exception& e) {
        // A failure is logged under the dataset's name and goes no further, so switching tabs
        // still works and the options are still updated below.
        qWarning("%s: %s", qPrintable(devices->name()), e.what());
    }
    followDevice();
}

QString WirelessPage::frontPanel() const
{
    QWidget* front = OptionPanels ? OptionPanels->currentWidget() : nullptr;
    return front ? front->objectName() : QString();
}

void WirelessPage::followDevice()
{
    ClientDataSet* devices = dm().CDSet_DeviceRadio800;
    // Without a current device the last panel and title stay as they are. OptionPanels is tested
    // too, since it has no panels to raise until buildOptionPanels has run.
    if (!OptionPanels || !devices || !devices->Active() || devices->RecNo() < 1)
        return;
    // RecNo counts from 1, while numberAt and textAt count rows from 0.
    const int row = devices->RecNo() - 1;
    const QString name = optionPanelName(numberAt(*devices, row, u"_Tipo"_s));
    if (QWidget* panel = OptionPanels->findChild<QWidget*>(name))
        OptionPanels->setCurrentWidget(panel);
    // For a device named "SALON" with `_ID` 25 the title reads "SALON  25".
    GroupBox17->setTitle(textAt(*devices, row, u"_Nome"_s) + u"  "_s +
                         QString::number(numberAt(*devices, row, u"_ID"_s)));
}

QStringList WirelessPage::zonePickerItems(int input, bool radio868, int type) const
{
    // Every wireless zone as its zone's name and the input's label; the first row stands for
    // no zone. Built for this opening only: the wireless zone rows keep their names.
    QStringList items;
    const ClientDataSet* radioZones = dm().CDSet_ZoneRadio;
    const ClientDataSet* zones = dm().CDSet_Ingressi;
    if (!radioZones || !radioZones->Active())
        return items;
    // Input and type are the same for the whole list, so the label is looked up once before the
    // loop.
    const std::optional<QString> label =
        radio868 ? pickerLabel868(type, input) : pickerLabel433(type, input);
    // Adds exactly one item for each wireless zone row, in row order. writeZoneLink takes the
    // chosen position as a row of the same dataset, so leaving out or sorting items would link the
    // wrong zone.
    for (int r = 0; r < radioZones->RecordCount(); ++r) {
        if (r == 0) {
            items << textAt(*radioZones, r, u"_Nome"_s);
            continue;
        }
        // The ID is used as a position among the zones: ID 5 reads row 4. For a zone named "SALON"
        // and an 868 MHz device of type 6 the item is "SALON (PIR)". An ID outside the zones keeps
        // the wireless zone's own name.
        const int z = numberAt(*radioZones, r, u"_ID"_s);
        if (zones && z >= 1 && z <= zones->RecordCount())
            items << textAt(*zones, z - 1, u"_Nome"_s) + u" ("_s + label.value_or(QString()) +
                         u")"_s;
        else
            items << textAt(*radioZones, r, u"_Nome"_s);
    }
    return items;
}

void WirelessPage::writeZoneLink(ClientDataSet& devices, int input, int position,
                                 const QString& text)
{
    const ClientDataSet* radioZones = dm().CDSet_ZoneRadio;
    // A position of -1, when nothing is chosen, or one past the list leaves the device untouched.
    if (!radioZones || position < 0 || position >= radioZones->RecordCount())
        return;
    // The first row stands for no zone, so it is stored as 0 whatever ID it has, and the text
    // below is then emptied.
    const int zone = position == 0 ? 0 : numberAt(*radioZones, position, u"_ID"_s);
    // The number and the shown text are written in one edit, so that they cannot disagree. If
    // either write or the post fails, both are given up and the failure is passed on.
    devices.Edit();
    try {
        devices.FieldByName(numbered(u"_In"_s, input)).SetAsInteger(zone);
        devices.FieldByName(numbered(u"_Input"_s, input)).SetAsString(zone == 0 ? QString() : text);
        devices.Post();
    } catch (...) {
        devices.Cancel();
        throw;
    }
}

GridView* WirelessPage::build433Grid()
{
    DataSource& source = *dm().DataSource_DeviceRadio;
    ClientDataSet& devices = *dm().CDSet_DeviceRadio;
    const auto typeOf = [](const CellContext& c) { return c.number(u"_Tipo"_s); };

    QList<GridColumn> columns{GridColumn::id()};
    columns.append(GridColumn::readOnlyText(u"_ExpNum"_s, 70));
    {
        GridColumn c = GridColumn::text(u"_Nome"_s, 120);
        c.kind = CellKind::Framed;
        c.apply = ApplyRule::none();
        c.latin1Only = true; // the name travels as 8-bit characters
        c.enabledWhen([typeOf](const CellContext& ctx) { return typeOf(ctx) != 0; });
        columns.append(c);
    }
    columns.append(GridColumn::readOnlyText(u"_NomeDevice"_s, 100));
    columns.append(GridColumn::readOnlyText(u"_Batt"_s, 110));
    columns.append(GridColumn::readOnlyText(u"_Segnale"_s, 110));
    columns.append(GridColumn::readOnlyText(u"_Supervisione"_s, 90));
    for (int k = 1; k <= 5; ++k) {
        GridColumn c = GridColumn::lookup(numbered(u"_Input"_s, k), 130,
                                          [this, k, typeOf](const CellContext& ctx) {
                                              return zonePickerItems(k, false, typeOf(ctx));
                                          });
        c.editorName = numbered(u"DBLookupComboBox"_s, k);
        c.apply = ApplyRule::none();
        c.enabledWhen(
            [k, typeOf](const CellContext& ctx) { return inputEditable433(typeOf(ctx), k); });
        c.cellKind = [k, typeOf](const CellContext& ctx) {
            return input433Look(typeOf(ctx), k) == CellLookKind::Normal ? CellKind::Framed
                                                                        : CellKind::Check;
        };
        c.commit = [this, k](CellCommit& cc) {
            writeZoneLink(cc.dataSet, k, cc.position, cc.text);
        };
        columns.append(c);
    }
    auto* grid = new GridView(u"DBGrid46"_s, source, columns);
    grid->setMultiSelect(false);
    auto* painter = new WirelessCellPainter(devices, false, grid);
    for (const QString& f : {u"_ExpNum"_s, u"_Batt"_s, u"_Segnale"_s, u"_Supervisione"_s})
        grid->setItemDelegateForColumn(grid->columnOfField(f), painter);
    for (DataSource* other : {dm().DataSource_ZoneRadio, dm().DataSource_Ingressi}) {
        if (other)
            grid->gridModel().dependsOn(*other);
    }
    return grid;
}

GridView* WirelessPage::build868Grid(int groupIndex)
{
    const DeviceGroup& group = deviceGroups().at(groupIndex);
    DataSource& source = *dm().DataSource_DeviceRadio800;
    ClientDataSet& devices = *dm().CDSet_DeviceRadio800;
    const auto typeOf = [](const CellContext& c) { return c.number(u"_Tipo"_s); };

    QList<GridColumn> columns{GridColumn::id()};
    columns.append(GridColumn::readOnlyText(u"_ExpNum"_s, 125));
    {
        // Up to 16 letters, digits, blanks and points, in upper case.
        GridColumn c = GridColumn::text(u"_Nome"_s, 120);
        c.kind = CellKind::Framed;
        c.apply = ApplyRule::none();
        c.enabledWhen([typeOf](const CellContext& ctx) { return typeOf(ctx) != 0; });
        c.typed = [](QObject* parent) {
            return new Latin1Validator(16, isNameCharacter, true, parent);
        };
        c.takes = u"letras, cifras, espacios y puntos, hasta 16"_s;
        c.commit = [](CellCommit& cc) {
            const QString name = cc.text.toUpper();
            if (name.size() > 16 || !std::all_of(name.cbegin(), name.cend(), isNameCharacter))
                return;
            cc.writeCurrent({{u"_Nome"_s, name}});
        };
        columns.append(c);
    }
    {
        GridColumn c = GridColumn::combo(u"_NomeDevice"_s, 100, fixedItems(group.types));
        c.editorName = group.typeCombo;
        c.apply = ApplyRule::none();
        c.commit = [this](CellCommit& cc) { MultiSelectWireless800(dm(), cc.text); };
        columns.append(c);
    }
    {
        GridColumn c = GridColumn::text(u"_ID_Radio"_s, 100);
        c.apply = ApplyRule::none();
        c.enabledWhen([typeOf](const CellContext& ctx) {
            return cell868Look(typeOf(ctx), 0) == CellLookKind::Normal;
        });
        c.cellKind = [typeOf](const CellContext& ctx) {
            return cell868Look(typeOf(ctx), 0) == CellLookKind::Normal ? CellKind::Framed
                                                                       : CellKind::Check;
        };
        c.typed = [](QObject* parent) {
            return new Latin1Validator(
                10, [](QChar ch) { return codec::isRadioId(QString(ch), false); }, true, parent);
        };
        c.takes = u"cifras hexadecimales (0-9, A-F), diez"_s;
        c.entry = {[](const QString& typed) -> std::optional<QString> {
                       if (!codec::isRadioId(typed.toUpper()))
                           return std::nullopt;
                       return typed.toUpper();
                   },
                   u"no es un código de diez cifras hexadecimales"_s};
        c.commit = [](CellCommit& cc) {
            const QString id = cc.text.toUpper();
            if (codec::isRadioId(id))
                cc.writeCurrent({{u"_ID_Radio"_s, id}});
        };
        columns.append(c);
    }
    columns.append(GridColumn::readOnlyText(u"_Batt"_s, 110));
    columns.append(GridColumn::readOnlyText(u"_Segnale"_s, 110));
    if (group.inputs) {
        for (int k = 1; k <= 3; ++k) {
            GridColumn c = GridColumn::lookup(numbered(u"_Input"_s, k), 130,
                                              [this, k, typeOf](const CellContext& ctx) {
                                                  return zonePickerItems(k, true, typeOf(ctx));
                                              });
            c.editorName = numbered(u"DBLookupComboBox"_s, 6 + k);
            c.apply = ApplyRule::none();
            c.enabledWhen(
                [k, typeOf](const CellContext& ctx) { return inputEditable868(typeOf(ctx), k); });
            c.cellKind = [k, typeOf](const CellContext& ctx) {
                return cell868Look(typeOf(ctx), k) == CellLookKind::Normal ? CellKind::Framed
                                                                           : CellKind::Check;
            };
            c.commit = [this, k](CellCommit& cc) {
                writeZoneLink(cc.dataSet, k, cc.position, cc.text);
            };
            columns.append(c);
        }
    }
    auto* grid = new GridView(group.grid, source, columns);
    grid->setMultiSelect(false);
    auto* painter = new WirelessCellPainter(devices, true, grid);
    for (const QString& f : {u"_ExpNum"_s, u"_Batt"_s, u"_Segnale"_s})
        grid->setItemDelegateForColumn(grid->columnOfField(f), painter);
    for (DataSource* other : {dm().DataSource_ZoneRadio, dm().DataSource_Ingressi}) {
        if (other)
            grid->gridModel().dependsOn(*other);
    }
    return grid;
}

void WirelessPage::buildOptionPanels()
{
    DataSource& source = *dm().DataSource_DeviceRadio800;
    GroupBox17 = new QGroupBox;
    GroupBox17->setObjectName(u"GroupBox17"_s);
    QFont caption = GroupBox17->font();
    caption.setBold(true);
    GroupBox17->setFont(caption);
    GroupBox17->setMinimumWidth(300);
    auto* layout = new QVBoxLayout(GroupBox17);
    layout->setContentsMargins(4, 4, 4, 4);
    ScrollBox4 = new QScrollArea(GroupBox17);
    ScrollBox4->setObjectName(u"ScrollBox4"_s);
    // Lets the stack grow with the scroll area; scroll bars appear when a panel needs more room
    // than there is.
    ScrollBox4->setWidgetResizable(true);
    OptionPanels = new QStackedWidget;
    OptionPanels->setObjectName(u"OptionPanels"_s);
    ScrollBox4->setWidget(OptionPanels);
    layout->addWidget(ScrollBox4);

    auto* wakeUpWA = checkBox(u"DBCheckBox108"_s, u"WAKEUP"_s, source, u"_RemCrt_WakeUp"_s);
    auto* wakeUpWB = checkBox(u"DBCheckBox109"_s, u"WAKEUP"_s, source, u"_RemCrt_WakeUp"_s);
    // Hiding them explicitly keeps them hidden when their panel is shown. They stay bound to
    // `_RemCrt_WakeUp`, and Panel_WB has no other control.
    wakeUpWA->setVisible(false);
    wakeUpWB->setVisible(false);

    // Panels are raised by name, so their order is free but for the first: a stacked widget shows
    // the first one added, which makes the blank panel the start. Several panels have a control of
    // their own for the same field, such as `_RemCrt_Led`, because a widget can sit in one panel
    // only.
    const QList<QWidget*> panels{
        optionPanel(u"Panel_Blank"_s, {}),
        optionPanel(u"Panel_WA"_s,
                    {labelled(u"CICLOS SWITCH"_s,
                              numberCombo(u"DBComboBox42"_s, source, u"_RemCrt_Switch"_s)),
                     checkBox(u"DBCheckBox105"_s, u"LED"_s, source, u"_RemCrt_Led"_s), wakeUpWA}),
        optionPanel(u"Panel_WB"_s, {wakeUpWB}),
        optionPanel(u"Panel_WC"_s,
                    {radioGroup(u"DBRadioGroup16"_s, u"SENSIBILIDAD"_s, source),
                     checkBox(u"DBCheckBox104"_s, u"MODO TEST"_s, source, u"_RemCrt_TestMode"_s),
                     checkBox(u"DBCheckBox103"_s, u"LED"_s, source, u"_RemCrt_Led"_s)}),
        buildRemoteControlPanel(),
        optionPanel(u"Panel_WC2"_s,
                    {radioGroup(u"DBRadioGroup17"_s, u"SENSIBILIDAD"_s, source),
                     checkBox(u"DBCheckBox106"_s, u"MODO TEST"_s, source, u"_RemCrt_TestMode"_s),
                     checkBox(u"DBCheckBox107"_s, u"LED"_s, source, u"_RemCrt_Led"_s)}),
        optionPanel(u"Panel_WH81"_s,
                    {labelled(u"SENSIBILIDAD"_s,
                              numberCombo(u"DBComboBox44"_s, source, u"_RemCrt_Sensibility"_s)),
                     checkBox(u"DBCheckBox110"_s, u"LED"_s, source, u"_RemCrt_Led"_s),
                     checkBox(u"DBCheckBox111"_s, u"MODO TEST"_s, source, u"_RemCrt_TestMode"_s),
                     checkBox(u"DBCheckBox112"_s, u"doble pulso"_s, source, u"_RemCrt_DoubleImp"_s),
                     checkBox(u"DBCheckBox113"_s, u"BUZZER"_s, source, u"_RemCrt_Buzzer"_s)}),
        optionPanel(u"Panel_WF"_s,
                    {labelled(u"SENSIBILIDAD"_s,
                              numberCombo(u"DBComboBox47"_s, source, u"_RemCrt_Sensibility"_s))}),
        optionPanel(u"Panel_WJ"_s, {}),
        optionPanel(u"Panel_WE"_s, {}),
    };
    for (QWidget* panel : panels)
        OptionPanels->addWidget(panel);
}

// Builds the panel that optionPanelName gives for type 4, the type the remote control sheet
// offers. It has a user, two panic options and four key boxes made by one loop, whose field names
// are put together from the key number.
QWidget* WirelessPage::buildRemoteControlPanel()
{
    DataSource& source = *dm().DataSource_DeviceRadio800;
    auto* panel = new QWidget;
    panel->setObjectName(u"Panel_WD"_s);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* user = new QComboBox;
    user->setObjectName(u"DBLookupComboBoxUser"_s);
    // Stores the chosen user's `_ID` and not the position in the list. Without a user source the
    // combo stays empty and unbound.
    if (dm().DataSource_Utenti)
        new IdLookupBinder(user, source, u"_RemCrt_User"_s, *dm().DataSource_Utenti);
    layout->addWidget(labelled(u"USUARIO"_s, user));
    layout->addWidget(
        checkBox(u"DBCheckBox100"_s, u"PANICO SILENCIOSO"_s, source, u"_RemCrt_PanicOn"_s));
    layout->addWidget(
        checkBox(u"DBCheckBox101"_s, u"PANICO AUDIBLE"_s, source, u"_RemCrt_PanicOff"_s));

    // Key 1 top left, key 2 top right, key 3 bottom left, key 4 bottom right.
    const QStringList outputGroups{u"DBRadioGroup8"_s, u"DBRadioGroup9"_s, u"DBRadioGroup13"_s,
                                   u"DBRadioGroup15"_s};
    // Entry key - 1 belongs to the key. The numbers follow no rule that could be computed, and
    // radioGroup finds items and field by these names, so the order here decides which key a group
    // writes to.
    const QStringList programGroups{u"DBRadioGroup10"_s, u"DBRadioGroup11"_s, u"DBRadioGroup12"_s,
                                    u"DBRadioGroup14"_s};
    auto* keys = new QGridLayout;
    for (int key = 1; key <= 4; ++key) {
        auto* box = new QGroupBox(u"TECLA %1"_s.arg(key));
        box->setObjectName(numbered(u"GroupBoxKey"_s, key));
        auto* keyLayout = new QVBoxLayout(box);
        auto* picture = new QLabel;
        picture->setObjectName(numbered(u"ImageKey"_s, key));
        picture->setPixmap(keyPicture(key));
        keyLayout->addWidget(picture);

        auto* leds = new QGroupBox(u"LED"_s);
        auto* ledRow = new QHBoxLayout(leds);
        // Key 2 with LED 3 gives the box CheckKey2Led3 on the field `_RemCrt_T2_Led3`.
        for (int n = 1; n <= 4; ++n)
            ledRow->addWidget(checkBox(u"CheckKey%1Led%2"_s.arg(key).arg(n), QString::number(n),
                                       source, u"_RemCrt_T%1_Led%2"_s.arg(key).arg(n)));
        keyLayout->addWidget(leds);

        auto* output = new QGroupBox(u"OUTPUT"_s);
        auto* outputLayout = new QVBoxLayout(output);
        auto* outputPicker = new QComboBox;
        outputPicker->setObjectName(numbered(u"DBLookupComboBoxOut"_s, key));
        // Works like the user picker, with the outputs as its list: key 2 stores the chosen
        // output's `_ID` in `_RemCrt_OutT2`.
        if (dm().DataSource_Uscite)
            new IdLookupBinder(outputPicker, source, numbered(u"_RemCrt_OutT"_s, key),
                               *dm().DataSource_Uscite);
        outputLayout->addWidget(outputPicker);
        outputLayout->addWidget(radioGroup(outputGroups.at(key - 1), QString(), source));
        keyLayout->addWidget(output);

        auto* partitions = new QGroupBox(u"PARTICIONES"_s);
        auto* partitionLayout = new QVBoxLayout(partitions);
        partitionLayout->addWidget(radioGroup(programGroups.at(key - 1), QString(), source));
        auto* first = new QHBoxLayout;
        // Same scheme as the LEDs: key 2 with partition 3 is bound to `_RemCrt_T2P3`.
        for (int n = 1; n <= 4; ++n)
            first->addWidget(checkBox(u"CheckKey%1P%2"_s.arg(key).arg(n), QString::number(n),
                                      source, u"_RemCrt_T%1P%2"_s.arg(key).arg(n)));
        partitionLayout->addLayout(first);
        // Partitions 5 .. 8: the per-model layout hides them on four-partition panels.
        auto* more = new QGroupBox;
        // The last four boxes have a group box of their own, named after the key, so that they can
        // be hidden together without touching partitions 1 to 4.
        more->setObjectName(numbered(u"GroupBoxParzWireless"_s, key));
        more->setFlat(true);
        auto* second = new QHBoxLayout(more);
        second->setContentsMargins(0, 0, 0, 0);
        for (int n = 5; n <= 8; ++n)
            second->addWidget(checkBox(u"CheckKey%1P%2"_s.arg(key).arg(n), QString::number(n),
                                       source, u"_RemCrt_T%1P%2"_s.arg(key).arg(n)));
        partitionLayout->addWidget(more);
        keyLayout->addWidget(partitions);
        // Key 3 gives row 1 and column 0, so the keys fill the grid from left to right, two to a
        // row.
        keys->addWidget(box, (key - 1) / 2, (key - 1) % 2);
    }
    layout->addLayout(keys);
    layout->addStretch(1);
    return panel;
}

} // namespace kestrova
