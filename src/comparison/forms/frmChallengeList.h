#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

class clsCollector;
class gelButtonPanel;
namespace grid {
class FlexGrid;
class FlexGridView;
} // namespace grid

// "Challenge: " and the holding's name: the companies the holding may be challenged
// with, by total return, the holding's own company highlighted. OK puts the chosen
// company under "ChallengeId". The first activation in a challenge offers the alert.
class frmChallengeList : public QDialog {
    Q_OBJECT
public:
    explicit frmChallengeList(QWidget* parent = nullptr);
    ~frmChallengeList() override;

    // Fills the list for the collector's "companyID" and puts "result" False.
    void setParms(std::shared_ptr<clsCollector> parms);

    grid::FlexGrid& grid() const { return *m_grid; }
    grid::FlexGridView& gridView() const { return *m_view; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

    // The alert, when the settings want it and the challenge has not offered it yet.
    void offerAlert();
    void okClick();
    void cancelClick();
    void done(int code) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void fillGrid();
    std::int32_t ownCompanyID() const;

    std::shared_ptr<clsCollector> m_parms;
    grid::FlexGrid* m_grid = nullptr;
    grid::FlexGridView* m_view = nullptr;
    gelButtonPanel* m_panel = nullptr;
    bool m_placed = false;
};
