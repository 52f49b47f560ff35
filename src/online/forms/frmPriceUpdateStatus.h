#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;

// "Price Update Status": fetches one price a second after it appeared, shows how that
// went and closes itself a second later.
class frmPriceUpdateStatus : public QDialog {
    Q_OBJECT
public:
    static constexpr int TickInterval = 1000; // ms

    // prompt, when not empty, replaces the default status line.
    explicit frmPriceUpdateStatus(std::function<bool()> fetch, const QString& prompt = QString(),
                                  QWidget* parent = nullptr);

    bool Status() const { return m_status; }
    QString statusText() const;
    void setTickInterval(int milliseconds) { m_timer.setInterval(milliseconds); }

private:
    void Timer1_Timer();

    std::function<bool()> m_fetch;
    QLabel* m_lblStatus = nullptr;
    QTimer m_timer;
    bool m_fetched = false;
    bool m_status = false;
};
