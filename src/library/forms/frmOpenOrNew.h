#pragma once

#include <QDialog>

#include <array>

class DrawnControl;
class clsCollector;
class gelButtonPanel;

// "Invalid Library": what to do when the library of the settings cannot be used. A
// click on one of its three buttons leaves its number in the bag's "result" (0 open,
// 1 new, 2 restore) and closes the window; Cancel, once confirmed, leaves 3. Closed
// any other way, it leaves nothing. The keyboard reaches the buttons with Tab (the
// first has the focus at open); Space or Enter chooses the focused one, and Enter with
// no button focused does nothing.
class frmOpenOrNew : public QDialog {
    Q_OBJECT
public:
    static constexpr int OpenChoice = 0;
    static constexpr int NewChoice = 1;
    static constexpr int RestoreChoice = 2;
    static constexpr int QuitChoice = 3;

    explicit frmOpenOrNew(QWidget* parent = nullptr);
    ~frmOpenOrNew() override;

    // The bag that receives "result"; not owned, and let go when the window closes.
    void setParameters(clsCollector* bag) { m_bag = bag; }

    void done(int code) override;

protected:
    // Esc and the panel's Cancel: "Are you sure you want to cancel?"
    void reject() override;
    // Closed from outside (the window has no close button): no choice, and no question.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void choose(int choice);

    clsCollector* m_bag = nullptr;
    std::array<DrawnControl*, 3> m_buttons{};
    gelButtonPanel* m_panel = nullptr;
};
