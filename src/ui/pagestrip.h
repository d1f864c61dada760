#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace kestrova {

// The main window's page control: the tabs are checkable tool buttons that wrap onto as many
// rows as the width needs (a QTabBar keeps one row), over a stack of pages. The active tab is
// drawn highlighted, the others plain; the hovered one is raised.
class PageStrip : public QWidget {
    Q_OBJECT
public:
    explicit PageStrip(QWidget* parent = nullptr);

    // Appends a page; returns its index. The tab button is named "<page name>_Tab".
    int addPage(QWidget* page, const QString& caption, const QIcon& icon = {});

    int count() const { return static_cast<int>(pages_.size()); }
    QWidget* page(int index) const;
    int indexOf(const QWidget* page) const;
    QToolButton* tabButton(int index) const;

    int currentIndex() const { return current_; }
    QWidget* currentPage() const { return page(current_); }
    // Makes `index` the active page; emits currentChanged when it changes.
    void setCurrentIndex(int index);

    // A hidden tab keeps its page; the page can still be made active from code (setCurrentIndex),
    // never by a click, a key or an assistive tool's press or toggle: its tab is disabled too.
    void setTabVisible(int index, bool visible);
    bool isTabVisible(int index) const;
    QString tabText(int index) const;
    void setTabText(int index, const QString& text);

    QStackedWidget* stack() const { return stack_; }

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tabClicked(int index);
    void updateTabArea();

    QWidget* tabArea_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QButtonGroup* group_ = nullptr;
    QList<QWidget*> pages_;
    QList<QToolButton*> tabs_;
    int current_ = -1;
    bool settingCurrent_ = false;
};

// Shows or hides tab `index` of a sub-page control. A hidden tab is disabled as well, and a
// control that hid one goes back to the tab it was on whenever anything (an assistive tool's
// press calls QTabBar::setCurrentIndex) makes a disabled tab current.
void setSubPageTabShown(QTabWidget* tabs, int index, bool shown);

// Tab and Shift+Tab go through the controls under `root` in reading order: the children of
// each container row by row, left to right, and a container's controls before the next one's.
void setReadingTabOrder(QWidget* root);

} // namespace kestrova
