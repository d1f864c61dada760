#include "ui/grid/editors.h"

#include "ui/grid/latin1validator.h"

#include "ui/grid/colours.h"
#include "ui/grid/gridlook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QTimer>

namespace kestrova {

void fitComboDropDown(QComboBox* combo, int extra)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    const int scrollBar = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Measured against 0: Qt never makes the list narrower than the combo itself.
    int width =
        comboDropDownWidth(combo->fontMetrics(), items, 0, combo->maxVisibleItems(), scrollBar);
    width = std::max(width, combo->width() + extra);
    combo->view()->setMinimumWidth(width);
}

namespace {

class ChoiceGuard : public QObject {
public:
    explicit ChoiceGuard(QComboBox* combo) : QObject(combo), combo_(combo)
    {
        combo->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Wheel && type != QEvent::KeyPress) || watched != combo_ ||
            combo_->view()->isVisible())
            return false;
        if (type == QEvent::Wheel) {
            event->ignore(); // the grid or page beneath scrolls
            return true;
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool editable = combo_->isEditable();
        const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
        const QString letter = key->text();
        bool steps = false;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: steps = !(editable && ctrl); break; // Ctrl: the edit's completion
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: steps = true; break;
        case Qt::Key_Home:
        case Qt::Key_End: steps = !editable; break;
        default:
            steps = !editable && !ctrl && !key->modifiers().testFlag(Qt::AltModifier) &&
                    !letter.isEmpty() && letter.at(0).isPrint() && !letter.at(0).isSpace();
            break;
        }
        if (!steps)
            return false;
        combo_->showPopup();
        if (!editable && !letter.isEmpty() && letter.at(0).isPrint())
            combo_->view()->keyboardSearch(letter);
        return true;
    }

private:
    QComboBox* combo_;
};

// The list drops below its cell and keeps to maxVisibleItems, whatever the style does with
// combos elsewhere (Fusion lays a long list over the whole screen).
class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* dropDownListStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new DropDownListStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void keepChoicesInTheList(QComboBox* combo)
{
    static const char* const kGuarded = "kestrovaChoicesInList";
    if (!combo || combo->property(kGuarded).toBool())
        return;
    combo->setProperty(kGuarded, true);
    new ChoiceGuard(combo);
}

GridComboEditor::GridComboEditor(QWidget* parent, bool typing) : QComboBox(parent), typing_(typing)
{
    setStyle(dropDownListStyle());
    setEditable(typing);
    setInsertPolicy(QComboBox::NoInsert);
    setFrame(false);
    setMaxVisibleItems(16);
    // The list is a plain white list, not the grid's background.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, sysColour(SysColour::Window));
    pal.setColor(QPalette::Text, sysColour(SysColour::WindowText));
    setPalette(pal);
    view()->setPalette(pal);
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setSpacing(1);
    if (typing_ && completer()) {
        // Typing shows the list with the first item that starts with the typed text marked;
        // the edit keeps the keys, Enter takes the marked item.
        completer()->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        completer()->setCaseSensitivity(Qt::CaseInsensitive);
        completer()->setMaxVisibleItems(maxVisibleItems());
        // The list never has the focus: its marked item shows in the active colours.
        QPalette list = pal;
        for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            list.setColor(QPalette::Inactive, role, list.color(QPalette::Active, role));
        completer()->popup()->setPalette(list);
    }
    keepChoicesInTheList(this);
    // Every way the list closes (Escape, a click outside, an item taken) hides its container.
    list_ = view()->window();
    list_->installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this](int index) {
        picked_ = index;
        pickedInList_ = true;
        emit picked();
    });
}

GridComboEditor::~GridComboEditor()
{
    if (list_)
        list_->removeEventFilter(this);
}

bool GridComboEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == list_ && listOpen_) {
        listOpen_ = false;
        // An item taken from the list is reported right after the list hides.
        QTimer::singleShot(0, this, [this] {
            if (!pickedInList_ && !listOpen_)
                emit dismissed();
        });
    }
    return QComboBox::eventFilter(watched, event);
}

void GridComboEditor::setChoices(const QStringList& items, int currentPosition,
                                 const QString& currentText)
{
    const QSignalBlocker block(this);
    clear();
    addItems(items);
    int start = currentPosition;
    if (start < 0 || start >= items.size() || items.at(start) != currentText)
        start = int(items.indexOf(currentText));
    setCurrentIndex(start);
    if (typing_)
        setEditText(currentText);
    startText_ = currentText;
    picked_ = -1;
}

std::optional<EditorChoice> GridComboEditor::pendingChoice() const
{
    if (discarded_)
        return std::nullopt;
    if (picked_ >= 0 && picked_ < count())
        return EditorChoice{itemText(picked_), picked_};
    if (typing_ && currentText() != startText_)
        return EditorChoice{currentText(), -1};
    return std::nullopt;
}

void GridComboEditor::showPopup()
{
    // Showing the list only shows it; nothing is written until an item is picked.
    fitComboDropDown(this, extraWidth_);
    pickedInList_ = false;
    QComboBox::showPopup();
    listOpen_ = view()->isVisible();
}

GridLineEditor::GridLineEditor(QWidget* parent, const EditMask& mask, const QString& stored)
    : QLineEdit(parent), mask_(mask)
{
    setFrame(false);
    if (!mask_.isEmpty())
        setInputMask(mask_.qtInputMask());
    setText(mask_.displayText(stored));
    setModified(false);
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
}

void GridLineEditor::setLatin1Only()
{
    // The editor's own length limit still applies; the validator only refuses characters.
    setValidator(new Latin1Validator(0, this));
}

std::optional<QString> GridLineEditor::typedText() const
{
    if (discarded_ || !(isModified() || edited_))
        return std::nullopt;
    return mask_.isEmpty() ? text() : mask_.storedText(displayText());
}

std::optional<QString> GridLineEditor::pendingText() const
{
    const std::optional<QString> typed = typedText();
    if (!typed)
        return std::nullopt;
    if (typed->trimmed().isEmpty()) {
        if (!emptyEntry_.isNull())
            return emptyEntry_;
        if (refuseEmpty_)
            return std::nullopt;
    }
    if (!mask_.isEmpty() && !mask_.isComplete(displayText()))
        return std::nullopt;
    return typed;
}

} // namespace kestrova
