#pragma once

#include "ui/cButtonRoundRect.h"

#include <QDialog>

#include <array>
#include <memory>

class ButtonPicture;
class clsCollector;
class clsGrapicCtrls;
class gelButtonPanel;

// "New company": where the data of a new stock study come from. A source button puts
// True under "result" and its index under "selection"; Cancel puts False.
class frmNewCompany : public QDialog {
    Q_OBJECT
public:
    // Source button indexes.
    enum Source { ManualEntry = 0, Subscription = 1, LocalFile = 2, LibraryCompany = 3 };

    explicit frmNewCompany(QWidget* parent = nullptr);
    ~frmNewCompany() override;

    // Set before the window is shown: "Caption", "HelpTopic", "useQNT".
    void setParms(clsCollector& parms);
    ButtonPicture& sourceButton(int index) const { return *m_buttons.at(static_cast<std::size_t>(index)); }
    ButtonPicture& tickBox() const { return *m_picCK; }
    void sourceClicked(int index);
    void cancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void tickBoxClicked();

    clsCollector* m_parms = nullptr;
    std::array<ButtonPicture*, 4> m_buttons{};
    std::array<cButtonRoundRect, 4> m_painters;
    ButtonPicture* m_picCK = nullptr;
    std::unique_ptr<clsGrapicCtrls> m_tick;
    gelButtonPanel* m_panel = nullptr;
};

// Shows the dialog modally with the bag (the registry's NewCompany).
void ShowNewCompanyWindow(clsCollector& parms);
