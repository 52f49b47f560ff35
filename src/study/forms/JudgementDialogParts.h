#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class gelButtonPanel;

// The common make of the small judgement dialogs: the gradient background, a rounded
// panel, right-aligned entries that select their text on focus, and the OK/Cancel panel
// at the foot (Enter means OK, Esc Cancel).
class JudgementDialog : public QDialog {
    Q_OBJECT
public:
    JudgementDialog(const char* name, const QString& caption, int width, int height, QWidget* parent);
    ~JudgementDialog() override;

    gelButtonPanel& buttonPanel() const { return *m_panel; }
    virtual void okClick() = 0;
    void cancelClick() { reject(); }

protected:
    static constexpr int PanelHeight = 79;
    // A caption at the left and its entry at the right of a row.
    QLineEdit* addEntry(const char* name, const QString& caption, int top, int captionWidth = 250);
    void addPanelShape(int top, int height);
    void finishLayout();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // An entry has lost the focus.
    virtual void entryLeft(QLineEdit& /*entry*/) {}

private:
    gelButtonPanel* m_panel = nullptr;
};

// The number an entry holds, when its text is one.
bool EntryNumber(const QLineEdit& entry, double& number);
