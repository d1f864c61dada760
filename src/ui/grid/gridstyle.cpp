#include "ui/grid/gridstyle.h"

#include "ui/grid/colours.h"

#include <QFont>
#include <QTableView>

namespace kestrova {

void applyGridLook(QTableView* grid)
{
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, sysColour(SysColour::GridBackground));
    pal.setColor(QPalette::Highlight, sysColour(SysColour::Highlight));
    pal.setColor(QPalette::HighlightedText, sysColour(SysColour::HighlightText));
    grid->setPalette(pal);
    grid->setShowGrid(true);
}

QVariant gridTitleData(int role)
{
    switch (role) {
    case Qt::FontRole: {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::BackgroundRole: return sysColour(SysColour::ActiveBorder);
    default: return {};
    }
}

} // namespace kestrova
