#pragma once

#include "library/CompanyLocator.h"

#include <QDialog>

class gelButtonPanel;

// "Find Company Database": shown when the finder database is missing or invalid. Its
// one button asks to locate a finder file; Cancel, or closing it, gives up.
class frmOpenCompanyDB : public QDialog {
    Q_OBJECT
public:
    explicit frmOpenCompanyDB(QWidget* parent = nullptr);
    ~frmOpenCompanyDB() override;

    OpenCompanyDBChoice result() const { return m_choice; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:

private:
    OpenCompanyDBChoice m_choice = OpenCompanyDBChoice::Cancel;
    gelButtonPanel* m_panel = nullptr;
};
