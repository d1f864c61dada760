#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace kestrova {

class FieldBinder;
class GridView;
class DataModule;

// ---- File dialogs -------------------------------------------------------------------------
// Every file dialog of the list goes through fileDialog(), so that tests can answer it.

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;    // "Import", "Save as"
    QString fileName; // preset: a full path, or "*.cds"
    QString filter;   // "*.cds"
};

// Returns the chosen path; empty when the dialog was cancelled.
using FileDialogHandler = std::function<QString(const FileDialogRequest&)>;

QString fileDialog(const FileDialogRequest& request, QWidget* parent = nullptr);
// Installs a handler and returns the previous one; without one a QFileDialog asks.
FileDialogHandler setFileDialogHandler(FileDialogHandler handler);

// ---- The main window, as the list sees it ---------------------------------------------------
// The program fills this in when it creates both windows, so that neither window depends on the
// other's class. Every member may stay empty: the list then opens installations without a main
// window.
struct MainWindowView {
    QPointer<QWidget> window; // shown, hidden, enabled and captioned by the list
    // Opening an installation, before its model's counts are selected: per-model layout and the
    // first pages.
    std::function<void(int modelIndex)> layoutForModel;
    // Opening an installation, after the main window is shown: status image, column fitting,
    // word dictionary and link reset.
    std::function<void()> opened;
    // The main window's status bar shows the database path.
    std::function<void(const QString& path)> showDatabaseFileName;
    // "Desea salir?" answered Yes: ends the program (the database is saved on the way out).
    // Without it the main window is closed and the event loop left.
    std::function<void()> exitProgram;
};

// The installation list: one row per installation, the customer box, "Nuevo", "Borrar", "OK"
// and the "File" menu with the database file actions.
class InstallationList : public QMainWindow {
    Q_OBJECT
public:
    explicit InstallationList(DataModule& dm, QWidget* parent = nullptr);
    ~InstallationList() override;

    MainWindowView mainWindow;

    // Button and menu handlers.
    void createInstallation();
    void deleteInstallation();
    void openInstallation();
    void saveAs();
    void importDatabase();
    void newConfig();
    void exportDatabase();

    // The model dialog reports its buttons here.
    void modelChosen();
    void modelCancelled();

    // The least width of each column when the grid fits its columns: the name column takes
    // the free width (the columns' "tags").
    int minimumColumnWidth(int column) const;

    // "Kestrova- <version>   (<customer>)  <model>" of the current installation.
    QString installationCaption() const;
    // The main window's caption, or the program's caption while there is no main window.
    QString mainWindowTitle() const;

    // Components, named as in the window's design.
    QMenu* fileMenu = nullptr;
    QAction* saveAsAction = nullptr;    // "Save as"
    QAction* importAction = nullptr;    // "Import DB"
    QAction* exportAction = nullptr;    // "Export DB"
    QAction* newConfigAction = nullptr; // "New Config"
    QSplitter* listSplitter = nullptr;
    GridView* grid = nullptr;
    QGroupBox* customerBox = nullptr;
    QLineEdit* customerNameEdit = nullptr;   // _NomeCliente
    QLineEdit* remotePhoneEdit = nullptr;    // _TelTelegestione
    QLineEdit* remotePasswordEdit = nullptr; // _PswTeleGestione
    QPushButton* createButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* okButton = nullptr;
    QGroupBox* textsBox = nullptr;
    QSplitter* textsSplitter = nullptr;
    QGroupBox* addressBox = nullptr;
    QPlainTextEdit* addressEdit = nullptr; // _IndirizzoCliente
    QGroupBox* noteBox = nullptr;
    QPlainTextEdit* noteEdit = nullptr; // _Nota

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void modelDialogClosed(); // after either button: the list is usable again
    void buildWindow();
    void shown();
    void hidden();
    void rowDoubleClicked();

    bool masterOpen() const;
    int installationCount() const;
    bool hasInstallations() const { return masterOpen() && installationCount() > 0; }
    void postPendingEdit();
    void setInstallationControlsEnabled(bool enabled); // "Borrar", "OK" and both boxes
    void applyEnableRule(bool creating);
    void showMainWindow();
    void hideMainWindow();
    void exitProgram();
    void reportDatabaseFileName();
    void setInitialColumnWidths();
    void refreshBoundControls();
    void followCurrentRecord();
    void writeField(const QString& fieldName, const QString& text);
    void guarded(const std::function<void()>& handler);

    DataModule* dm_;                       // null once the data module is gone
    QList<QPointer<FieldBinder>> binders_; // DBEdit1, DBEdit3, DBEdit2
    bool refreshing_ = false;
};

// The one installation list of the program (null before it is created).
extern QPointer<InstallationList> theInstallationList;

} // namespace kestrova
