#pragma once

#include "platform/grid/FlexGrid.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class gelButtonPanel;
namespace grid {
class FlexGridView;
}

// "Import Ambrel Data File": the tickers whose study files are to be fetched from the
// data subscription, typed with a look-up in the finder database a second after the
// last key, chosen in the company locator or read from a ticker list file. The list
// always ends with one empty row that takes the next entry. OK hands the distinct
// tickers to the registry's ImportAmbrel.
class frmImportTickerList : public QWidget {
    Q_OBJECT
public:
    enum Column { IdColumn = 0, CompanyColumn = 1, TickerColumn = 2 };
    enum Button { ImportList = 0, CompanyFinder = 1 };

    explicit frmImportTickerList(QWidget* parent = nullptr);
    ~frmImportTickerList() override;

    // Starts a new, empty list.
    void Reset();

    // The look-up the timer runs a second after the last change of the ticker box.
    void lookUpTypedTicker();
    // The list file import: asks for the file and adds the tickers the finder knows.
    void importTickerList();
    void importTickerFile(const QString& path);
    void useCompanyFinder();
    void quickView();
    // Down (1) and Up (-1) in the ticker box.
    void moveRows(int step);
    void OkClicked();
    void CancelClicked();

    grid::FlexGrid& list() { return m_grid; }
    QLineEdit& tickerBox() const { return *m_ticker; }
    QLineEdit& companyBox() const { return *m_company; }
    QLabel& hint() const { return *m_hint; }
    QPushButton& quickViewButton() const { return *m_view; }
    QPushButton& button(Button which) const { return *m_buttons[which]; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }
    QTimer& lookUpTimer() { return m_timer; }
    void setFrame(QMdiSubWindow* frame) { m_frame = frame; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createList();
    void tickerChanged();
    void tickerCleared();
    void writeFound(const QString& name, const QString& ticker);
    void showBoxes(const QString& name, const QString& ticker);
    void selectRow(int row);
    void rowChosen();
    int lastRow() const { return m_grid.Rows() - 1; }
    int dataRows() const { return m_grid.Rows() - 2; }
    void closeWindow();

    grid::FlexGrid m_grid;
    grid::FlexGridView* m_listView = nullptr;
    QLineEdit* m_ticker = nullptr;
    QLineEdit* m_company = nullptr;
    QPushButton* m_view = nullptr;
    QLabel* m_hint = nullptr;
    std::array<QPushButton*, 2> m_buttons{};
    gelButtonPanel* m_panel = nullptr;
    QTimer m_timer;
    QPointer<QMdiSubWindow> m_frame;
    bool m_writingBoxes = false;
    bool m_closed = false;
};

// The one window of the program, reset and shown without waiting.
void ShowImportTickerList();
