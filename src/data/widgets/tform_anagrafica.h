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
class TDM;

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
struct AnagraficaMainWindow {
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
class TForm_Anagrafica : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm_Anagrafica(TDM& dm, QWidget* parent = nullptr);
    ~TForm_Anagrafica() override;

    AnagraficaMainWindow mainWindow;

    // Button and menu handlers.
    void Button_CreaClick();
    void Button_EliminaClick();
    void Button_OkClick();
    void Action1ExecuteSaveAs();
    void Action2ExecuteImport();
    void Action3ExecuteNewConfig();
    void Action4ExecuteExport();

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
    QMenu* File = nullptr;
    QAction* Action1 = nullptr; // "Save as"
    QAction* Action2 = nullptr; // "Import DB"
    QAction* Action4 = nullptr; // "Export DB"
    QAction* Action3 = nullptr; // "New Config"
    QSplitter* Splitter1 = nullptr;
    GridView* DBGrid1 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QLineEdit* DBEdit1 = nullptr; // _NomeCliente
    QLineEdit* DBEdit3 = nullptr; // _TelTelegestione
    QLineEdit* DBEdit2 = nullptr; // _PswTeleGestione
    QPushButton* Button_Crea = nullptr;
    QPushButton* Button_Elimina = nullptr;
    QPushButton* Button_Ok = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QSplitter* Splitter2 = nullptr;
    QGroupBox* GroupBoxAddress = nullptr;
    QPlainTextEdit* DBMemo2 = nullptr; // _IndirizzoCliente
    QGroupBox* GroupBoxNote = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr; // _Nota

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void modelDialogClosed(); // after either button: the list is usable again
    void FormCreate();
    void FormShow();
    void FormHide();
    void DBGrid1DblClick();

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

    TDM* dm_;                              // null once the data module is gone
    QList<QPointer<FieldBinder>> binders_; // DBEdit1, DBEdit3, DBEdit2
    bool refreshing_ = false;
};

// The one installation list of the program (null before it is created).
extern QPointer<TForm_Anagrafica> Form_Anagrafica;

} // namespace kestrova
