#pragma once

#include "frame/clsStrPass.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class gelButtonPanel;

// "Save Company As ...": a new ticker and name for the open company. It only collects
// them; the company window, through saveCopy, makes the copy.
//
// The caller fills istr_pass and saveCopy, shows the dialog modally and reads the same
// record back:
//   in:  strResult the ticker, strResult2 the name, as the study holds them;
//   out: blnResult True when the copy was saved; False on Cancel, after which the caller
//        puts the study's former ticker and name back.
// OK refuses a name with both kinds of quote; otherwise it hands the two texts to
// saveCopy and closes only when that answers True (a refused save has shown its own
// message, and the dialog stays open for another try).
class frmSaveAs : public QDialog {
    Q_OBJECT
public:
    static constexpr int TickerLength = 6;
    static constexpr int NameLength = 28;

    using SaveCopy = std::function<bool(const QString& ticker, const QString& name)>;

    explicit frmSaveAs(QWidget* parent = nullptr);
    ~frmSaveAs() override;

    // Dropped when the dialog closes; the caller keeps its own reference.
    std::shared_ptr<clsStrPass> istr_pass;
    SaveCopy saveCopy;

    QLineEdit& txtTicker() const { return *m_txtTicker; }
    QLineEdit& txtName() const { return *m_txtName; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

    // The panel's OK and Cancel.
    void okClick();
    void cancelClick();

    void done(int code) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    // A box keeps at most its column's characters: a longer text is cut to them.
    static void keepAtMost(QLineEdit& box, int length);
    bool trySaveCopy();

    QLineEdit* m_txtTicker = nullptr;
    QLineEdit* m_txtName = nullptr;
    gelButtonPanel* m_panel = nullptr;
    bool m_activated = false;
};
