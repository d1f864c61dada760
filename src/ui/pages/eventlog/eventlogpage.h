#pragma once

// The event-log page: the log of the current installation (CDSet_Log) in DBgrid1, coloured by
// category and day, filtered on a cell, sorted by a title, jumping to the page of an event's
// object, exported to a CSV file. The download itself is the window's Action13.

#include "ui/pages/configpage.h"
#include "ui/pages/eventlog/eventlogrows.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTableView;
class QToolBar;

namespace kestrova {

class ClientDataSet;

// The grid's columns over the shown rows. Painting reads only.
class EventLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EventLogModel(EventLogRows& rows, QObject* parent = nullptr);
    static const QStringList& fields(); // of columns 0..6
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role) override;
    QStringList titles() const { return m_titles; }
    void reset(const std::function<void()>& change);

private:
    EventLogRows& m_rows;
    QStringList m_titles;
};

// Category colours of the swatch column; nullopt: the band colour stays.
std::optional<QColor> eventCategoryColour(int category);
// The day band behind a row.
QColor eventDayBand(bool flag);

class EventLogPage : public ConfigPage {
    Q_OBJECT
public:
    EventLogPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);
    ~EventLogPage() override;

    void modelChanged(int modelIndex) override;
    void pageShown() override;
    void exchangeFinished(int list, bool ok) override;

    // The window's actions that the page's tool bar and popup carry.
    void bindWindowActions();

    // Action11: filter on the grid's current cell. Action12: no filter, date order.
    void filterOnCurrentCell();
    void clearFilter();
    // A title click.
    bool sortColumn(int column);
    // A cell click: the page of the event's object, while Action16 is checked and no exchange
    // runs.
    void cellClicked(const QModelIndex& index);
    // Action22. The file comes from chooseExportFile (the save dialog unless replaced).
    void exportCsv();
    std::function<QString()> chooseExportFile;
    // Updates the popup for the current cell (enabled state and the filter caption).
    void preparePopup();

    EventLogRows& rows() { return *m_rows; }
    EventLogModel* model() const { return m_model; }

    QTableView* DBgrid1 = nullptr;
    QToolBar* ToolBar = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* FILTRI = nullptr;
    QAction* filterItem = nullptr; // "FILTRAR POR... " + the cell's text
    QPointer<QAction> Action11;
    QPointer<QAction> Action12;
    QPointer<QAction> Action13;
    QPointer<QAction> Action16;
    QPointer<QAction> Action22;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshRows();
    ClientDataSet* log() const;

    std::unique_ptr<EventLogRows> m_rows;
    EventLogModel* m_model = nullptr;
    QList<QAction*> m_mirrors; // popup items that run a window action
};

} // namespace kestrova
