#include "ui/windows/installationlist.h"

#include "base/messagebox.h"
#include "data/datamodule.h"
#include "lang/captions.h"
#include "lang/version.h"
#include "ui/grid/binders.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"
#include "ui/waitstrip.h"
#include "ui/windowbounds.h"
#include "ui/windows/modeldialog.h"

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

QPointer<InstallationList> theInstallationList;

namespace {

// The grid's own colour, so that the list looks the same on every machine.
const QColor GridColor(0xED, 0xF3, 0xFC);

constexpr int IndicatorWidth = 20;
const QString CdsFilter = u"*.cds"_s;

struct ListColumn {
    GridColumn column;
    QString widest; // the widest text the column usually shows, for its first width
};

const QList<ListColumn>& listColumns()
{
    static const QList<ListColumn> columns = [] {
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

bool isEditableColumn(int column)
{
    if (column < 0 || column >= listColumns().size())
        return false;
    const GridColumn& c = listColumns().at(column).column;
    return !c.readOnly && c.editor != EditorKind::None;
}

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

QString fileDialog(const FileDialogRequest& request, QWidget* parent)
{
    if (fileDialogHandler())
        return fileDialogHandler()(request);
    return askWithQFileDialog(request, parent);
}

FileDialogHandler setFileDialogHandler(FileDialogHandler handler)
{
    return std::exchange(fileDialogHandler(), std::move(handler));
}

// ---- creation -------------------------------------------------------------------------------

InstallationList::InstallationList(DataModule& dm, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint),
      dm_(&dm)
{
    // The data module may go first at the end of the program; its datasets are gone by then.
    connect(&dm, &QObject::destroyed, this, [this] {
        dm_ = nullptr;
        for (const QPointer<FieldBinder>& binder : std::exchange(binders_, {}))
            delete binder.data();
    });
    buildWindow();
    if (!theInstallationList)
        theInstallationList = this;
}

InstallationList::~InstallationList()
{
    // An edit that loses the focus while the window goes writes nothing any more.
    for (const QPointer<FieldBinder>& binder : std::exchange(binders_, {}))
        delete binder.data();
}

void InstallationList::buildWindow()
{
    setObjectName(u"Form_Anagrafica"_s);
    // Only the main window's close ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(mainWindowTitle());

    fileMenu = menuBar()->addMenu(u"File"_s);
    fileMenu->setObjectName(u"File"_s);
    saveAsAction =
        fileMenu->addAction(u"Save as"_s, this, [this] { guarded([this] { saveAs(); }); });
    saveAsAction->setObjectName(u"Action1"_s);
    importAction = fileMenu->addAction(u"Import DB"_s, this,
                                       [this] { guarded([this] { importDatabase(); }); });
    importAction->setObjectName(u"Action2"_s);
    exportAction = fileMenu->addAction(u"Export DB"_s, this,
                                       [this] { guarded([this] { exportDatabase(); }); });
    exportAction->setObjectName(u"Action4"_s);
    newConfigAction =
        fileMenu->addAction(u"New Config"_s, this, [this] { guarded([this] { newConfig(); }); });
    newConfigAction->setObjectName(u"Action3"_s);

    // Grid: one row per installation. Only the name is edited in place, and what is typed there
    // waits in the row, as what is typed in the boxes below does, until it is posted.
    grid = new GridView(u"DBGrid1"_s, *dm_->DataSource_Kestrova, gridColumns());
    grid->gridModel().setWritesPending(true);
    GridOptions options;
    options.indicatorWidth = IndicatorWidth;
    options.styledCells = true;
    options.plainTitles = true;
    options.clickOpensEditor = false;
    options.homeColumn = 0;
    for (int c = 0; c < listColumns().size(); ++c)
        options.minimumWidths.append(minimumColumnWidth(c));
    options.reportError = [](const QString& error) {
        messageBox(error, MsgButtons::Ok, MsgIcon::Critical);
    };
    grid->setOptions(options);
    grid->setMultiSelect(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setShowGrid(true);
    grid->setTextElideMode(Qt::ElideRight);
    grid->setCornerButtonEnabled(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setMinimumSectionSize(16);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    {
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Base, GridColor);
        grid->setPalette(palette);
    }
    grid->viewport()->setMouseTracking(true);
    connect(grid, &QAbstractItemView::doubleClicked, this,
            [this] { guarded([this] { rowDoubleClicked(); }); });

    // Customer box.
    customerBox = new QGroupBox;
    customerBox->setObjectName(u"GroupBox6"_s);
    // The edits are bound as the main window binds its own: the field's edit mask turns what
    // the edit shows into the stored text, and the value is written when the edit is left.
    auto makeEdit = [this](const QString& name, const QString& field) {
        auto* edit = new QLineEdit;
        edit->setObjectName(name);
        if (DataSource* source = dm_->DataSource_Kestrova)
            binders_.append(bindEdit(edit, *source, field));
        // Enter posts a pending edit of the installation.
        connect(edit, &QLineEdit::returnPressed, this,
                [this] { guarded([this] { postPendingEdit(); }); });
        return edit;
    };
    customerNameEdit = makeEdit(u"DBEdit1"_s, u"_NomeCliente"_s);
    remotePhoneEdit = makeEdit(u"DBEdit3"_s, u"_TelTelegestione"_s);
    remotePasswordEdit = makeEdit(u"DBEdit2"_s, u"_PswTeleGestione"_s);
    // The remote-management code is shown only while it is typed; its mask takes digits only,
    // and a position left blank is stored as a blank.
    remotePasswordEdit->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    {
        // Each caption over its edit: the box stays narrow beside the memos.
        auto* layout = new QVBoxLayout(customerBox);
        const auto& columns = listColumns();
        const QList<QLineEdit*> edits = {customerNameEdit, remotePhoneEdit, remotePasswordEdit};
        for (int i = 0; i < edits.size(); ++i) {
            auto* label = new QLabel(columns.at(i).column.title);
            label->setBuddy(edits.at(i));
            layout->addWidget(label);
            layout->addWidget(edits.at(i));
        }
        layout->addStretch(1);
    }

    // Buttons.
    createButton = new QPushButton(u"Nuevo"_s);
    createButton->setObjectName(u"Button_Crea"_s);
    deleteButton = new QPushButton(u"Borrar"_s);
    deleteButton->setObjectName(u"Button_Elimina"_s);
    okButton = new QPushButton(u"OK"_s);
    okButton->setObjectName(u"Button_Ok"_s);
    connect(createButton, &QPushButton::clicked, this,
            [this] { guarded([this] { createInstallation(); }); });
    connect(deleteButton, &QPushButton::clicked, this,
            [this] { guarded([this] { deleteInstallation(); }); });
    connect(okButton, &QPushButton::clicked, this,
            [this] { guarded([this] { openInstallation(); }); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(createButton);
    buttons->addWidget(deleteButton);
    buttons->addWidget(okButton);
    buttons->addStretch(1);

    // Address and notes.
    textsBox = new QGroupBox;
    textsBox->setObjectName(u"GroupBox5"_s);
    addressBox = new QGroupBox(u"Direccion Cliente"_s);
    addressEdit = new QPlainTextEdit;
    addressEdit->setObjectName(u"DBMemo2"_s);
    (new QVBoxLayout(addressBox))->addWidget(addressEdit);
    noteBox = new QGroupBox(u"Nota"_s);
    noteEdit = new QPlainTextEdit;
    noteEdit->setObjectName(u"DBMemo1"_s);
    (new QVBoxLayout(noteBox))->addWidget(noteEdit);
    for (auto [memo, field] :
         {std::pair{addressEdit, u"_IndirizzoCliente"_s}, std::pair{noteEdit, u"_Nota"_s}}) {
        QPlainTextEdit* target = memo;
        connect(memo, &QPlainTextEdit::textChanged, this, [this, target, field] {
            if (!refreshing_)
                guarded([&] { writeField(field, target->toPlainText()); });
        });
    }
    textsSplitter = new QSplitter(Qt::Horizontal);
    textsSplitter->setObjectName(u"Splitter2"_s);
    textsSplitter->setHandleWidth(8);
    textsSplitter->setChildrenCollapsible(false);
    textsSplitter->addWidget(addressBox);
    textsSplitter->addWidget(noteBox);
    connect(textsSplitter, &QSplitter::splitterMoved, this, [this] { grid->fitColumns(); });
    (new QVBoxLayout(textsBox))->addWidget(textsSplitter);

    auto* bottom = new QWidget;
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addWidget(customerBox, 2);
    bottomLayout->addLayout(buttons);
    bottomLayout->addWidget(textsBox, 3);

    listSplitter = new QSplitter(Qt::Vertical);
    listSplitter->setObjectName(u"Splitter1"_s);
    listSplitter->setHandleWidth(8);
    listSplitter->setChildrenCollapsible(false);
    listSplitter->addWidget(grid);
    listSplitter->addWidget(bottom);
    listSplitter->setStretchFactor(0, 1);
    listSplitter->setStretchFactor(1, 0);
    listSplitter->setSizes({300, 205});
    setCentralWidget(listSplitter);

    // The bound controls and the grid's current row follow the current installation.
    if (DataSource* source = dm_->DataSource_Kestrova) {
        connect(source, &DataSource::dataChanged, this, [this] { refreshBoundControls(); });
        connect(source, &DataSource::recordChanged, this, [this] {
            refreshBoundControls();
            followCurrentRecord();
        });
        connect(source, &DataSource::stateChanged, this, [this] { refreshBoundControls(); });
        connect(source, &DataSource::fieldChanged, this, [this] { refreshBoundControls(); });
    }
    resize(669, 513 + menuBar()->sizeHint().height());
    setMinimumHeight(240);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    fitIntoScreen(this);

    setInitialColumnWidths();
    refreshBoundControls();
    followCurrentRecord();
    applyEnableRule(true);
}

void InstallationList::setInitialColumnWidths()
{
    const QFontMetrics plain(grid->font());
    QFont boldFont = grid->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const QFontMetrics title(grid->horizontalHeader()->font());
    const int padding = 2 * grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    for (int c = 0; c < listColumns().size(); ++c) {
        const ListColumn& column = listColumns().at(c);
        const int text = (isEditableColumn(c) ? bold : plain).horizontalAdvance(column.widest);
        const int width = qMax(title.horizontalAdvance(column.column.title), text) + padding;
        grid->setColumnWidth(c, qMax(width, minimumColumnWidth(c)));
    }
}

int InstallationList::minimumColumnWidth(int column) const
{
    switch (column) {
    case 0: return 40;
    case 1: return grid->fontMetrics().horizontalAdvance(u"_TelTelegestione"_s) + 4;
    case 2: return grid->fontMetrics().horizontalAdvance(u"_PswTeleGestione"_s) + 4;
    case 3:
    case 4: return 16;
    default: return 0;
    }
}

// ---- the data -------------------------------------------------------------------------------

bool InstallationList::masterOpen() const
{
    return dm_ != nullptr && dm_->CDSet_Kestrova != nullptr && dm_->CDSet_Kestrova->Active();
}

int InstallationList::installationCount() const
{
    return masterOpen() ? dm_->CDSet_Kestrova->RecordCount() : 0;
}

void InstallationList::postPendingEdit()
{
    if (!masterOpen())
        return;
    // What is typed into an edit that still has the focus.
    for (const QPointer<FieldBinder>& binder : binders_) {
        if (binder)
            binder->commitPending();
    }
    const auto state = dm_->CDSet_Kestrova->state();
    if (state == ClientDataSet::State::Edit || state == ClientDataSet::State::Insert)
        dm_->CDSet_Kestrova->Post();
}

void InstallationList::writeField(const QString& fieldName, const QString& text)
{
    if (refreshing_)
        return;
    ClientDataSet* master = dm_->CDSet_Kestrova;
    if (!hasInstallations()) {
        refreshBoundControls();
        return;
    }
    Field field = master->FieldByName(fieldName);
    if (field.AsString() == text)
        return;
    // The control being typed in must not be refreshed from the row half-way (Edit() announces
    // the old value): that would move its cursor. The others follow once the value is stored.
    refreshing_ = true;
    try {
        if (master->state() == ClientDataSet::State::Browse)
            master->Edit();
        field.SetAsString(text);
    } catch (...) {
        refreshing_ = false;
        refreshBoundControls();
        throw;
    }
    refreshing_ = false;
    refreshBoundControls();
}

void InstallationList::refreshBoundControls()
{
    if (refreshing_)
        return;
    const bool has = hasInstallations();
    refreshing_ = true;
    const auto setMemo = [&](QPlainTextEdit* memo, const QString& field) {
        const QString text = has ? dm_->CDSet_Kestrova->FieldByName(field).AsString() : QString();
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
    };
    try {
        for (const QPointer<FieldBinder>& binder : binders_) {
            if (binder)
                binder->refresh();
        }
        setMemo(addressEdit, u"_IndirizzoCliente"_s);
        setMemo(noteEdit, u"_Nota"_s);
    } catch (const std::exception&) {
        // A master without these fields is no database of this program: nothing to show.
    }
    refreshing_ = false;
}

void InstallationList::followCurrentRecord()
{
    if (!hasInstallations())
        return;
    const int row = dm_->CDSet_Kestrova->RecNo() - 1;
    const QAbstractItemModel* model = grid->model();
    if (row < 0 || row >= model->rowCount())
        return;
    const QModelIndex current = grid->currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    const int column = current.isValid() ? current.column() : 0;
    grid->setCurrentIndex(model->index(row, column));
}

void InstallationList::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        messageBox(QString::fromUtf8(error.what()), MsgButtons::Ok, MsgIcon::Critical);
    }
}

// ---- enabling -------------------------------------------------------------------------------

void InstallationList::setInstallationControlsEnabled(bool enabled)
{
    deleteButton->setEnabled(enabled);
    okButton->setEnabled(enabled);
    textsBox->setEnabled(enabled);
    customerBox->setEnabled(enabled);
}

void InstallationList::applyEnableRule(bool creating)
{
    const bool has = hasInstallations();
    setInstallationControlsEnabled(has);
    if (!has && (creating || !masterOpen()))
        createButton->setEnabled(true);
}

// ---- the main window ------------------------------------------------------------------------

QString InstallationList::mainWindowTitle() const
{
    if (mainWindow.window)
        return mainWindow.window->windowTitle();
    return mainWindowCaption();
}

QString InstallationList::installationCaption() const
{
    QString name;
    QString model;
    if (hasInstallations()) {
        name = dm_->CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).AsString();
        model = dm_->CDSet_Kestrova->FieldByName(u"_TipoCentrale"_s).AsString();
    }
    return u"Kestrova- "_s + ProgramVersionText() + u"   ("_s + name + u")  "_s + model;
}

void InstallationList::showMainWindow()
{
    if (mainWindow.window)
        mainWindow.window->show();
}

void InstallationList::hideMainWindow()
{
    if (mainWindow.window)
        mainWindow.window->hide();
}

void InstallationList::exitProgram()
{
    if (mainWindow.exitProgram) {
        mainWindow.exitProgram();
        return;
    }
    if (mainWindow.window)
        mainWindow.window->close();
    QCoreApplication::exit(0);
}

void InstallationList::reportDatabaseFileName()
{
    if (mainWindow.showDatabaseFileName && dm_ != nullptr)
        mainWindow.showDatabaseFileName(dm_->DatabaseFileName);
}

// ---- window events --------------------------------------------------------------------------

void InstallationList::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { shown(); });
}

void InstallationList::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous())
        guarded([this] { hidden(); });
}

void InstallationList::shown()
{
    setWindowTitle(mainWindowTitle());
    if (mainWindow.window)
        mainWindow.window->setEnabled(false);
    applyEnableRule(false);
    refreshBoundControls();
    followCurrentRecord();
    grid->fitColumns();
}

void InstallationList::hidden()
{
    if (!mainWindow.window)
        return;
    mainWindow.window->show();
    mainWindow.window->setEnabled(true);
    mainWindow.window->setWindowTitle(installationCaption());
}

void InstallationList::closeEvent(QCloseEvent* event)
{
    if (hasInstallations()) {
        event->accept();
        guarded([this] { openInstallation(); });
        // Without a main window nothing would be left on screen: the program ends, as closing
        // the main window would end it.
        if (!mainWindow.window)
            exitProgram();
        return;
    }
    event->ignore();
    if (messageBox(u"Desea salir?"_s, MsgButtons::YesNo, MsgIcon::NoIcon) == MsgResult::Yes)
        exitProgram();
}

void InstallationList::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    grid->fitColumns();
}

void InstallationList::rowDoubleClicked()
{
    if (hasInstallations())
        customerNameEdit->setFocus();
}

// ---- buttons --------------------------------------------------------------------------------

void InstallationList::createInstallation()
{
    if (!masterOpen())
        return;
    hideMainWindow();
    createButton->setEnabled(false);
    setInstallationControlsEnabled(false);
    ModelDialog* dialog = TypeCentral;
    const int model = dialog ? dialog->selectedModel() : -1;
    if (model >= 1) {
        repaint();
        WaitStrip splash;
        splash.AvvioAttesa(this, u"Espere\rCONFIGURACIÓN EN PROCESO..."_s);
        try {
            dm_->AddDataSet(model);
        } catch (...) {
            splash.FineAttesa();
            dialog->resetSelection();
            throw;
        }
        splash.FineAttesa();
        dialog->resetSelection();
    } else if (dialog) {
        setEnabled(false);
        dialog->setWindowTitle(mainWindowTitle());
        // Centred over the program's main form, the hidden splash in the middle of the screen.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            dialog->move(screen->availableGeometry().center() - dialog->rect().center());
        // Kept above the list by the window system. Not a child widget: the list is disabled
        // now, and a child would be disabled with it.
        dialog->winId();
        if (dialog->windowHandle() != nullptr && windowHandle() != nullptr)
            dialog->windowHandle()->setTransientParent(windowHandle());
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        dialog->modelCombo->setFocus();
    }
    if (!hasInstallations()) {
        setInstallationControlsEnabled(false);
    } else {
        textsBox->setEnabled(true);
        customerBox->setEnabled(true);
    }
}

void InstallationList::modelChosen()
{
    createInstallation();
    modelDialogClosed();
}

void InstallationList::modelCancelled()
{
    modelDialogClosed();
}

void InstallationList::modelDialogClosed()
{
    setEnabled(true);
    createButton->setEnabled(true);
    // After a creation that failed there may still be nothing to delete or open.
    const bool has = hasInstallations();
    deleteButton->setEnabled(has);
    okButton->setEnabled(has);
    if (has)
        showMainWindow();
    raise();
    activateWindow();
}

void InstallationList::deleteInstallation()
{
    createButton->setEnabled(false);
    setInstallationControlsEnabled(false);
    if (!hasInstallations()) {
        messageBox(u"No hay configuraciones activas"_s);
        createButton->setEnabled(true);
        return;
    }
    if (messageBox(u"Eliminar la configuración seleccionada?"_s, MsgButtons::YesCancel,
                   MsgIcon::NoIcon) == MsgResult::Yes) {
        hideMainWindow();
        WaitStrip splash;
        splash.AvvioAttesa(this, u"Espere\rEliminación de configuración en proceso..."_s);
        QString error;
        bool deleted = false;
        try {
            deleted = dm_->DeleteMasterRecord(&error);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        splash.FineAttesa();
        if (!deleted && !error.isEmpty())
            messageBox(error, MsgButtons::Ok, MsgIcon::Critical);
    }
    if (!hasInstallations()) {
        hideMainWindow();
        createButton->setEnabled(true);
        setInstallationControlsEnabled(false);
    } else {
        showMainWindow();
        createButton->setEnabled(true);
        setInstallationControlsEnabled(true);
    }
    grid->setFocus();
}

void InstallationList::openInstallation()
{
    postPendingEdit();
    if (!hasInstallations())
        return;
    if (mainWindow.layoutForModel)
        mainWindow.layoutForModel(dm_->GetSystemType());
    dm_->SelectSystem(dm_->GetSystemType());
    if (mainWindow.window) {
        hide();
        if (mainWindow.opened)
            mainWindow.opened();
    }
    createButton->setEnabled(true);
}

// ---- the "File" menu ------------------------------------------------------------------------

void InstallationList::saveAs()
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

void InstallationList::importDatabase()
{
    if (dm_ == nullptr)
        return;
    postPendingEdit();
    const QString chosen =
        fileDialog({FileDialogRequest::Kind::Open, u"Import"_s, CdsFilter, CdsFilter}, this);
    if (!chosen.isEmpty()) {
        dm_->importDatabase(chosen);
        applyEnableRule(false);
        if (masterOpen())
            createButton->setEnabled(true);
        refreshBoundControls();
        followCurrentRecord();
    }
    reportDatabaseFileName();
}

void InstallationList::exportDatabase()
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
    dm_->exportDatabase(chosen);
}

void InstallationList::newConfig()
{
    if (dm_ == nullptr)
        return;
    const QString chosen =
        fileDialog({FileDialogRequest::Kind::Save, u"Save as"_s, CdsFilter, CdsFilter}, this);
    if (chosen.isEmpty())
        return;
    if (!dm_->newConfigAllowed(chosen))
        return;
    const bool mainWindowShown = mainWindow.window && mainWindow.window->isVisible();
    hideMainWindow();
    postPendingEdit();
    // A new file that cannot be written leaves every installation where it was.
    if (!dm_->newConfig(chosen) && mainWindowShown && hasInstallations())
        showMainWindow();
    applyEnableRule(false);
    if (masterOpen())
        createButton->setEnabled(true);
    refreshBoundControls();
    reportDatabaseFileName();
    activateWindow();
    grid->setFocus();
}

} // namespace kestrova
