/*
 * Checks that a message box built with the program's texts and style has Spanish button labels and
 * no button icons. The texts are installed first, because Qt translates the labels when the
 * standard buttons are created. The style hint is checked by itself and then through the icons of
 * a real box, which is never shown.
 */
#include "ui/guimessagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <memory>

using namespace kestrova;

class TestStandardTexts : public QObject {
    Q_OBJECT
private slots:
    void messageBoxesSpeakSpanishWithoutStockIcons()
    {
        QVERIFY2(installStandardTexts(), "Qt's translations (scripts/deps.sh) are missing");
        const std::unique_ptr<QStyle> style(createProgramStyle());
        // Whatever the platform theme says about icons on dialog buttons.
        QCOMPARE(style->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
        QMessageBox box;
        // The box does not take ownership of a style, so the unique_ptr keeps it. It is declared
        // before the box and therefore outlives it.
        box.setStyle(style.get());
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel |
                               QMessageBox::Ok);
        const QList<std::pair<QMessageBox::StandardButton, QString>> expected{
            {QMessageBox::Yes, QStringLiteral("&Sí")},
            {QMessageBox::No, QStringLiteral("&No")},
            {QMessageBox::Cancel, QStringLiteral("Cancelar")},
            {QMessageBox::Ok, QStringLiteral("Aceptar")},
        };
        for (const auto& [which, text] : expected) {
            QAbstractButton* button = box.button(which);
            QVERIFY(button);
            QCOMPARE(button->text(), text);
            QVERIFY2(button->icon().isNull(), qPrintable(text));
        }
    }
};

QTEST_MAIN(TestStandardTexts)
#include "tst_standardtexts.moc"
