#pragma once

#include "frame/MarginsAndColours.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class gelButtonPanel;

// "System Colors": the colours of the sales, earnings and pre-tax profit lines of the
// log chart. A click on a sample line asks for its colour; OK saves the three.
class frmColors : public QDialog {
    Q_OBJECT
public:
    static constexpr int LineCount = 3;

    explicit frmColors(QWidget* parent = nullptr);
    ~frmColors() override;

    GraphColours shownColours() const;
    // A click on the area over a line: the colour dialog at the line's colour.
    void GetAndSetColor(int index);
    void resetClicked();
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:

private:
    void createControls();
    void Drawlines();
    void okClicked();

    QWidget* m_drawing = nullptr;
    std::array<QLabel*, LineCount> m_labels{};
    std::array<std::int32_t, LineCount> m_colours{};
    gelButtonPanel* m_panel = nullptr;
};
