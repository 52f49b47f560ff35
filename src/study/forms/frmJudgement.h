#pragma once

#include "study/JudgementAudit.h"

#include <QDialog>
#include <QPixmap>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class RegionPicture;
class clsGraphicRegionManager;
class clsMouseTracker;
class QWidget;
class clsTRS;

// The judgement audit: which items are done, which sections carry caution flags, and
// the results once everything is judged. A checked row opens its flags' details; Reset
// asks the company window to clear the judgement.
class frmJudgement : public QDialog {
    Q_OBJECT
public:
    // reset: the company window's ResetJudgement (it asks first).
    frmJudgement(clsTRS& trs, std::function<void()> reset, QWidget* parent = nullptr);
    ~frmJudgement() override;

    void refreshAudit();
    void rowClick(int row);
    // The region under the mouse: "RESET", "CLOSE" or "HELP" (any case).
    void regionClick(const QString& tag);

    const JudgementAuditState& state() const { return m_state; }
    QLabel& itemLabel(int item) const { return *m_items.at(static_cast<std::size_t>(item)); }
    QLabel& rowLabel(int row) const { return *m_rows.at(static_cast<std::size_t>(row)); }
    QWidget& resultsBox() const { return *m_results; }
    QLabel& resultValue(int i) const { return *m_values.at(static_cast<std::size_t>(i)); }
    // The check picture beside row's caption, null when the row is not checked.
    QPixmap checkPicture(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createItems();
    void createRows();
    void createResults();
    void createRegions();

    clsTRS& m_trs;
    std::function<void()> m_reset;
    JudgementAuditState m_state;
    std::array<QLabel*, JudgementAuditState::Items> m_items{};
    std::array<QLabel*, JudgementAuditState::Rows> m_rows{};
    std::array<QLabel*, JudgementAuditState::Rows> m_checks{};
    QWidget* m_results = nullptr;
    std::array<QLabel*, 4> m_values{};
    QPixmap m_checkPicture;
    RegionPicture* m_background = nullptr;
    std::unique_ptr<clsMouseTracker> m_ownTracker;
    std::unique_ptr<clsGraphicRegionManager> m_map;
};
