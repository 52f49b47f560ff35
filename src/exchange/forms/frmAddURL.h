#pragma once

#include <QDialog>

class QLineEdit;
class clsStrPass;
class gelButtonPanel;

// "URL Maintenance": one link's name, ticker and address, checked before the caller
// saves them. The record gives the caption (strTitle), the help id (intResult), the
// entries (strResult name, strResult2 ticker, strResult3 URL) and the link's id
// (lngResult); blnResult is True after OK.
class frmAddURL : public QDialog {
    Q_OBJECT
public:
    explicit frmAddURL(clsStrPass& link, QWidget* parent = nullptr);
    ~frmAddURL() override;

    // OK: the checks; a failing one keeps the dialog open with its message.
    void validateAndAccept();

    QLineEdit& txtName() const { return *m_txtName; }
    QLineEdit& txtTicker() const { return *m_txtTicker; }
    QLineEdit& txtURL() const { return *m_txtURL; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int code) override;

private:
    void createControls();
    void fillFromRecord();
    void closeSteps();

    clsStrPass& m_link;
    QLineEdit* m_txtName = nullptr;
    QLineEdit* m_txtTicker = nullptr;
    QLineEdit* m_txtURL = nullptr;
    gelButtonPanel* m_panel = nullptr;
    bool m_closed = false;
};
