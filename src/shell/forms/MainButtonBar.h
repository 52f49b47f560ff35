#pragma once

#include "shell/CompanyTypeAhead.h"

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class RegionPicture;
class clsGraphicRegionManager;
class clsMouseTracker;

// The picture that extends a bar to the window's right edge: one thin column of the
// bar's picture stretched over its whole width.
class BarStretcher : public QWidget {
    Q_OBJECT
public:
    BarStretcher(QImage picture, int sourceColumn, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    int m_sourceColumn;
};

// The busy logo at the right end of the bar: the still logo, or while busy a frame
// of the animation drawn over it.
class BusyLogo : public QWidget {
    Q_OBJECT
public:
    explicit BusyLogo(QWidget* parent);
    // The strip of all frames, built once on the window's first activation.
    void buildLogoStrip();
    bool stripBuilt() const { return !m_strip.isNull(); }
    // Draws frame f of the strip; a negative frame shows the still logo again.
    void showFrame(int frame);
    int shownFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_still;
    QPixmap m_strip;
    int m_frame = -1;
};

// The main window's graphic button bar (`buttonbar`): the full bar with its hot
// regions and its two type-ahead boxes, or the collapsed strip, and the busy logo.
// It reports clicks by the region's tag; the window decides what they do.
class MainButtonBar : public QWidget {
    Q_OBJECT
public:
    MainButtonBar(clsMouseTracker& tracker, QWidget* parent);
    ~MainButtonBar() override;

    // The full bar when shown, the collapsed strip otherwise.
    void showMainToolbar(bool shown);
    bool fullBarShown() const;
    // The busy logo's animation.
    void setLogoBusy(bool busy);
    bool logoBusy() const { return m_logoTimer.isActive(); }
    BusyLogo& logo() const { return *m_picLogo; }
    // The bar's height in twips.
    int bbHeight() const;

    QLineEdit& txtTicker() const { return *m_txtTicker; }
    QLineEdit& txtCompanyName() const { return *m_txtCompanyName; }
    void focusTicker();
    void focusCompanyName();
    bool retrievable() const { return m_retrievable; }
    // The type-ahead's tick: completes the company name from the locator.
    void typeAheadCompany();
    bool typeAheadPending() const { return m_searchTimer.isActive(); }
    // Lets the locator database go.
    void closeCompanyFinder() { m_typeAhead.close(); }
    // Drops both region maps (the window's unload).
    void dropRegionMaps();

    clsGraphicRegionManager* fullBarMap() const { return m_fullBarMap.get(); }
    clsGraphicRegionManager* collapsedStripMap() const { return m_stripMap.get(); }

Q_SIGNALS:
    // A click on the full bar, with the upper-cased tag of the region under the mouse.
    void fullBarClicked(const QString& tag);
    // A click on any region of the collapsed strip.
    void collapsedStripClicked();
    // Enter in either box while the ticker box holds a real entry.
    void retrieveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createFullBar(clsMouseTracker& tracker);
    void createCollapsedStrip(clsMouseTracker& tracker);
    void createEntryBoxes();
    QLabel* regionLabel(int region, QWidget& map);
    void tickerChanged(const QString& text);
    void companyNameChanged(const QString& text);
    void nextLogoFrame();
    void placeRightEnd();

    RegionPicture* m_picMainMenu;
    RegionPicture* m_picMainMenuCollapsed;
    BarStretcher* m_picMainMenuStretcher = nullptr;
    BarStretcher* m_picMainMenuCollapsedStretcher = nullptr;
    BusyLogo* m_picLogo;
    QLineEdit* m_txtTicker = nullptr;
    QLineEdit* m_txtCompanyName = nullptr;
    std::array<QLabel*, 14> m_lblRegion{};
    std::unique_ptr<clsGraphicRegionManager> m_fullBarMap;
    std::unique_ptr<clsGraphicRegionManager> m_stripMap;
    QTimer m_logoTimer;   // Timer2
    QTimer m_searchTimer; // the type-ahead delay
    CompanyTypeAhead m_typeAhead;
    bool m_retrievable = false;
    int m_logoFrame = 0;
};
