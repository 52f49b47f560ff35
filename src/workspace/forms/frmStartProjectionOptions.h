#pragma once

#include <QDialog>

#include <array>
#include <memory>

class ButtonPicture;
class QLabel;
class clsGrapicCtrls;
class clsTRS;
class gelButtonPanel;

// "Beginning Projection Line Options": where the sales and EPS projection lines start
// (0 the last annual data, 1 the last quarterly data, 2 the end of the trend line).
// OK writes the choice into the study and derives the projected EPS again from the new
// start; Cancel changes nothing.
class frmStartProjectionOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmStartProjectionOptions(clsTRS& trs, QWidget* parent = nullptr);
    ~frmStartProjectionOptions() override;

    int chosen() const { return m_chosen; }
    ButtonPicture& picLabel(int index) const { return *m_pictures[static_cast<std::size_t>(index)]; }
    void choose(int index);
    void okClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void showButtons();

    clsTRS& m_trs;
    int m_chosen = 0;
    QWidget* m_shape = nullptr;
    std::array<ButtonPicture*, 3> m_pictures{};
    std::array<std::unique_ptr<clsGrapicCtrls>, 3> m_buttons;
    gelButtonPanel* m_panel = nullptr;
};
