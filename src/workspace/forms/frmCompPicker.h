#pragma once

#include "platform/grid/QueryModel.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class clsDBGridCtrl;
class clsStrPass;
class gelButtonPanel;
namespace grid {
class QueryGridView;
}

// "Open Company Record": one library company, from the whole library or from a
// portfolio's holdings. In the pass record strResult is the caption (empty: the
// window's own) and blnResult asks for completed studies only; on OK blnResult is True
// and lngResult the chosen id, on Cancel blnResult is False.
class frmCompPicker : public QDialog {
    Q_OBJECT
public:
    static constexpr int VisibleRows = 12;

    frmCompPicker(clsStrPass& istr_pass, std::int32_t HelpTopic, QWidget* parent = nullptr);
    ~frmCompPicker() override;

    void okClick();
    void cancelClick();
    // Lists the companies of the portfolio list's current entry.
    void portfolioChosen();

    QComboBox& portfolioList() const { return *m_portfolios; }
    grid::QueryModel& rows() { return m_rows; }
    clsDBGridCtrl& gridControl() const { return *m_control; }
    grid::QueryGridView& gridView() const { return *m_view; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void fillPortfolios();
    void fitToRows();

    clsStrPass& m_pass;
    bool m_evaluatedOnly;
    grid::QueryModel m_rows;
    std::unique_ptr<clsDBGridCtrl> m_control;
    QComboBox* m_portfolios = nullptr;
    QLabel* m_evaluatedNote = nullptr;
    grid::QueryGridView* m_view = nullptr;
    gelButtonPanel* m_panel = nullptr;
};

// Shows the picker modally.
void ShowCompanyPickerWindow(clsStrPass& istr_pass, std::int32_t HelpTopic);
