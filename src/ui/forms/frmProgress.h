#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

class QFrame;
class QLabel;
class gelButtonPanel;

// The progress of a long operation: a detail line, a bar and a line counting the
// items done with their percentage, and a Cancel button (shown by AllowCancel) that
// the operation polls through Increment. The operation lets pending messages run
// between its steps so that the window repaints and Cancel can be pressed.
class frmProgress : public QWidget {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* parent = nullptr);

    // The number of items and the words that name them ("Files to Update"); set
    // before the first position.
    void setMaximum(std::int32_t maximum) { m_maximum = maximum; }
    void setItemWord(const QString& itemWord) { m_itemWord = itemWord; }

    void Progress(const QString& text);
    void details(const QString& text);
    // Moves the bar to n of the maximum and writes "n of max words (pct%)"; with no
    // maximum the line stays as it is.
    void ItemNum(std::int32_t position);
    // Moves on by one; once Cancel has been pressed, also sets *cancel to true.
    void Increment(bool* cancel = nullptr);
    // Makes the window taller and shows the Cancel button.
    void AllowCancel();

    std::int32_t Counter() const { return m_counter; }
    bool UserCanceled() const { return m_userCanceled; }

    QString progressText() const;
    QString detailsText() const;
    int doneWidth() const;
    // The inside of the bar's frame, which a full bar fills.
    int barWidth() const;
    gelButtonPanel& buttonPanel() { return *m_panel; }

private:
    void cancelClicked();

    std::int32_t m_maximum = 0;
    QString m_itemWord;
    std::int32_t m_counter = 0;
    bool m_userCanceled = false;

    QLabel* m_details;
    QFrame* m_frame;
    QWidget* m_done;
    QLabel* m_progress;
    gelButtonPanel* m_panel;
};

// A progress window with its caption, maximum and item words at position 0, not yet
// shown; the caller shows it, updates it and lets it go at the end.
std::unique_ptr<frmProgress> NewProgressWindow(const QString& caption, std::int32_t maximum,
                                               const QString& itemWord);
