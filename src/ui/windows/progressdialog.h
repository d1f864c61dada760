#pragma once

#include "codec/linkdata.h"
#include "link/exchangeviews.h"
#include "link/panelsession.h"

#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>

namespace kestrova {

// The progress dialog: one line per completed part, the command within the protocol and the
// part within the command. It cannot be closed while an exchange runs. It is the session's
// progress dialog while it exists, and hears the session's progress lines.
class ProgressDialog : public QDialog, public ProgressView {
    Q_OBJECT
public:
    explicit ProgressDialog(PanelSession& session, LinkData* data = nullptr,
                            QWidget* parent = nullptr);
    ~ProgressDialog() override;

    void setData(LinkData* data) { m_data = data; }

    void buildWindow();
    void shown();
    bool mayClose() const;

    void showProgress() override;
    void hideProgress() override;
    void addProgressLine(const QString& line) override;
    void setCommandBar(int maximum, int position) override;
    void setPartBar(int maximum, int position) override;

    QGroupBox* linesBox = nullptr;
    QListWidget* linesList = nullptr;
    QProgressBar* commandBar = nullptr;
    QProgressBar* partBar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public:
    void reject() override;

private:
    void setCaption();

    PanelSession& m_session;
    LinkState& m_state;
    LinkData* m_data;
};

} // namespace kestrova
