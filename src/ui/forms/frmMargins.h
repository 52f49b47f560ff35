#pragma once

#include "frame/MarginsAndColours.h"

#include <QDialog>

#include <array>

class QLineEdit;
class gelButtonPanel;

// "Adjust Printer Margins": the four printer margins in inches. OK writes them to the
// settings; Cancel writes nothing.
class frmMargins : public QDialog {
    Q_OBJECT
public:
    explicit frmMargins(QWidget* parent = nullptr);
    ~frmMargins() override;

    QLineEdit& marginText(int index) const { return *m_texts[static_cast<std::size_t>(index)]; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void textEdited(int index);
    void okClicked();

    // Marks where the rounded panel behind the margins is drawn.
    QWidget* m_shape = nullptr;
    std::array<QLineEdit*, MarginCount> m_texts{};
    gelButtonPanel* m_panel = nullptr;
};
