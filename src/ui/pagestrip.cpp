#include "ui/pagestrip.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// Lays its items out left to right and starts a new row when the next one does not fit.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent) : QLayout(parent)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(0);
    }
    ~FlowLayout() override
    {
        // QLayout leaves the deletion of its items to the subclass. takeAt returns null once the
        // list is empty, which ends the loop.
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { items_.append(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // A dry run of arrange: it measures the rows for this width without moving an item.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override
    {
        QSize size;
        // The minimum is the largest single item, not the sum of all, because every item can go on
        // a row of its own.
        for (const QLayoutItem* item : items_)
            size = size.expandedTo(item->minimumSize());
        const QMargins m = contentsMargins();
        return size + QSize(m.left() + m.right(), m.top() + m.bottom());
    }

private:
    // Walks the items once, both for measuring and for placing, so the reported height and the
    // real positions cannot disagree. Returns the full height with both margins: three items of
    // 100 by 24 in a width of 250 and no margins give rows of two and one, so 48.
    int arrange(const QRect& rect, bool place) const
    {
        const QMargins m = contentsMargins();
        const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
        int x = area.x();
        int y = area.y();
        int rowHeight = 0;
        for (QLayoutItem* item : items_) {
            // An item whose widget is hidden counts as empty, so a hidden tab leaves no gap in its
            // row.
            if (item->isEmpty())
                continue;
            const QSize hint = item->sizeHint();
            // QRect::right() is left + width - 1, hence the + 1: at width 200, a second item of
            // 100 ends at exactly 200 and stays on the row. The first test keeps an item wider
            // than the area on the row it starts, instead of wrapping to an empty row above it.
            if (x > area.x() && x + hint.width() > area.right() + 1) {
                x = area.x();
                y += rowHeight;
                rowHeight = 0;
            }
            if (place)
                item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width();
            rowHeight = qMax(rowHeight, hint.height());
        }
        return y + rowHeight - rect.y() + m.bottom();
    }

    QList<QLayoutItem*> items_;
};

// A tab that keeps room for its caption in bold, the font of the active tab.
class TabButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override
    {
        QSize size = QToolButton::sizeHint();
        QFont bold = font();
        bold.setBold(true);
        const int extra =
            QFontMetrics(bold).horizontalAdvance(text()) - fontMetrics().horizontalAdvance(text());
        // A caption 60 wide in the normal font and 66 in bold adds 6. A bold face that comes out
        // narrower adds nothing, so the button does not shrink below its normal hint.
        size.rwidth() += qMax(0, extra);
        return size;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// Plain tabs, a raised hovered tab and a highlighted active tab, in the palette's colours.
const QString tabStyle = uR"(
QToolButton {
    border: 1px solid palette(mid);
    border-top-left-radius: 3px;
    border-top-right-radius: 3px;
    background: palette(button);
    color: palette(button-text);
    padding: 2px 6px;
}
QToolButton:hover { background: palette(light); }
QToolButton:checked {
    background: palette(highlight);
    color: palette(highlighted-text);
    font-weight: bold;
}
)"_s;

// The controls of `container` in reading order, each container's own controls in its place.
void collectInReadingOrder(QWidget* container, QWidget* root, QList<QWidget*>& out)
{
    // Hidden children and separate windows are left out together with everything inside them.
    QList<QWidget*> children;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden())
            children.append(w);
    }
    // Rows: a child that starts below the first child of the row begins the next one.
    const auto topOf = [root](const QWidget* w) { return w->mapTo(root, QPoint(0, 0)).y(); };
    // Positions are mapped to the common root, and the stable sort keeps children at equal height
    // in their original order for the row split below.
    std::stable_sort(children.begin(), children.end(),
                     [&](const QWidget* a, const QWidget* b) { return topOf(a) < topOf(b); });
    QList<QWidget*> ordered;
    for (int start = 0; start < children.size();) {
        const QWidget* first = children.at(start);
        // Half the first child's height is the tolerance for controls that are not quite aligned.
        // With a first child at 10 and 24 high the limit is 22: a child at 21 joins the row, one
        // at 22 starts the next. The minimum of 1 keeps children at the same height together even
        // when the first has no height.
        const int rowBottom = topOf(first) + std::max(1, first->height() / 2);
        int end = start + 1;
        while (end < children.size() && topOf(children.at(end)) < rowBottom)
            ++end;
        QList<QWidget*> row = children.mid(start, end - start);
        std::stable_sort(row.begin(), row.end(),
                         [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        ordered += row;
        start = end;
    }
    for (QWidget* w : ordered) {
        // Compound controls are one stop; their inner parts follow them.
        const bool compound = qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                              qobject_cast<QAbstractScrollArea*>(w);
        // A control with a focus proxy hands its focus on to another widget, so it is not a stop
        // itself.
        if (!w->focusProxy() && (w->focusPolicy() & Qt::TabFocus))
            out.append(w);
        if (!compound)
            collectInReadingOrder(w, root, out);
    }
}

} // namespace

void setSubPageTabShown(QTabWidget* tabs, int index, bool shown)
{
    static constexpr const char* lastTab = "lastEnabledTab";
    if (!tabs || index < 0 || index >= tabs->count())
        return;
    if (!tabs->property(lastTab).isValid()) {
        tabs->setProperty(lastTab, tabs->currentIndex());
        QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs](int now) {
            if (now < 0)
                return;
            if (tabs->isTabEnabled(now)) {
                tabs->setProperty(lastTab, now);
                return;
            }
            int back = tabs->property(lastTab).toInt();
            for (int i = 0; back < 0 || back >= tabs->count() || !tabs->isTabEnabled(back); ++i) {
                if (i >= tabs->count())
                    return;
                back = i;
            }
            tabs->setCurrentIndex(back);
        });
    }
    tabs->setTabVisible(index, shown);
    tabs->setTabEnabled(index, shown);
}

// Links each collected control to the one after it, so the chain is built front to back. A null
// root, or fewer than two controls, changes nothing.
void setReadingTabOrder(QWidget* root)
{
    if (!root)
        return;
    QList<QWidget*> order;
    collectInReadingOrder(root, root, order);
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

PageStrip::PageStrip(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabArea_ = new QWidget(this);
    tabArea_->setObjectName(u"PageStripTabs"_s);
    new FlowLayout(tabArea_);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    tabArea_->setSizePolicy(policy);
    stack_ = new QStackedWidget(this);
    stack_->setObjectName(u"PageStripStack"_s);
    stack_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(tabArea_);
    layout->addWidget(stack_, 1);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    // Whatever checks a tab (a click, a key, an assistive tool's toggle) shows its page; a
    // disabled tab gives the check back to the active one.
    connect(group_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (!checked)
            return;
        if (!settingCurrent_ && !tabs_.at(index)->isEnabled()) {
            if (QToolButton* active = tabButton(current_); active && active != tabs_.at(index))
                active->setChecked(true);
            return;
        }
        tabClicked(index);
    });
    // Ctrl+PgDown / Ctrl+PgUp to the next / previous tab (Ctrl+Tab stays with the sub-pages).
    const auto step = [this](int by) {
        for (int i = 1; i < count(); ++i) {
            const int next = ((current_ + by * i) % count() + count()) % count();
            if (isTabVisible(next)) {
                setCurrentIndex(next);
                return;
            }
        }
    };
    for (const auto& [keys, by] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [step, by] { step(by); });
    }
}

int PageStrip::addPage(QWidget* page, const QString& caption, const QIcon& icon)
{
    // Must be read before pages_ grows, since count() is the size of that list.
    const int index = count();
    auto* tab = new TabButton(tabArea_);
    tab->setObjectName(page->objectName() + u"_Tab"_s);
    tab->setText(caption);
    tab->setIcon(icon);
    tab->setIconSize(QSize(16, 16));
    tab->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    tab->setCheckable(true);
    tab->setFocusPolicy(Qt::NoFocus);
    tab->setStyleSheet(tabStyle);
    tabArea_->layout()->addWidget(tab);
    group_->addButton(tab, index);
    pages_.append(page);
    tabs_.append(tab);
    // A page larger than the window scrolls instead of making the window's minimum size.
    auto* scroll = new QScrollArea(stack_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The scroll area takes ownership of the page, so the page's parent is no longer the one it
    // came with.
    scroll->setWidget(page);
    stack_->addWidget(scroll);
    // Laid out only when shown: the tab order follows then, and with each sub-page.
    page->installEventFilter(this);
    for (QTabWidget* tabs : page->findChildren<QTabWidget*>())
        connect(tabs, &QTabWidget::currentChanged, page, [page] { setReadingTabOrder(page); });
    // The first page becomes current without a currentChanged signal: current_ is set before the
    // tab is checked, so the call that arrives through the group finds nothing to change.
    if (current_ < 0) {
        current_ = index;
        stack_->setCurrentIndex(index);
        tab->setChecked(true);
    }
    updateTabArea();
    return index;
}

// Null for an index outside the list, including the -1 that currentPage() passes while there are
// no pages.
QWidget* PageStrip::page(int index) const
{
    return pages_.value(index);
}

int PageStrip::indexOf(const QWidget* page) const
{
    for (int i = 0; i < pages_.size(); ++i) {
        if (pages_.at(i) == page)
            return i;
    }
    return -1;
}

QToolButton* PageStrip::tabButton(int index) const
{
    return tabs_.value(index);
}

void PageStrip::setCurrentIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    // The highlight moves even when the page stays the same (a re-highlight).
    settingCurrent_ = true;
    tabs_.at(index)->setChecked(true);
    settingCurrent_ = false;
    if (index == current_)
        return;
    current_ = index;
    stack_->setCurrentIndex(index);
    emit currentChanged(index);
}

void PageStrip::setTabVisible(int index, bool visible)
{
    if (index < 0 || index >= count())
        return;
    tabs_.at(index)->setVisible(visible);
    tabs_.at(index)->setEnabled(visible);
    updateTabArea();
}

bool PageStrip::isTabVisible(int index) const
{
    // Asked of the button itself, so the answer holds before the strip is first shown.
    return index >= 0 && index < count() && !tabs_.at(index)->isHidden();
}

QString PageStrip::tabText(int index) const
{
    return index >= 0 && index < count() ? tabs_.at(index)->text() : QString();
}

void PageStrip::setTabText(int index, const QString& text)
{
    if (index >= 0 && index < count()) {
        tabs_.at(index)->setText(text);
        updateTabArea();
    }
}

void PageStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateTabArea();
    // A resize re-highlights the active tab.
    if (QToolButton* tab = tabButton(current_))
        tab->setChecked(true);
}

bool PageStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && pages_.contains(watched))
        setReadingTabOrder(static_cast<QWidget*>(watched));
    // The event is only observed; the page still receives it.
    return QWidget::eventFilter(watched, event);
}

void PageStrip::tabClicked(int index)
{
    setCurrentIndex(index);
}

void PageStrip::updateTabArea()
{
    // The number of tab rows follows the width; before the strip is laid out, the window's.
    const int width =
        testAttribute(Qt::WA_Resized) || isVisible() ? this->width() : window()->width();
    // The height is fixed to the measured rows, so the stack gets all the remaining space. The
    // width is kept at 1 or more for a strip that has none yet.
    tabArea_->setFixedHeight(tabArea_->layout()->heightForWidth(qMax(width, 1)));
}

} // namespace kestrova
