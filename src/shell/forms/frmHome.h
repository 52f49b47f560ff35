#pragma once

#include "BusSubscription.h"

#include "ui/clsGraphicRegionManager.h"
#include "ui/clsMouseOverLabel.h"
#include "ui/cButtonClipped.h"

#include "platform/runtime/Variant.h"

#include <QWidget>

#include <array>
#include <memory>

class ButtonPicture;
class QMenu;
class RegionPicture;
class clsMouseTracker;

// "Veldrin 5 Home Page": what needs attention in the library (stale prices, stale
// data, missing judgement), lit from the task manager's questions, and three choices
// to start from. A document window of the main window, not counted among the open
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

    // Lights each attention item whose question answers that it needs attention.
    void refreshAttention();
    // What a click on the attention region of that tag does (the button as pressed).
    void attentionClick(const QString& tag, Qt::MouseButton button);
    // What a click on choice 5, 6 or 7 does.
    void choiceClick(int index);
    const clsGraphicRegionManager& attentionMap() const { return m_attention; }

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
    void subscribe();
    void paintBackground();
    void keepNormal(QWidget& frame);

    std::unique_ptr<clsMouseTracker> m_ownTracker;
    clsMouseTracker& m_tracker;
    RegionPicture* m_picAttention = nullptr;
    QWidget* m_shape1 = nullptr;
    QWidget* m_shape3 = nullptr;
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
};
