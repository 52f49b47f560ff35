#pragma once

#include "BusSubscription.h"

#include "ui/clsGraphicRegionManager.h"
#include "ui/clsMouseOverLabel.h"
#include "ui/cButtonClipped.h"

#include "platform/grid/FlexGrid.h"
#include "platform/runtime/Variant.h"

#include <QWidget>

#include <array>
#include <memory>

class ButtonPicture;
class QLabel;
class QMenu;
class RegionPicture;
class clsMouseTracker;
namespace grid {
class FlexGridView;
}

// "Veldrin 5 Home Page": what needs attention in the library (stale prices, stale
// data, missing judgement), lit from the task manager's questions, three choices to
// start from, and the report card of the portfolios. A document window of the main window, not counted among the open
// windows; the main window creates it once and keeps it.
class frmHome : public QWidget {
    Q_OBJECT
public:
    static constexpr int FirstChoice = 5;
    static constexpr int ChoiceCount = 3;

    explicit frmHome(QWidget* parent = nullptr);
    ~frmHome() override;

    void StockLibraryEvent_notification(const QString& tag, const rt::Variant& parameter);
    void DatabaseEvent_notification(const QString& tag, const rt::Variant& parameter);
    void PortfolioEvent_notification(const QString& tag, const rt::Variant& parameter);
    void MouseWheelEvent_notification(const QString& tag, const rt::Variant& parameter);
    // The report card's first row in view moves up by the amount (down when negative).
    void WheelRotate(int amount);

    // Lights each attention item whose question answers that it needs attention.
    void refreshAttention();
    // What a click on the attention region of that tag does (the button as pressed).
    void attentionClick(const QString& tag, Qt::MouseButton button);
    // What a click on choice 5, 6 or 7 does.
    void choiceClick(int index);
    const clsGraphicRegionManager& attentionMap() const { return m_attention; }

    // The portfolio report card: one row per portfolio with holdings.
    void loadReportCard();
    grid::FlexGrid& reportCard() { return m_reportCard; }
    grid::FlexGridView& reportCardView() const { return *m_gridReportCard; }
    // Shown while some portfolio needs management.
    bool redNoteShown() const;
    // A click on the card: a heading sorts, a row is selected whole.
    void reportCardClicked(int row, int column, bool shiftDown);
    // Opens the overview of the selected row's portfolio.
    void reportCardDoubleClicked();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createHeadings();
    void createAttention();
    void createChoices();
    void createHelpButton();
    void createPriceMenu();
    void createReportCard();
    void subscribe();
    void paintBackground();
    void keepNormal(QWidget& frame);

    std::unique_ptr<clsMouseTracker> m_ownTracker;
    clsMouseTracker& m_tracker;
    RegionPicture* m_picAttention = nullptr;
    QWidget* m_shape1 = nullptr;
    QWidget* m_shape3 = nullptr;
    QWidget* m_shape4 = nullptr;
    grid::FlexGrid m_reportCard;
    grid::FlexGridView* m_gridReportCard = nullptr;
    QLabel* m_lblRed = nullptr;
    bool m_shiftDown = false;
    std::array<ButtonPicture*, ChoiceCount> m_choicePictures{};
    std::array<std::unique_ptr<clsMouseOverLabel>, ChoiceCount> m_choices;
    ButtonPicture* m_picHelp = nullptr;
    cButtonClipped m_helpButton;
    clsGraphicRegionManager m_attention;
    QMenu* m_priceMenu = nullptr;
    Qt::MouseButton m_lastButton = Qt::NoButton;
    bool m_placed = false;
    QSize m_backgroundSize; // of the background painted last

    BusSubscription m_portfolioEvent;
    BusSubscription m_databaseEvent;
    BusSubscription m_stockLibraryEvent;
    BusSubscription m_mouseWheelEvent;
};
