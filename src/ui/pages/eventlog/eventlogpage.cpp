#include "ui/pages/eventlog/eventlogpage.h"

#include "base/messagebox.h"
#include "data/clientdataset.h"
#include "data/datamodule.h"
#include "data/fieldvalue.h"
#include "lang/captions.h"
#include "link/linkstate.h"
#include "link/sequencer.h"
#include "ui/grid/gridroles.h"
#include "ui/grid/gridstyle.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace kestrova {

namespace {

using namespace Qt::StringLiterals;

// Pixel widths in the order of EventLogModel::fields(). A further field needs a width here and a
// higher limit in the constructor's loop.
const int ColumnWidths[7] = {15, 25, 200, 200, 200, 200, 200};

} // namespace

std::optional<QColor> eventCategoryColour(int category)
{
    switch (category) {
    case 1: return QColor(0, 255, 0);
    case 2: return QColor(255, 43, 43);
    case 3: return QColor(255, 255, 0);
    case 4: return QColor(0, 128, 192);
    default: return std::nullopt;
    }
}

QColor eventDayBand(bool flag)
{
    return flag ? QColor(209, 209, 209) : QColor(Qt::white);
}

// ---- the model ----

EventLogModel::EventLogModel(EventLogRows& rows, QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows)
{
    // Titles are fetched once. Later changes go through setHeaderData into this copy, which the
    // CSV export also uses.
    for (const QString& field : fields())
        m_titles.append(gridFieldTitle(u"DBgrid1", field));
}

const QStringList& EventLogModel::fields()
{
    // The order defines the column numbers that other code tests, such as 0 for the swatch. The
    // names ending in 1 feed the cells' text, while colours and jumps read _Categoria, _IDEvento
    // and _Arg.
    static const QStringList list{u"_ColorEvent"_s, u"_ID"_s,   u"_Categoria1"_s,
                                  u"_IDEvento1"_s,  u"_Arg1"_s, u"_DataOra1"_s,
                                  u"_Reading1"_s};
    return list;
}

int EventLogModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_rows.count();
}

int EventLogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(fields().size());
}

QVariant EventLogModel::data(const QModelIndex& index, int role) const
{
    // The row is compared with the present count, so an index kept from before a filter shortened
    // the list yields nothing.
    if (!index.isValid() || index.row() >= m_rows.count())
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return column == 0 ? QString() : m_rows.text(index.row(), fields().at(column));
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::FontRole: {
        // Only the weight is set, so the view's delegate takes family and size from the view's own
        // font.
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::BackgroundRole: {
        // The swatch falls through to the day band when its category has no colour: category 2
        // paints red, category 5 looks like the rest of its row.
        if (column == 0) {
            const int category = m_rows.value(index.row(), u"_Categoria"_s).toInt();
            if (const std::optional<QColor> colour = eventCategoryColour(category))
                return *colour;
        }
        return eventDayBand(m_rows.value(index.row(), u"_Log_ColorRowDate"_s).toBool());
    }
    // The backgrounds are fixed light or strong colours, so the text colour is fixed as well; a
    // dark theme's light text would vanish on the white band.
    case Qt::ForegroundRole: return QColor(Qt::black);
    default: return {};
    }
}

QVariant EventLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (orientation == Qt::Horizontal && role == GridRole::Field)
        return fields().value(section);
    if (orientation == Qt::Horizontal)
        return gridTitleData(role);
    return {};
}

bool EventLogModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                  int role)
{
    // Display is accepted beside Edit because headerData answers titles under the display role
    // alone.
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) ||
        section < 0 || section >= m_titles.size())
        return false;
    m_titles[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

// `change` runs between the two notifications and must not call reset again. Afterwards the view
// has lost its current cell and selection, so callers take what they need from them first.
void EventLogModel::reset(const std::function<void()>& change)
{
    beginResetModel();
    change();
    endResetModel();
}

// ---- the page ----

EventLogPage::EventLogPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ConfigPage(dm, host, parent)
{
    setObjectName(u"EventLogPage"_s);
    m_rows = std::make_unique<EventLogRows>(*dm.CDSet_Log);
    m_model = new EventLogModel(*m_rows, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(u"ToolBar_Log"_s);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(ToolBar);

    DBgrid1 = new QTableView(this);
    DBgrid1->setObjectName(u"DBgrid1"_s);
    DBgrid1->setModel(m_model);
    applyGridLook(DBgrid1);
    DBgrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBgrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBgrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBgrid1->setTabKeyNavigation(true);
    DBgrid1->verticalHeader()->hide();
    DBgrid1->verticalHeader()->setDefaultSectionSize(18);
    DBgrid1->horizontalHeader()->setSectionsClickable(true);
    DBgrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int c = 0; c < 7; ++c)
        DBgrid1->setColumnWidth(c, ColumnWidths[c]);
    DBgrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(DBgrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);

    connect(DBgrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortColumn(column); });
    connect(DBgrid1, &QTableView::clicked, this,
            [this](const QModelIndex& index) { cellClicked(index); });
    connect(DBgrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = DBgrid1->indexAt(at);
        if (index.isValid())
            DBgrid1->setCurrentIndex(index);
        preparePopup();
        PopupMenu1->popup(DBgrid1->viewport()->mapToGlobal(at));
    });
    connect(dm.CDSet_Log, &ClientDataSet::dataChanged, this, [this] { refreshRows(); });
    // The window makes its actions after its pages: reach them once it is built, so that the
    // export of the file menu works before the page was ever shown.
    QTimer::singleShot(0, this, [this] { bindWindowActions(); });
}

EventLogPage::~EventLogPage() = default;

ClientDataSet* EventLogPage::log() const
{
    return dm().CDSet_Log;
}

void EventLogPage::bindWindowActions()
{
    // Action11 doubles as the mark that binding is done, which keeps repeated calls from
    // connecting twice.
    if (Action11)
        return;
    QWidget* top = window();
    const auto find = [top](const QString& name) {
        return top ? top->findChild<QAction*>(name) : nullptr;
    };
    Action11 = find(u"Action11"_s);
    Action12 = find(u"Action12"_s);
    Action13 = find(u"Action13"_s);
    Action16 = find(u"Action16"_s);
    Action22 = find(u"Action22"_s);
    // Action13 alone is optional. If another one is missing, Action11 is cleared again so that the
    // next call retries the whole search before anything has been connected.
    if (!Action11 || !Action12 || !Action16 || !Action22) {
        Action11 = nullptr;
        return;
    }
    connect(Action11, &QAction::triggered, this, [this] { filterOnCurrentCell(); });
    connect(Action12, &QAction::triggered, this, [this] { clearFilter(); });
    connect(Action22, &QAction::triggered, this, [this] { exportCsv(); });

    for (QAction* action :
         {Action11.data(), Action12.data(), Action16.data(), Action13.data(), Action22.data()}) {
        if (action)
            ToolBar->addAction(action);
    }
    // Popup items run the window's actions and follow their state; the filter item shows the
    // cell it would filter on.
    const auto mirror = [this](QMenu* menu, QAction* target) {
        // A separate action stands in for the window's own, so preparePopup can change the filter
        // item's text without renaming the window's action.
        auto* entry = new QAction(menu);
        const auto sync = [entry, target] {
            entry->setText(target->text());
            entry->setEnabled(target->isEnabled());
            entry->setCheckable(target->isCheckable());
            entry->setChecked(target->isChecked());
        };
        sync();
        connect(target, &QAction::changed, entry, sync);
        connect(target, &QAction::toggled, entry, sync);
        // A checkable target is toggled, which emits toggled but not triggered; its state then
        // comes back through sync. Setting the check mark there does not emit triggered, so no
        // loop arises.
        connect(entry, &QAction::triggered, target, [target] {
            if (target->isCheckable())
                target->toggle();
            else
                target->trigger();
        });
        menu->addAction(entry);
        m_mirrors.append(entry);
        return entry;
    };
    FILTRI = PopupMenu1->addMenu(u"FILTRI"_s);
    FILTRI->setObjectName(u"FILTRI"_s);
    filterItem = mirror(FILTRI, Action11);
    mirror(FILTRI, Action12);
    mirror(PopupMenu1, Action16);
    QAction* print = PopupMenu1->addAction(QString());
    print->setVisible(false);
    if (Action13)
        mirror(PopupMenu1, Action13);
    mirror(PopupMenu1, Action22);
}

void EventLogPage::showEvent(QShowEvent* event)
{
    ConfigPage::showEvent(event);
    bindWindowActions();
}

void EventLogPage::modelChanged(int modelIndex)
{
    Q_UNUSED(modelIndex);
    bindWindowActions();
    refreshRows();
}

void EventLogPage::pageShown()
{
    bindWindowActions();
}

// A log download that failed, like the end of any other list, takes the plain refresh.
void EventLogPage::exchangeFinished(int list, bool ok)
{
    // A download that reached its end replaced the log: its filter is off, its order stays.
    if (list == TABCMD_EVENT_LOG && ok)
        m_model->reset([this] { m_rows->dropFilter(); });
    else
        refreshRows();
}

void EventLogPage::refreshRows()
{
    m_model->reset([this] { m_rows->refresh(); });
}

void EventLogPage::preparePopup()
{
    bindWindowActions();
    if (!FILTRI)
        return;
    const QModelIndex current = DBgrid1->currentIndex();
    // Columns 0 and 1, the swatch and _ID, are not offered as filters: a current cell in column 2
    // enables the submenu, one in column 1 disables it.
    const bool offered = m_rows->count() > 0 && current.isValid() && current.column() > 1;
    FILTRI->setEnabled(offered);
    FILTRI->menuAction()->setEnabled(offered);
    // The caption is set anew each time, because any change of Action11 makes sync put the plain
    // text back.
    if (offered && filterItem)
        filterItem->setText(u"FILTRAR POR... "_s +
                            m_model->data(current, Qt::DisplayRole).toString());
}

void EventLogPage::filterOnCurrentCell()
{
    const QModelIndex current = DBgrid1->currentIndex();
    if (!current.isValid())
        return;
    const QString field = EventLogModel::fields().value(current.column());
    // `current` is a copy taken before the reset, so its row is still readable inside it. The row
    // is a position among the shown rows, not a record number of the dataset.
    m_model->reset([&] { m_rows->filterBy(field, current.row()); });
}

void EventLogPage::clearFilter()
{
    // Also restores date order, unlike dropFilter after a download.
    m_model->reset([this] { m_rows->clear(); });
}

bool EventLogPage::sortColumn(int column)
{
    const QString field = EventLogModel::fields().value(column);
    bool sorted = false;
    // The result is carried out of the lambda by reference; the view is reset even when sortBy
    // returns false.
    m_model->reset([&] { sorted = m_rows->sortBy(field); });
    return sorted;
}

void EventLogPage::cellClicked(const QModelIndex& index)
{
    // Action16 is tested for null first because a click can arrive before the actions are bound.
    if (!index.isValid() || !Action16 || !Action16->isChecked() || host().link().ExchangeBusy)
        return;
    const int eventId = m_rows->value(index.row(), u"_IDEvento"_s).toInt();
    const int arg = m_rows->value(index.row(), u"_Arg"_s).toInt();
    const std::optional<JumpTarget> target = jumpTargetOf(eventId, arg);
    if (!target)
        return;
    // A target without a dataset just opens its page. Otherwise the row is moved first, so the
    // page appears with the object already current.
    if (!target->dataSet.isEmpty()) {
        ClientDataSet* rows = dm().dataSet(target->dataSet);
        // An object the installation does not have leaves the page's row where it is.
        if (rows && target->row >= 1 && target->row <= rows->RecordCount())
            rows->SetRecNo(target->row);
    }
    // The target's page number is used as a tab index, so it has to follow the values of MainPage.
    host().showPage(static_cast<MainPage>(target->page));
}

void EventLogPage::exportCsv()
{
    QString path;
    if (chooseExportFile) {
        path = chooseExportFile();
    } else {
        path = QFileDialog::getSaveFileName(window(), QString(), QDir::currentPath(),
                                            u"csv file (*.csv)"_s);
    }
    // An empty path means the choice was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    // "log" becomes "log.csv", while "log.txt" keeps the ending the user gave it.
    if (QFileInfo(path).suffix().isEmpty())
        path += u".csv"_s;
    // The export receives the same rows object the grid shows, with the current titles. An empty
    // result means success; other text is shown to the user as the error.
    const QString error = writeEventLogFile(path, eventLogCsv(*m_rows, m_model->titles()));
    if (!error.isEmpty())
        messageBox(error, MsgButtons::Ok, MsgIcon::Critical);
}

} // namespace kestrova
