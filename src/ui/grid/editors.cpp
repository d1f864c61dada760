#include "ui/grid/editors.h"

#include "ui/grid/latin1validator.h"

#include "ui/grid/colours.h"
#include "ui/grid/gridlook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QListView>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>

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
    connect(this, &QComboBox::activated, this, [this](int index) {
        picked_ = index;
        emit picked();
    });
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
    QComboBox::showPopup();
}

GridLineEditor::GridLineEditor(QWidget* parent, const EditMask& mask, const QString& stored)
    : QLineEdit(parent), mask_(mask)
{
    setFrame(false);
    if (!mask_.isEmpty())
        setInputMask(mask_.qtInputMask());
    setText(mask_.displayText(stored));
    setModified(false);
}

void GridLineEditor::setLatin1Only()
{
    // The editor's own length limit still applies; the validator only refuses characters.
    setValidator(new Latin1Validator(0, this));
}

std::optional<QString> GridLineEditor::pendingText() const
{
    if (discarded_ || !isModified())
        return std::nullopt;
    if (!emptyEntry_.isNull()) {
        const QString typed = mask_.isEmpty() ? text() : mask_.storedText(displayText());
        if (typed.trimmed().isEmpty())
            return emptyEntry_;
    }
    if (mask_.isEmpty())
        return text();
    if (!mask_.isComplete(displayText()))
        return std::nullopt;
    return mask_.storedText(displayText());
}

} // namespace kestrova
