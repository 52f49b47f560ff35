/*
 * Declares a dialog that shows flag texts, with a help topic number kept for the More Information
 * button.
 */
#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

class QLabel;
class QTextEdit;
class RedFlagCollection;
class gelButtonPanel;

// The long texts of the caution flags of one audit section.
class frmRedLightDetails : public QDialog {
    Q_OBJECT
public:
    frmRedLightDetails(const QString& caption, std::shared_ptr<RedFlagCollection> flags, std::int32_t helpId,
                       QWidget* parent = nullptr);
    ~frmRedLightDetails() override;

    QLabel& title() const { return *m_title; }
    QTextEdit& details() const { return *m_details; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }
    void moreInformation();

private:
    std::int32_t m_helpId;
    // The dialog is the Qt parent of these three widgets and deletes them; the accessors hand out
    // references that die with it.
    QLabel* m_title = nullptr;
    QTextEdit* m_details = nullptr;
    gelButtonPanel* m_panel = nullptr;
};
