#include "data/widgets/tform_anagrafica.h"

#include "base/messagebox.h"
#include "data/tdm.h"
#include "data/widgets/ttypecentral.h"
#include "lang/captions.h"
#include "lang/version.h"
#include "ui/grid/binders.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"
#include "ui/splashed.h"
#include "ui/windowbounds.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>
#include <utility>

namespace kestrova {

using namespace Qt::StringLiterals;

// The first form constructed is the one kept here; the QPointer becomes null by itself when that
// form is destroyed.
QPointer<TForm_Anagrafica> Form_Anagrafica;

namespace {

// The grid's own colour, so that the list looks the same on every machine.
const QColor GridColor(0xED, 0xF3, 0xFC);

constexpr int IndicatorWidth = 20;
const QString CdsFilter = u"*.cds"_s;

struct ListColumn {
    GridColumn column;
    QString widest; // the widest text the column usually shows, for its first width
};

// The order matters beyond the grid: minimumColumnWidth() goes by the index, column 0 is the
// grid's home column, and the first three titles also caption the edits of the customer box.
const QList<ListColumn>& listColumns()
{
    // Built on the first call and kept, so the references handed out stay valid for the whole run.
    static const QList<ListColumn> columns = [] {
        // The column comes in by value, so the alignment is set on a copy that is then returned.
        const auto shown = [](GridColumn column, Qt::Alignment alignment) {
            column.alignment = alignment;
            return column;
        };
        const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
        return QList<ListColumn>{
            {shown(GridColumn::text(u"_NomeCliente"_s, u"N°"_s, 40), left), u"Unamed"_s},
            {shown(GridColumn::readOnlyText(u"_TelTelegestione"_s,
                                            u"Telefono Administracion Remota"_s, 16),
                   left),
             u"(+99) 999999999999"_s},
            {shown(
                 GridColumn::readOnlyText(u"_PswTeleGestione"_s, u"Constraseña"_s, 16).keptSecret(),
                 left),
             u"999999"_s},
            {shown(GridColumn::readOnlyText(u"_IDCentrale"_s, u"Sistema"_s, 16), Qt::AlignCenter),
             u"9"_s},
            {shown(GridColumn::readOnlyText(u"_TipoCentrale"_s, u"Tipo"_s, 16), Qt::AlignCenter),
             u"MODEL VM-3"_s},
        };
    }();
    return columns;
}

QList<GridColumn> gridColumns()
{
    QList<GridColumn> columns;
    for (const ListColumn& c : listColumns())
        columns.append(c.column);
    return columns;
}

// Tells setInitialColumnWidths() which columns to measure in bold. An index outside the list, -1
// included, gives false.
bool isEditableColumn(int column)
{
    if (column < 0 || column >= listColumns().size())
        return false;
    const GridColumn& c = listColumns().at(column).column;
    return !c.readOnly && c.editor != EditorKind::None;
}

// The replacement for the file dialog, empty until setFileDialogHandler() sets one. Being a local
// static, it exists before its first use, whoever asks first.
FileDialogHandler& fileDialogHandler()
{
    static FileDialogHandler handler;
    return handler;
}

QString askWithQFileDialog(const FileDialogRequest& request, QWidget* parent)
{
    QFileDialog dialog(parent, request.title);
    dialog.setNameFilter(request.filter);
    const bool isPattern = request.fileName.contains(QLatin1Char('*'));
    if (request.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The actions append ".cds" to a bare name: the replace question is then about the file
        // that is really written.
        dialog.setDefaultSuffix(u"cds"_s);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!isPattern && !request.fileName.isEmpty()) {
        dialog.setDirectory(QFileInfo(request.fileName).absolutePath());
        dialog.selectFile(request.fileName);
    } else if (DM != nullptr && !DM->DatabaseFileName.isEmpty()) {
        dialog.setDirectory(QFileInfo(DM->DatabaseFileName).absolutePath());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

// A handler that is set replaces the dialog completely; it gets the request but not the parent.
QString fileDialog(const FileDialogRequest& request, QWidget* parent)
{
    if (fileDialogHandler())
        return fileDialogHandler()(request);
    return askWithQFileDialog(request, parent);
}

// Gives back the handler that was set before, so that a caller can put it back afterwards. An
// empty handler restores the real dialog.
FileDialogHandler setFileDialogHandler(FileDialogHandler handler)
{
    return std::exchange(fileDialogHandler(), std::move(handler));
}

// ---- creation -------------------------------------------------------------------------------

TForm_Anagrafica::TForm_Anagrafica(TDM& dm, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint),
      dm_(&dm)
{
    // The data module may go first at the end of the program; its datasets are gone by then.
    connect(&dm, &QObject::destroyed, this, [this] {
        // Cleared first, so that masterOpen() answers false from here on and the handlers that ask
        // it leave the data alone.
        dm_ = nullptr;
        // The list is emptied before the first binder is deleted, so code that runs during the
        // deletion finds no binder in it. A binder that is already gone reads as null, which
        // delete accepts.
        for (const QPointer<FieldBinder>& binder : std::exchange(binders_, {}))
            delete binder.data();
    });
    // The global pointer is set only after the window is complete, so nobody reaches a half-built
    // form through it.
    FormCreate();
    if (!Form_Anagrafica)
        Form_Anagrafica = this;
}

TForm_Anagrafica::~TForm_Anagrafica()
{
    // An edit that loses the focus while the window goes writes nothing any more.
    for (const QPointer<FieldBinder>& binder : std::exchange(binders_, {}))
        delete binder.data();
}

// Builds the window once, from the constructor. The data module must already have
// DataSource_Kestrova, since the grid is bound to it here; the signals are connected late, when
// all the controls they refresh exist.
void TForm_Anagrafica::FormCreate()
{
    setObjectName(u"Form_Anagrafica"_s);
    // Only the main window's close ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(mainWindowTitle());

    File = menuBar()->addMenu(u"File"_s);
    File->setObjectName(u"File"_s);
    Action1 = File->addAction(u"Save as"_s, this,
                              [this] { guarded([this] { Action1ExecuteSaveAs(); }); });
    Action1->setObjectName(u"Action1"_s);
    Action2 = File->addAction(u"Import DB"_s, this,
                              [this] { guarded([this] { Action2ExecuteImport(); }); });
    Action2->setObjectName(u"Action2"_s);
    // The action numbers do not follow the menu: Export is Action4, and New Config below it is
    // Action3.
    Action4 = File->addAction(u"Export DB"_s, this,
                              [this] { guarded([this] { Action4ExecuteExport(); }); });
    Action4->setObjectName(u"Action4"_s);
    Action3 = File->addAction(u"New Config"_s, this,
                              [this] { guarded([this] { Action3ExecuteNewConfig(); }); });
    Action3->setObjectName(u"Action3"_s);

    // Grid: one row per installation. Only the name is edited in place, and what is typed there
    // waits in the row, as what is typed in the boxes below does, until it is posted.
    DBGrid1 = new GridView(u"DBGrid1"_s, *dm_->DataSource_Kestrova, gridColumns());
    // With this the name typed in the grid stays in the row like the other edits, and
    // postPendingEdit() posts them together.
    DBGrid1->gridModel().setWritesPending(true);
    GridOptions options;
    options.indicatorWidth = IndicatorWidth;
    options.styledCells = true;
    options.plainTitles = true;
    options.clickOpensEditor = false;
    options.homeColumn = 0;
    // minimumColumnWidth() measures in the grid's font, so DBGrid1 must exist before this loop.
    for (int c = 0; c < listColumns().size(); ++c)
        options.minimumWidths.append(minimumColumnWidth(c));
    // Errors from the grid do not pass through guarded(), so they get the same kind of message box
    // here.
    options.reportError = [](const QString& error) {
        messageBox(error, MsgButtons::Ok, MsgIcon::Critical);
    };
    DBGrid1->setOptions(options);
    DBGrid1->setMultiSelect(false);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setShowGrid(true);
    DBGrid1->setTextElideMode(Qt::ElideRight);
    DBGrid1->setCornerButtonEnabled(true);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setMinimumSectionSize(16);
    // The row height follows the font: a font 15 pixels high gives rows of 21.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    {
        // palette() gives a copy to change, which has to be set again to take effect. Only the
        // base colour differs; the rest still comes from the application.
        QPalette palette = DBGrid1->palette();
        palette.setColor(QPalette::Base, GridColor);
        DBGrid1->setPalette(palette);
    }
    DBGrid1->viewport()->setMouseTracking(true);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this] { guarded([this] { DBGrid1DblClick(); }); });

    // Customer box.
    GroupBox6 = new QGroupBox;
    GroupBox6->setObjectName(u"GroupBox6"_s);
    // The edits are bound as the main window binds its own: the field's edit mask turns what
    // the edit shows into the stored text, and the value is written when the edit is left.
    auto makeEdit = [this](const QString& name, const QString& field) {
        auto* edit = new QLineEdit;
        edit->setObjectName(name);
        // The list is what the rest of the form works through: postPendingEdit() commits these
        // binders, refreshBoundControls() refreshes them, and the destructor deletes them.
        if (DataSource* source = dm_->DataSource_Kestrova)
            binders_.append(bindEdit(edit, *source, field));
        // Enter posts a pending edit of the installation.
        connect(edit, &QLineEdit::returnPressed, this,
                [this] { guarded([this] { postPendingEdit(); }); });
        return edit;
    };
    DBEdit1 = makeEdit(u"DBEdit1"_s, u"_NomeCliente"_s);
    DBEdit3 = makeEdit(u"DBEdit3"_s, u"_TelTelegestione"_s);
    DBEdit2 = makeEdit(u"DBEdit2"_s, u"_PswTeleGestione"_s);
    // The remote-management code is shown only while it is typed; its mask takes digits only,
    // and a position left blank is stored as a blank.
    DBEdit2->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    {
        // Each caption over its edit: the box stays narrow beside the memos.
        auto* layout = new QVBoxLayout(GroupBox6);
        const auto& columns = listColumns();
        // Must match the first three entries of listColumns(), because edit i takes the title of
        // column i. DBEdit3 stands in the middle since it holds the telephone number, which is
        // column 1.
        const QList<QLineEdit*> edits = {DBEdit1, DBEdit3, DBEdit2};
        for (int i = 0; i < edits.size(); ++i) {
            auto* label = new QLabel(columns.at(i).column.title);
            label->setBuddy(edits.at(i));
            layout->addWidget(label);
            layout->addWidget(edits.at(i));
        }
        layout->addStretch(1);
    }

    // Buttons.
    Button_Crea = new QPushButton(u"Nuevo"_s);
    Button_Crea->setObjectName(u"Button_Crea"_s);
    Button_Elimina = new QPushButton(u"Borrar"_s);
    Button_Elimina->setObjectName(u"Button_Elimina"_s);
    Button_Ok = new QPushButton(u"OK"_s);
    Button_Ok->setObjectName(u"Button_Ok"_s);
    connect(Button_Crea, &QPushButton::clicked, this,
            [this] { guarded([this] { Button_CreaClick(); }); });
    connect(Button_Elimina, &QPushButton::clicked, this,
            [this] { guarded([this] { Button_EliminaClick(); }); });
    connect(Button_Ok, &QPushButton::clicked, this,
            [this] { guarded([this] { Button_OkClick(); }); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button_Crea);
    buttons->addWidget(Button_Elimina);
    buttons->addWidget(Button_Ok);
    buttons->addStretch(1);

    // Address and notes.
    GroupBox5 = new QGroupBox;
    GroupBox5->setObjectName(u"GroupBox5"_s);
    GroupBoxAddress = new QGroupBox(u"Direccion Cliente"_s);
    DBMemo2 = new QPlainTextEdit;
    DBMemo2->setObjectName(u"DBMemo2"_s);
    (new QVBoxLayout(GroupBoxAddress))->addWidget(DBMemo2);
    GroupBoxNote = new QGroupBox(u"Nota"_s);
    DBMemo1 = new QPlainTextEdit;
    DBMemo1->setObjectName(u"DBMemo1"_s);
    (new QVBoxLayout(GroupBoxNote))->addWidget(DBMemo1);
    for (auto [memo, field] :
         {std::pair{DBMemo2, u"_IndirizzoCliente"_s}, std::pair{DBMemo1, u"_Nota"_s}}) {
        QPlainTextEdit* target = memo;
        // setPlainText() emits textChanged as well, so the flag keeps a refresh from being written
        // back as if the user had typed it. Unlike the edits, a memo writes at every change and
        // not when it is left.
        connect(memo, &QPlainTextEdit::textChanged, this, [this, target, field] {
            if (!refreshing_)
                guarded([&] { writeField(field, target->toPlainText()); });
        });
    }
    Splitter2 = new QSplitter(Qt::Horizontal);
    Splitter2->setObjectName(u"Splitter2"_s);
    Splitter2->setHandleWidth(8);
    Splitter2->setChildrenCollapsible(false);
    Splitter2->addWidget(GroupBoxAddress);
    Splitter2->addWidget(GroupBoxNote);
    connect(Splitter2, &QSplitter::splitterMoved, this, [this] { DBGrid1->fitColumns(); });
    (new QVBoxLayout(GroupBox5))->addWidget(Splitter2);

    auto* bottom = new QWidget;
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addWidget(GroupBox6, 2);
    bottomLayout->addLayout(buttons);
    bottomLayout->addWidget(GroupBox5, 3);

    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName(u"Splitter1"_s);
    Splitter1->setHandleWidth(8);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(bottom);
    // Extra height goes to the grid alone; the boxes below keep theirs until the handle is moved.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({300, 205});
    setCentralWidget(Splitter1);

    // The bound controls and the grid's current row follow the current installation.
    if (DataSource* source = dm_->DataSource_Kestrova) {
        // Each of the four signals refreshes the controls, but only a change of record can require
        // the grid to move to another row.
        connect(source, &DataSource::dataChanged, this, [this] { refreshBoundControls(); });
        connect(source, &DataSource::recordChanged, this, [this] {
            refreshBoundControls();
            followCurrentRecord();
        });
        connect(source, &DataSource::stateChanged, this, [this] { refreshBoundControls(); });
        connect(source, &DataSource::fieldChanged, this, [this] { refreshBoundControls(); });
    }
    // The menu bar takes its height from the window, so it is added to keep 513 pixels for the
    // contents.
    resize(669, 513 + menuBar()->sizeHint().height());
    setMinimumHeight(240);
    // Centred first and fitted afterwards, so the fitting works on the final position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    fitIntoScreen(this);

    // From here the window takes its first state from the data. No signal has reported the current
    // row yet, so the refresh and the row are asked for directly.
    setInitialColumnWidths();
    refreshBoundControls();
    followCurrentRecord();
    applyEnableRule(true);
}

// Gives each column room for its title or its sample text, whichever is wider, plus padding, but
// never less than its minimum. With a style margin of 2 the padding is 16: a title of 30 pixels
// and a text of 52 give 68, above the 40 that column 0 needs.
void TForm_Anagrafica::setInitialColumnWidths()
{
    const QFontMetrics plain(DBGrid1->font());
    QFont boldFont = DBGrid1->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const QFontMetrics title(DBGrid1->horizontalHeader()->font());
    const int padding = 2 * DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    for (int c = 0; c < listColumns().size(); ++c) {
        const ListColumn& column = listColumns().at(c);
        // The editable column is measured in bold, which usually runs wider than the plain font.
        const int text = (isEditableColumn(c) ? bold : plain).horizontalAdvance(column.widest);
        const int width = qMax(title.horizontalAdvance(column.column.title), text) + padding;
        DBGrid1->setColumnWidth(c, qMax(width, minimumColumnWidth(c)));
    }
}

// The telephone and code columns get the width of their field names, not of their titles, plus 4
// pixels. Cases go by the position in listColumns(), so a reordered list needs new cases here.
int TForm_Anagrafica::minimumColumnWidth(int column) const
{
    switch (column) {
    case 0: return 40;
    case 1: return DBGrid1->fontMetrics().horizontalAdvance(u"_TelTelegestione"_s) + 4;
    case 2: return DBGrid1->fontMetrics().horizontalAdvance(u"_PswTeleGestione"_s) + 4;
    case 3:
    case 4: return 16;
    default: return 0;
    }
}

// ---- the data -------------------------------------------------------------------------------

bool TForm_Anagrafica::masterOpen() const
{
    // The order of the tests counts: dm_ is null once the data module is gone, and the dataset
    // pointer is null when the schema has no such section.
    return dm_ != nullptr && dm_->CDSet_Kestrova != nullptr && dm_->CDSet_Kestrova->Active();
}

// A closed master counts as no installations, so callers need not ask for both.
int TForm_Anagrafica::installationCount() const
{
    return masterOpen() ? dm_->CDSet_Kestrova->RecordCount() : 0;
}

// Brings the edits and the row to rest: first the text still in the controls goes into the row,
// then the row is posted. An exception from either step goes on to the caller, which stops
// whatever it wanted to do next.
void TForm_Anagrafica::postPendingEdit()
{
    if (!masterOpen())
        return;
    // What is typed into an edit that still has the focus.
    for (const QPointer<FieldBinder>& binder : binders_) {
        if (binder)
            binder->commitPending();
    }
    // Read only now, because committing a binder may have put a row that was in Browse into Edit.
    const auto state = dm_->CDSet_Kestrova->state();
    if (state == ClientDataSet::State::Edit || state == ClientDataSet::State::Insert)
        dm_->CDSet_Kestrova->Post();
}

// Puts a memo's text into the current row without posting it. The row is opened for editing on the
// first real change, and later changes go into the same pending edit.
void TForm_Anagrafica::writeField(const QString& fieldName, const QString& text)
{
    if (refreshing_)
        return;
    ClientDataSet* master = dm_->CDSet_Kestrova;
    // There is no row to hold the text, so the refresh takes it out of the control again.
    if (!hasInstallations()) {
        refreshBoundControls();
        return;
    }
    Field field = master->FieldByName(fieldName);
    // An unchanged text must not open an edit, or merely showing a row would leave it pending.
    if (field.AsString() == text)
        return;
    // The control being typed in must not be refreshed from the row half-way (Edit() announces
    // the old value): that would move its cursor. The others follow once the value is stored.
    refreshing_ = true;
    try {
        // A row already in Edit or Insert stays as it is, so earlier pending changes are kept.
        if (master->state() == ClientDataSet::State::Browse)
            master->Edit();
        field.SetAsString(text);
    } catch (...) {
        // The flag has to fall before the refresh, which returns at once while it is set. The
        // refresh then shows what the row really holds, and the exception travels on to guarded().
        refreshing_ = false;
        refreshBoundControls();
        throw;
    }
    refreshing_ = false;
    refreshBoundControls();
}

// Copies the current row into the edits and memos, or empties the memos when there is no
// installation. A call that arrives during a refresh or during writeField() does nothing;
// writeField() makes up for it with a refresh of its own at the end.
void TForm_Anagrafica::refreshBoundControls()
{
    if (refreshing_)
        return;
    const bool has = hasInstallations();
    refreshing_ = true;
    const auto setMemo = [&](QPlainTextEdit* memo, const QString& field) {
        const QString text = has ? dm_->CDSet_Kestrova->FieldByName(field).AsString() : QString();
        // Setting the same text again would still move the cursor to the start and clear the undo
        // history.
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
    };
    try {
        for (const QPointer<FieldBinder>& binder : binders_) {
            if (binder)
                binder->refresh();
        }
        setMemo(DBMemo2, u"_IndirizzoCliente"_s);
        setMemo(DBMemo1, u"_Nota"_s);
    } catch (const std::exception&) {
        // A master without these fields is no database of this program: nothing to show.
    }
    // Reached after the caught exception too; a flag left set would block all later refreshes and
    // memo edits.
    refreshing_ = false;
}

void TForm_Anagrafica::followCurrentRecord()
{
    if (!hasInstallations())
        return;
    // RecNo() counts from 1 and the grid's rows from 0: record 3 is row 2. A record number of 0
    // gives -1, which the test below turns away.
    const int row = dm_->CDSet_Kestrova->RecNo() - 1;
    const QAbstractItemModel* model = DBGrid1->model();
    if (row < 0 || row >= model->rowCount())
        return;
    const QModelIndex current = DBGrid1->currentIndex();
    // The grid is already on this row; setting it again would serve nothing and could start
    // another round of selection signals.
    if (current.isValid() && current.row() == row)
        return;
    // Only the row follows the data; the column the user was in is kept, or column 0 when there
    // was none.
    const int column = current.isValid() ? current.column() : 0;
    DBGrid1->setCurrentIndex(model->index(row, column));
}

// Runs a handler and shows what it throws. Qt does not support exceptions that pass through its
// signal and event delivery, so they have to end here.
void TForm_Anagrafica::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        messageBox(QString::fromUtf8(error.what()), MsgButtons::Ok, MsgIcon::Critical);
    }
}

// ---- enabling -------------------------------------------------------------------------------

void TForm_Anagrafica::setInstallationControlsEnabled(bool enabled)
{
    // Button_Crea is not in this group: it must stay usable with an empty list, so each caller
    // decides about it separately.
    Button_Elimina->setEnabled(enabled);
    Button_Ok->setEnabled(enabled);
    GroupBox5->setEnabled(enabled);
    GroupBox6->setEnabled(enabled);
}

void TForm_Anagrafica::applyEnableRule(bool creating)
{
    const bool has = hasInstallations();
    setInstallationControlsEnabled(has);
    // Only ever enables the button. With an open, empty master it does so just for `creating`;
    // otherwise the button keeps its state, so callers that want it enabled do it themselves.
    if (!has && (creating || !masterOpen()))
        Button_Crea->setEnabled(true);
}

// ---- the main window ------------------------------------------------------------------------

QString TForm_Anagrafica::mainWindowTitle() const
{
    // The main window's present title wins, so both windows read the same; the fixed caption
    // serves until there is a main window.
    if (mainWindow.window)
        return mainWindow.window->windowTitle();
    return mainWindowCaption();
}

QString TForm_Anagrafica::installationCaption() const
{
    QString name;
    QString model;
    if (hasInstallations()) {
        name = dm_->CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).AsString();
        model = dm_->CDSet_Kestrova->FieldByName(u"_TipoCentrale"_s).AsString();
    }
    // For a customer "Casa" with a MODEL VM-3 the end reads "(Casa)  MODEL VM-3"; without an
    // installation the brackets stay empty.
    return u"Kestrova- "_s + ProgramVersionText() + u"   ("_s + name + u")  "_s + model;
}

void TForm_Anagrafica::showMainWindow()
{
    if (mainWindow.window)
        mainWindow.window->show();
}

void TForm_Anagrafica::hideMainWindow()
{
    if (mainWindow.window)
        mainWindow.window->hide();
}

void TForm_Anagrafica::exitProgram()
{
    // The program's own exit function, when given, takes over entirely. Otherwise the main window
    // is closed and the event loop is told to end, whether or not the window agreed to close.
    if (mainWindow.exitProgram) {
        mainWindow.exitProgram();
        return;
    }
    if (mainWindow.window)
        mainWindow.window->close();
    QCoreApplication::exit(0);
}

void TForm_Anagrafica::reportDatabaseFileName()
{
    if (mainWindow.showDatabaseFileName && dm_ != nullptr)
        mainWindow.showDatabaseFileName(dm_->DatabaseFileName);
}

// ---- window events --------------------------------------------------------------------------

void TForm_Anagrafica::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Only a show by the program itself counts as opening the list.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TForm_Anagrafica::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    // Minimising the list must not bring up the main window, so only a hide by the program leads
    // to FormHide().
    if (!event->spontaneous())
        guarded([this] { FormHide(); });
}

void TForm_Anagrafica::FormShow()
{
    setWindowTitle(mainWindowTitle());
    // The main window stays visible but takes no input while the list is open; FormHide() enables
    // it again.
    if (mainWindow.window)
        mainWindow.window->setEnabled(false);
    applyEnableRule(false);
    refreshBoundControls();
    followCurrentRecord();
    DBGrid1->fitColumns();
}

void TForm_Anagrafica::FormHide()
{
    // Without a main window there is nothing to hand over to.
    if (!mainWindow.window)
        return;
    mainWindow.window->show();
    mainWindow.window->setEnabled(true);
    // Done last, so that the title names the installation that is current when the list goes.
    mainWindow.window->setWindowTitle(installationCaption());
}

void TForm_Anagrafica::closeEvent(QCloseEvent* event)
{
    // With an installation present, closing the window means the same as OK: the current one is
    // opened.
    if (hasInstallations()) {
        event->accept();
        guarded([this] { Button_OkClick(); });
        // Without a main window nothing would be left on screen: the program ends, as closing
        // the main window would end it.
        if (!mainWindow.window)
            exitProgram();
        return;
    }
    // Refused before the question is asked, so that any answer but Yes leaves the list open.
    event->ignore();
    if (messageBox(u"Desea salir?"_s, MsgButtons::YesNo, MsgIcon::NoIcon) == MsgResult::Yes)
        exitProgram();
}

// fitColumns() needs the grid, which FormCreate() makes before it first sizes the window.
void TForm_Anagrafica::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    DBGrid1->fitColumns();
}

void TForm_Anagrafica::DBGrid1DblClick()
{
    if (hasInstallations())
        DBEdit1->setFocus();
}

// ---- buttons --------------------------------------------------------------------------------

void TForm_Anagrafica::Button_CreaClick()
{
    // One creation passes through here twice. The button's click finds no model selected and shows
    // the dialog; modelChosen() then calls again, and this time the selected model leads to the
    // creation.
    if (!masterOpen())
        return;
    hideMainWindow();
    Button_Crea->setEnabled(false);
    setInstallationControlsEnabled(false);
    TTypeCentral* dialog = TypeCentral;
    // Models count from 1, so -1, for a missing dialog, never starts a creation.
    const int model = dialog ? dialog->selectedModel() : -1;
    if (model >= 1) {
        // Draws the disabled buttons at once, since the creation below keeps the event loop from
        // painting them.
        repaint();
        TSplash splash;
        splash.AvvioAttesa(this, u"Espere\rCONFIGURACIÓN EN PROCESO..."_s);
        try {
            dm_->AddDataSet(model);
        } catch (...) {
            // The splash goes and the selection is cleared on this path too. A selection left
            // behind would make the next click create at once instead of showing the dialog.
            splash.FineAttesa();
            dialog->resetSelection();
            throw;
        }
        splash.FineAttesa();
        dialog->resetSelection();
    } else if (dialog) {
        // Keeps the list from being used behind the dialog; modelDialogClosed() enables it again.
        setEnabled(false);
        dialog->setWindowTitle(mainWindowTitle());
        // Centred over the program's main form, the hidden splash in the middle of the screen.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            dialog->move(screen->availableGeometry().center() - dialog->rect().center());
        // Kept above the list by the window system. Not a child widget: the list is disabled
        // now, and a child would be disabled with it.
        dialog->winId();
        // The winId() call above creates the native window; before that windowHandle() is null and
        // there would be nothing to attach.
        if (dialog->windowHandle() != nullptr && windowHandle() != nullptr)
            dialog->windowHandle()->setTransientParent(windowHandle());
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        dialog->ComboBox1->setFocus();
    }
    if (!hasInstallations()) {
        setInstallationControlsEnabled(false);
    } else {
        // Only the boxes come back here. Delete and OK stay disabled until modelDialogClosed(), so
        // they cannot be used while the dialog is open.
        GroupBox5->setEnabled(true);
        GroupBox6->setEnabled(true);
    }
}

// The second pass of Button_CreaClick(), now with a model selected, followed by the same clean-up
// as after a cancel.
void TForm_Anagrafica::modelChosen()
{
    Button_CreaClick();
    modelDialogClosed();
}

void TForm_Anagrafica::modelCancelled()
{
    modelDialogClosed();
}

// Undoes what Button_CreaClick() switched off, for both a chosen and a cancelled model.
void TForm_Anagrafica::modelDialogClosed()
{
    setEnabled(true);
    Button_Crea->setEnabled(true);
    // After a creation that failed there may still be nothing to delete or open.
    const bool has = hasInstallations();
    Button_Elimina->setEnabled(has);
    Button_Ok->setEnabled(has);
    // The main window was hidden for the creation and returns only when it has an installation to
    // show. The list is raised after it, so that it ends up in front.
    if (has)
        showMainWindow();
    raise();
    activateWindow();
}

void TForm_Anagrafica::Button_EliminaClick()
{
    // Everything is disabled for as long as the question and the delete take; each way out below
    // enables again what fits the result.
    Button_Crea->setEnabled(false);
    setInstallationControlsEnabled(false);
    if (!hasInstallations()) {
        messageBox(u"No hay configuraciones activas"_s);
        Button_Crea->setEnabled(true);
        return;
    }
    if (messageBox(u"Eliminar la configuración seleccionada?"_s, MsgButtons::YesCancel,
                   MsgIcon::NoIcon) == MsgResult::Yes) {
        hideMainWindow();
        TSplash splash;
        splash.AvvioAttesa(this, u"Espere\rEliminación de configuración en proceso..."_s);
        QString error;
        bool deleted = false;
        // An exception is turned into text here and not left to guarded(), so that the splash is
        // closed before the message and the buttons are still set afterwards.
        try {
            deleted = dm_->DeleteMasterRecord(&error);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        splash.FineAttesa();
        if (!deleted && !error.isEmpty())
            messageBox(error, MsgButtons::Ok, MsgIcon::Critical);
    }
    // Goes by what is left in the list and not by the result of the delete, so the same code
    // serves success, failure and a cancelled question.
    if (!hasInstallations()) {
        hideMainWindow();
        Button_Crea->setEnabled(true);
        setInstallationControlsEnabled(false);
    } else {
        showMainWindow();
        Button_Crea->setEnabled(true);
        setInstallationControlsEnabled(true);
    }
    DBGrid1->setFocus();
}

void TForm_Anagrafica::Button_OkClick()
{
    // Comes first: if posting throws, the list stays open on the row that needs correcting.
    postPendingEdit();
    if (!hasInstallations())
        return;
    // The main window is laid out and the limits are set for the model while the list still covers
    // the change.
    if (mainWindow.layoutForModel)
        mainWindow.layoutForModel(dm_->GetSystemType());
    dm_->SelectSystem(dm_->GetSystemType());
    if (mainWindow.window) {
        // hide() runs FormHide() before it returns, so the main window is visible and enabled when
        // opened() is called.
        hide();
        if (mainWindow.opened)
            mainWindow.opened();
    }
    Button_Crea->setEnabled(true);
}

// ---- the "File" menu ------------------------------------------------------------------------

void TForm_Anagrafica::Action1ExecuteSaveAs()
{
    if (dm_ == nullptr)
        return;
    if (QFileInfo::exists(dm_->DatabaseFileName)) {
        const QString chosen = fileDialog(
            {FileDialogRequest::Kind::Save, u"Save as"_s, dm_->DatabaseFileName, CdsFilter}, this);
        if (!chosen.isEmpty()) {
            postPendingEdit();
            dm_->saveAs(chosen);
        }
    }
    reportDatabaseFileName();
}

void TForm_Anagrafica::Action2ExecuteImport()
{
    if (dm_ == nullptr)
        return;
    // The pending edit belongs to the file that is open now, so it is posted before another one
    // can take its place.
    postPendingEdit();
    const QString chosen =
        fileDialog({FileDialogRequest::Kind::Open, u"Import"_s, CdsFilter, CdsFilter}, this);
    if (!chosen.isEmpty()) {
        dm_->importDatabase(chosen);
        // The result of the import is not asked for: a file that could not be opened leaves the
        // master closed, and the enable rule reads that directly.
        applyEnableRule(false);
        // applyEnableRule(false) does not enable the button for a file that is open but empty, and
        // there creating is the only way on.
        if (masterOpen())
            Button_Crea->setEnabled(true);
        refreshBoundControls();
        followCurrentRecord();
    }
    reportDatabaseFileName();
}

void TForm_Anagrafica::Action4ExecuteExport()
{
    if (dm_ == nullptr)
        return;
    if (!QFileInfo::exists(dm_->DatabaseFileName))
        return;
    const QString chosen = fileDialog(
        {FileDialogRequest::Kind::Save, u"Save as"_s, dm_->DatabaseFileName, CdsFilter}, this);
    if (chosen.isEmpty())
        return;
    postPendingEdit();
    dm_->exportDatabase(TDM::withCdsExtension(chosen));
}

void TForm_Anagrafica::Action3ExecuteNewConfig()
{
    if (dm_ == nullptr)
        return;
    const QString chosen =
        fileDialog({FileDialogRequest::Kind::Save, u"Save as"_s, CdsFilter, CdsFilter}, this);
    if (chosen.isEmpty())
        return;
    const QString target = TDM::withCdsExtension(chosen);
    if (!dm_->newConfigAllowed(target))
        return;
    const bool mainWindowShown = mainWindow.window && mainWindow.window->isVisible();
    hideMainWindow();
    postPendingEdit();
    // A new file that cannot be written leaves every installation where it was.
    if (!dm_->newConfig(target) && mainWindowShown && hasInstallations())
        showMainWindow();
    applyEnableRule(false);
    if (masterOpen())
        Button_Crea->setEnabled(true);
    refreshBoundControls();
    reportDatabaseFileName();
    activateWindow();
    DBGrid1->setFocus();
}

} // namespace kestrova
