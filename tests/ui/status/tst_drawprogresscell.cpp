#include "ui/status/drawprogresscell.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace kestrova;

namespace {

QImage paint(float progress, const QString& text = QString(), QSize size = {100, 20})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawProgressCell(&painter, QRect(QPoint(0, 0), size), QFont(), text, progress);
    return image;
}

} // namespace

class TestDrawProgressCell : public QObject {
    Q_OBJECT
private slots:
    void caption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("progress");
        QTest::addColumn<QString>("caption");
        QTest::newRow("text first, one decimal")
            << QStringLiteral("%") << 75.0f << QStringLiteral("% 75.0");
        QTest::newRow("empty text starts with a blank")
            << QString() << 60.0f << QStringLiteral(" 60.0");
        QTest::newRow("above 100 not clamped")
            << QStringLiteral("%") << 175.0f << QStringLiteral("% 175.0");
    }
    void caption()
    {
        QFETCH(QString, text);
        QFETCH(float, progress);
        QFETCH(QString, caption);
        QCOMPARE(progressCellCaption(text, progress), caption);
    }

    void fillFollowsTheProgress()
    {
        // Sample the bottom row of the bar, below the caption's glyphs.
        const QImage half = paint(50.0f);
        QCOMPARE(QColor(half.pixel(10, 17)), ProgressFillColor);
        QCOMPARE(QColor(half.pixel(90, 17)), ProgressTrackColor);
        QCOMPARE(QColor(half.pixel(0, 0)), QColor(Qt::white));
        const QImage empty = paint(0.0f);
        QCOMPARE(QColor(empty.pixel(10, 17)), ProgressTrackColor);
        const QImage negative = paint(-20.0f);
        QCOMPARE(QColor(negative.pixel(10, 17)), ProgressTrackColor);
    }

    void fillBeyondTheTrackIsNotClamped()
    {
        QImage image(200, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawProgressCell(&painter, QRect(0, 0, 100, 20), QFont(), QString(), 150.0f);
        painter.end();
        QCOMPARE(QColor(image.pixel(130, 17)), ProgressFillColor);
    }

    void painterStateIsRestored()
    {
        QImage image(50, 10, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setPen(Qt::red);
        DrawProgressCell(&painter, QRect(0, 0, 50, 10), QFont(), QStringLiteral("%"), 30.0f);
        QCOMPARE(painter.pen().color(), QColor(Qt::red));
    }
};

QTEST_MAIN(TestDrawProgressCell)
#include "tst_drawprogresscell.moc"
