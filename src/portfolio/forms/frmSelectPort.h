#pragma once

#include "frame/PortfolioService.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class clsCollector;
class gelButtonPanel;

// The portfolio chooser: the collector's "Caption" above the list of portfolios that
// the manager made for its "Options". The create-new entry creates a portfolio first
// and closes only once one was created. Writes "result", "PortName" and "PortId"; a
// window closed without its buttons answers "result" False.
class frmSelectPort : public QDialog {
    Q_OBJECT
public:
    static constexpr std::int32_t CreateNewEntry = -2;
    // Creates a portfolio; True with its name and id.
    using CreateNew = std::function<bool(QString& name, std::int32_t& id)>;

    frmSelectPort(clsCollector& pass, const std::vector<PortfolioService::PortfolioEntry>& entries,
                  CreateNew createNew, QWidget* parent = nullptr);
    ~frmSelectPort() override;

    void okClick();
    void cancelClick();
    void done(int code) override;

    QLabel& lblCaption() const { return *m_lblCaption; }
    QListWidget& lstPortfolios() const { return *m_list; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void fillList(const std::vector<PortfolioService::PortfolioEntry>& entries);
    void readOptions();
    void createPortfolio();

    clsCollector& m_pass;
    CreateNew m_createNew;
    QLabel* m_lblCaption = nullptr;
    QListWidget* m_list = nullptr;
    gelButtonPanel* m_panel = nullptr;
};
