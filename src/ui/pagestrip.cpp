#include "ui/pagestrip.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QLayout>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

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
        for (const QLayoutItem* item : items_)
            size = size.expandedTo(item->minimumSize());
        const QMargins m = contentsMargins();
        return size + QSize(m.left() + m.right(), m.top() + m.bottom());
    }

private:
    int arrange(const QRect& rect, bool place) const
    {
        const QMargins m = contentsMargins();
        const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
        int x = area.x();
        int y = area.y();
        int rowHeight = 0;
        for (QLayoutItem* item : items_) {
            if (item->isEmpty())
                continue;
            const QSize hint = item->sizeHint();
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

} // namespace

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
    connect(group_, &QButtonGroup::idClicked, this, &PageStrip::tabClicked);
}

int PageStrip::addPage(QWidget* page, const QString& caption, const QIcon& icon)
{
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
    stack_->addWidget(page);
    if (current_ < 0) {
        current_ = index;
        stack_->setCurrentWidget(page);
        tab->setChecked(true);
    }
    updateTabArea();
    return index;
}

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
    tabs_.at(index)->setChecked(true);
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

void PageStrip::tabClicked(int index)
{
    setCurrentIndex(index);
}

void PageStrip::updateTabArea()
{
    // The number of tab rows follows the width.
    tabArea_->setFixedHeight(tabArea_->layout()->heightForWidth(qMax(width(), 1)));
}

} // namespace kestrova
