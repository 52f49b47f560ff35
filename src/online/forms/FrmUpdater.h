#pragma once

#include "online/clsUpdate.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QPlainTextEdit;
class DrawnControl;

// The updater window: status line, notes, download progress, the globe and the
// workstation with the arrow between them, and the button that reads Cancel and then
// Done. It holds the run's update object and ends with it.
class FrmUpdater : public QWidget, public UpdaterView {
    Q_OBJECT
public:
    explicit FrmUpdater(QWidget* owner = nullptr);
    ~FrmUpdater() override;

    // The window drives the run and is destroyed when it unloads.
    void hold(std::unique_ptr<clsUpdate> update) { m_update = std::move(update); }

    void showWindow() override;
    void UpdateStatusProcess(const QString& message, bool showInNotes) override;
    void initProgress(std::int32_t maximum) override;
    void incrementProgress(std::int32_t position) override;
    void terminateProgress() override;
    void done() override;
    void unload() override;

    QString statusText() const;
    QString notesText() const;
    QString progressText() const;
    bool isDone() const { return m_done; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createIcons();
    void ArrowTimer_timer();
    void buttonClicked();
    void ItemNum(std::int32_t position);

    std::unique_ptr<clsUpdate> m_update;
    QLabel* m_lblStatus;
    QPlainTextEdit* m_rtbNotes;
    QLabel* m_lblProgress;
    DrawnControl* m_picButton;
    std::array<DrawnControl*, 2> m_icons{};
    QTimer m_arrowTimer;
    std::int32_t m_maximum = 0;
    std::int32_t m_position = 0;
    bool m_progressShown = false;
    bool m_done = false;
    int m_arrowWidth = 0;
};
