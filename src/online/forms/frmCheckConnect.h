#pragma once

#include <QDialog>

class ConnectionCheck;
class clsCollector;

// "Please Wait...": runs the connection check on the bag of initForm while it is shown
// and closes itself when the check has ended; Cancel ends it at once.
class frmCheckConnect : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckConnect(QWidget* parent = nullptr);
    ~frmCheckConnect() override;

    // Before the window is shown; a check with other look-ups or intervals for tests.
    void initForm(clsCollector& newCollector);
    void initForm(ConnectionCheck* check);

    int exec() override;

private:
    void cancelClicked();

    ConnectionCheck* m_check = nullptr;
};
