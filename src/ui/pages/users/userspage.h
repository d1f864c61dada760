#pragma once

// Page 0, the users (CDSet_Utenti): names, codes, user types, partitions and groups; the code
// length of CDSet_ParVari and the installer code of the installation record.

#include "ui/pages/configpage.h"

#include <QLineEdit>

class QGroupBox;

namespace kestrova {

class DataSource;
class GridView;
class RadioGroupBox;

// A code edit on a field of six characters: as many required digits as the code length gives;
// an edit left empty stores "no code" ("------"); a code with a blank digit is not written (the
// field keeps its value).
class CodeEdit : public QLineEdit {
    Q_OBJECT
public:
    CodeEdit(const QString& name, DataSource& source, const QString& field,
             QWidget* parent = nullptr);
    void setFourDigits(bool four);
    bool fourDigits() const { return four_; }
    void refresh();
    void discardPending();
    // Writes what was typed and not written yet.
    void commitPending();

private:
    void commit();
    DataSource& source_;
    QString field_;
    bool four_ = false;
};

// The text the code column shows: the whole code with six-digit codes; with four-digit codes
// its first four characters, or "----" for a shorter text.
QString shownCode(const QString& code, bool fourDigits);
// The mask of a code of the panel's length.
QString codeMask(bool fourDigits);

class UsersPage : public ConfigPage {
    Q_OBJECT
public:
    UsersPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);

    GridView* DBGrid6 = nullptr;
    RadioGroupBox* DBRadioGroup1 = nullptr;
    QGroupBox* GroupBox66 = nullptr;
    CodeEdit* DBEdit13 = nullptr;

    bool fourDigitCodes() const;
    void modelChanged(int modelIndex) override;
    void pageShown() override;

private:
    // The code column and the installer-code edit follow the code length.
    void followCodeLength();
};

} // namespace kestrova
