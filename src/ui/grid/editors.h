#pragma once

// The in-place editors of the grids. They write nothing themselves: the grid asks them what the
// installer chose when the edit ends (an item picked, Enter, or focus leaving), and an editor
// that was only opened, or closed by Escape, by a close-up of its list without a choice or by
// discardEditor(), has nothing to give.

#include "ui/grid/maskadapter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <optional>

namespace kestrova {

struct EditorChoice {
    QString text;
    int position = -1; // item position; -1 for a typed text
};

class GridComboEditor : public QComboBox {
    Q_OBJECT
public:
    GridComboEditor(QWidget* parent, bool typing);
    ~GridComboEditor() override;

    void setChoices(const QStringList& items, int currentPosition, const QString& currentText);
    // The list is at least this much wider than the editor.
    void setExtraDropDownWidth(int pixels) { extraWidth_ = pixels; }
    std::optional<EditorChoice> pendingChoice() const;
    void discard() { discarded_ = true; }
    bool typing() const { return typing_; }

    void showPopup() override;

signals:
    void picked();    // the installer chose an item of the list
    void dismissed(); // the list closed without a choice

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool typing_;
    bool discarded_ = false;
    bool listOpen_ = false;
    bool pickedInList_ = false;
    int picked_ = -1;
    QString startText_;
    int extraWidth_ = 0;
    QPointer<QWidget> list_; // the list's pop-up container
};

class GridLineEditor : public QLineEdit {
    Q_OBJECT
public:
    GridLineEditor(QWidget* parent, const EditMask& mask, const QString& stored);
    // The stored text of what was typed; none when nothing was typed or a required position
    // of the mask is blank.
    std::optional<QString> pendingText() const;
    // The stored text of what was typed, complete or not; none when nothing was typed.
    std::optional<QString> typedText() const;
    void discard() { discarded_ = true; }
    // A text that is empty once trimmed is never given (a name keeps its old text).
    void refuseEmpty() { refuseEmpty_ = true; }
    // The text given when the entry is left empty (none: nothing is given).
    void setEmptyEntry(const QString& text) { emptyEntry_ = text; }
    // Characters above U+00FF are refused as they are typed.
    void setLatin1Only();

private:
    EditMask mask_;
    bool discarded_ = false;
    bool edited_ = false; // a validator that changes the text clears isModified()
    bool refuseEmpty_ = false;
    QString emptyEntry_;
};

// A combo changes its item only in its open list: a wheel turn over the closed combo goes to
// what lies beneath it, and a key that would step to another item (arrows, pages, Home/End, a
// letter) opens the list instead, with the letter's item marked. Every grid editor and every
// bound combo has it.
void keepChoicesInTheList(QComboBox* combo);

// Widens a combo's drop-down list to its longest item (+ the scroll bar when it scrolls); a
// combo wider than its items keeps the list as wide as itself.
void fitComboDropDown(QComboBox* combo, int extra = 0);

} // namespace kestrova
