/*
 * Builds the main window's picture bar and turns mouse and keyboard input on it into signals. Each
 * of the two bars is a RegionPicture linked to its own region map, whose current tag tells where a
 * click fell. Typing a company name starts a delay timer; its tick looks the name up and fills in
 * the ticker, and the ticker's change handler in turn decides whether retrieval is enabled. A
 * second timer drives the logo animation. The pictures hold plain pointers to maps owned here, so
 * the maps are unlinked before they are destroyed.
 */
#include "MainButtonBar.h"

#include "shell/ButtonBarRegions.h"
#include "shell/MainMenuArtwork.h"
#include "shell/MainWindowRules.h"

#include "frame/Settings.h"
#include "ui/clsGraphicRegionManager.h"
#include "ui/forms/RegionPicture.h"

#include "platform/forms/BusyCursor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int LogoIntervalMs = 100;
constexpr int TypeAheadDelayMs = 700;
constexpr int LogoRightMarginPx = 5;

int px(int twips)
{
    return twips / TwipsPerPixelX;
}

// Position and size are each cut to whole pixels. At 15 twips to the pixel, x 345 and width 825
// would give 23 and 55.
QRect pixelRect(const QRect& twips)
{
    return {px(twips.x()), twips.y() / TwipsPerPixelY, px(twips.width()), twips.height() / TwipsPerPixelY};
}

QLineEdit* entryBox(const QString& name, const QString& prompt, const QRect& twips, QWidget& parent)
{
    auto* box = new QLineEdit(prompt, &parent);
    box->setObjectName(name);
    box->setFrame(false);
    box->setGeometry(pixelRect(twips));
    // A box is enabled only while in use: focusTicker or focusCompanyName enables it, and losing
    // the focus disables it again.
    box->setEnabled(false);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255,255,240); color: black; border: none; }"
                                      "QLineEdit:disabled { color: rgb(90,90,90); }"));
    return box;
}

} // namespace

BarStretcher::BarStretcher(QImage picture, int sourceColumn, QWidget* parent)
    : QWidget(parent), m_picture(std::move(picture)), m_sourceColumn(sourceColumn)
{
}

void BarStretcher::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The source is one pixel wide and as high as the picture, so each line of the bar continues
    // to the right in its own colour.
    painter.drawImage(rect(), m_picture, QRect(m_sourceColumn, 0, 1, m_picture.height()));
}

BusyLogo::BusyLogo(QWidget* parent) : QWidget(parent), m_still(StillLogoPicture())
{
    setObjectName(QStringLiteral("picLogo"));
    setFixedSize(m_still.size());
}

// Paints the frames side by side, frame 2 starting at twice the frame width. stripBuilt stays
// false until the finished strip is assigned.
void BusyLogo::buildLogoStrip()
{
    QPixmap strip(LogoFrameWidthPx * LogoFrameCount, LogoFrameHeightPx);
    QPainter painter(&strip);
    for (int frame = 0; frame < LogoFrameCount; ++frame)
        painter.drawImage(QPoint(LogoFrameWidthPx * frame, 0), LogoFramePicture(frame),
                          QRect(0, 0, LogoFrameWidthPx, LogoFrameHeightPx));
    // Painting has to end before the pixmap is shared with m_strip.
    painter.end();
    m_strip = strip;
}

void BusyLogo::showFrame(int frame)
{
    m_frame = frame;
    update();
}

void BusyLogo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(), m_still);
    // The still logo is painted first every time, so a negative frame or a strip not yet built
    // simply shows it alone.
    if (m_frame >= 0 && !m_strip.isNull())
        painter.drawPixmap(QPoint(3, 2), m_strip, LogoFrameSource(m_frame));
}

MainButtonBar::MainButtonBar(clsMouseTracker& tracker, QWidget* parent)
    : QWidget(parent), m_picMainMenu(new RegionPicture(this)), m_picMainMenuCollapsed(new RegionPicture(this)),
      m_picLogo(new BusyLogo(this))
{
    setObjectName(QStringLiteral("buttonbar"));
    // Without this the Window colour set below would not be painted.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(38, 76, 120));
    setPalette(colours);
    createFullBar(tracker);
    createCollapsedStrip(tracker);
    // The boxes come after the region labels, which share their parent, so they are stacked above
    // them. Neither bar is hidden here; showMainToolbar picks one and sets the height.
    createEntryBoxes();
    m_logoTimer.setInterval(LogoIntervalMs);
    connect(&m_logoTimer, &QTimer::timeout, this, &MainButtonBar::nextLogoFrame);
    m_searchTimer.stop();
    m_searchTimer.setInterval(TypeAheadDelayMs);
    connect(&m_searchTimer, &QTimer::timeout, this, &MainButtonBar::typeAheadCompany);
}

MainButtonBar::~MainButtonBar()
{
    // Members are destroyed before the child widgets, so without this call the pictures would
    // outlive the maps they point to.
    dropRegionMaps();
}

// The region number indexes both the region table and m_lblRegion, so it must be valid for both.
// The label belongs to the map widget, and its geometry is relative to that widget.
QLabel* MainButtonBar::regionLabel(int region, QWidget& map)
{
    const ButtonBarRegion& spec = ButtonBarRegions()[static_cast<std::size_t>(region)];
    auto* label = new QLabel(&map);
    label->setObjectName(QStringLiteral("lblRegion%1").arg(region));
    label->setGeometry(pixelRect(spec.twips));
    label->setProperty("Tag", QString::fromUtf8(spec.tag));
    label->setToolTip(ButtonBarToolTip(region));
    m_lblRegion[static_cast<std::size_t>(region)] = label;
    return label;
}

void MainButtonBar::createFullBar(clsMouseTracker& tracker)
{
    m_picMainMenu->setObjectName(QStringLiteral("picMainMenu"));
    m_picMainMenu->setGeometry(0, 0, FullBarWidthPx, FullBarHeightPx);
    m_picMainMenu->setPicture(MainMenuPicture(clsGraphicRegionManager::NormalPicture));
    m_fullBarMap = std::make_unique<clsGraphicRegionManager>(tracker);
    m_fullBarMap->registerCanvas(m_picMainMenu);
    m_fullBarMap->loadPictureFromIPicture(MainMenuPicture(clsGraphicRegionManager::NormalPicture),
                                          clsGraphicRegionManager::NormalPicture);
    for (int state = clsGraphicRegionManager::OverPicture; state <= clsGraphicRegionManager::DisabledPicture; ++state)
        m_fullBarMap->loadPictureWhenNeeded([state] { return MainMenuPicture(state); }, state);
    for (int region = 0; region < FullBarRegionCount; ++region)
        m_fullBarMap->registerManagedReqionByLabel(WidgetRegionLabel(*regionLabel(region, *m_picMainMenu),
                                                                     *m_picMainMenu));
    m_fullBarMap->refresh();
    // The picture gets a plain pointer; m_fullBarMap stays the owner.
    m_picMainMenu->setMap(m_fullBarMap.get());
    connect(m_picMainMenu, &RegionPicture::clicked, this,
            [this] { Q_EMIT fullBarClicked(m_fullBarMap->tag().toUpper()); });
    const QImage normal = MainMenuPicture(clsGraphicRegionManager::NormalPicture);
    // Takes the third column from the right edge, for example column 797 of a picture 800 pixels
    // wide.
    m_picMainMenuStretcher = new BarStretcher(normal, normal.width() - 3, this);
    m_picMainMenuStretcher->setObjectName(QStringLiteral("picMainMenuStretcher"));
}

void MainButtonBar::createCollapsedStrip(clsMouseTracker& tracker)
{
    m_picMainMenuCollapsed->setObjectName(QStringLiteral("picMainMenuCollapsed"));
    m_picMainMenuCollapsed->setGeometry(0, 0, CollapsedStripWidthPx, CollapsedStripHeightPx);
    m_picMainMenuCollapsed->setPicture(MainMenuCollapsedPicture(clsGraphicRegionManager::NormalPicture));
    m_stripMap = std::make_unique<clsGraphicRegionManager>(tracker);
    m_stripMap->registerCanvas(m_picMainMenuCollapsed);
    m_stripMap->loadPictureFromIPicture(MainMenuCollapsedPicture(clsGraphicRegionManager::NormalPicture),
                                        clsGraphicRegionManager::NormalPicture);
    m_stripMap->loadPictureFromIPicture(MainMenuCollapsedPicture(clsGraphicRegionManager::OverPicture),
                                        clsGraphicRegionManager::OverPicture);
    m_stripMap->registerManagedReqionByLabel(
        WidgetRegionLabel(*regionLabel(CollapsedStripRegion, *m_picMainMenuCollapsed), *m_picMainMenuCollapsed));
    m_stripMap->refresh();
    m_picMainMenuCollapsed->setMap(m_stripMap.get());
    connect(m_picMainMenuCollapsed, &RegionPicture::clicked, this, [this] {
        // An empty tag means that the click hit no region. The full bar differs: it passes an
        // empty tag on to its listeners.
        if (!m_stripMap->tag().isEmpty())
            Q_EMIT collapsedStripClicked();
    });
    const QImage normal = MainMenuCollapsedPicture(clsGraphicRegionManager::NormalPicture);
    m_picMainMenuCollapsedStretcher = new BarStretcher(normal, normal.width() - 1, this);
    m_picMainMenuCollapsedStretcher->setObjectName(QStringLiteral("picMainMenuCollapsedStretcher"));
}

void MainButtonBar::createEntryBoxes()
{
    m_txtTicker = entryBox(QStringLiteral("txtTicker"), TickerPrompt, QRect(345, 255, 825, 240), *m_picMainMenu);
    m_txtCompanyName = entryBox(QStringLiteral("txtCompanyName"), CompanyNamePrompt, QRect(1710, 255, 2250, 240),
                                *m_picMainMenu);
    m_txtTicker->installEventFilter(this);
    m_txtCompanyName->installEventFilter(this);
    // Connected only after the boxes hold their prompts, so the prompts neither start a search nor
    // count as a ticker.
    connect(m_txtTicker, &QLineEdit::textChanged, this, &MainButtonBar::tickerChanged);
    connect(m_txtCompanyName, &QLineEdit::textChanged, this, &MainButtonBar::companyNameChanged);
}

// Unlinks the pictures before freeing the maps. The destructor calls this again after an unload,
// when both maps are already gone, and tickerChanged checks for that state.
void MainButtonBar::dropRegionMaps()
{
    m_picMainMenu->setMap(nullptr);
    m_picMainMenuCollapsed->setMap(nullptr);
    m_fullBarMap.reset();
    m_stripMap.reset();
}

void MainButtonBar::showMainToolbar(bool shown)
{
    m_picMainMenu->setVisible(shown);
    m_picMainMenuStretcher->setVisible(shown);
    m_picLogo->setVisible(shown);
    m_picMainMenuCollapsed->setVisible(!shown);
    m_picMainMenuCollapsedStretcher->setVisible(!shown);
    setFixedHeight(shown ? FullBarHeightPx : CollapsedStripHeightPx);
    // Called directly because setFixedHeight brings no resize event when the height stays the
    // same.
    placeRightEnd();
}

bool MainButtonBar::fullBarShown() const
{
    // isHidden reflects what showMainToolbar set, even while the window itself is not yet on
    // screen; isVisible would then be false for both bars.
    return !m_picMainMenu->isHidden();
}

int MainButtonBar::bbHeight() const
{
    return height() * TwipsPerPixelY;
}

void MainButtonBar::focusTicker()
{
    // A disabled widget cannot take the focus, so enabling comes first.
    m_txtTicker->setEnabled(true);
    m_txtTicker->setFocus(Qt::MouseFocusReason);
}

void MainButtonBar::focusCompanyName()
{
    m_txtCompanyName->setEnabled(true);
    m_txtCompanyName->setFocus(Qt::MouseFocusReason);
}

bool MainButtonBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || (box != m_txtTicker && box != m_txtCompanyName))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Deferred until the box has finished with the focus change and the click behind it, which
        // would otherwise clear the selection. With the box as context, the call is dropped if the
        // box is destroyed first.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut:
        box->setEnabled(false);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed only when there is something to retrieve; otherwise the box handles it
        // as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_retrievable) {
            Q_EMIT retrieveRequested();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MainButtonBar::tickerChanged(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed != text) {
        // setText calls this handler again with the trimmed text, and that inner call does the
        // rest. For " ABC" the outer call returns and the inner one, with "ABC", updates the
        // state.
        m_txtTicker->setText(trimmed);
        return;
    }
    m_retrievable = RetrievableTicker(trimmed);
    if (m_fullBarMap)
        m_fullBarMap->setRegionEnable(RetrieveRegion, m_retrievable);
}

void MainButtonBar::companyNameChanged(const QString& text)
{
    // Each change restarts the delay, so the lookup waits for a pause in typing. Emptying the box
    // cancels a pending lookup and leaves the ticker alone.
    m_searchTimer.stop();
    if (text.isEmpty())
        return;
    // The ticker belonged to the earlier name. Clearing it also lets tickerChanged work out again
    // whether retrieval is possible.
    m_txtTicker->setText(QString());
    m_searchTimer.start();
}

void MainButtonBar::typeAheadCompany()
{
    forms::SetBusyCursor(true);
    // Read before the box is overwritten, since its length marks where the completion begins.
    const QString typed = m_txtCompanyName->text();
    const CompanyTypeAhead::Answer answer = m_typeAhead.complete(typed);
    if (const auto& row = answer.row) {
        // This runs companyNameChanged, which clears the ticker and restarts the timer. The ticker
        // must therefore be set after the name, and the timer stopped at the end.
        m_txtCompanyName->setText(row->company);
        // Selects only the added tail, so the next key typed replaces it. "Ab" completed to
        // "Abcdef" selects 4 characters from position 2.
        m_txtCompanyName->setSelection(static_cast<int>(typed.size()),
                                       static_cast<int>(row->company.size() - typed.size()));
        m_txtTicker->setText(row->ticker);
        // A "no company" note left from an earlier name no longer holds.
        QToolTip::hideText();
    } else if (answer.searched) {
        // Reached only when a search was made and found no row; without a search the tip stays as
        // it was.
        QToolTip::showText(m_txtCompanyName->mapToGlobal(QPoint(0, m_txtCompanyName->height())),
                           NoCompanyMatches(typed), m_txtCompanyName);
    }
    // The timer repeats, and setting the name above may have started it anew; without this stop
    // the lookup would run again after every delay.
    m_searchTimer.stop();
    forms::SetBusyCursor(false);
}

void MainButtonBar::setLogoBusy(bool busy)
{
    if (busy) {
        // The strip is built here only if nothing has built it yet.
        if (!m_picLogo->stripBuilt())
            m_picLogo->buildLogoStrip();
        m_logoTimer.start();
        return;
    }
    m_logoTimer.stop();
    // The timer is stopped first, so no later tick replaces the still logo. m_logoFrame is kept,
    // and the next busy spell goes on from there.
    m_picLogo->showFrame(-1);
}

void MainButtonBar::nextLogoFrame()
{
    // m_logoFrame is the frame to show next, so it moves on only after it has been shown.
    m_picLogo->showFrame(m_logoFrame);
    m_logoFrame = NextLogoFrame(m_logoFrame);
}

void MainButtonBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeRightEnd();
}

void MainButtonBar::placeRightEnd()
{
    m_picLogo->move(width() - m_picLogo->width() - LogoRightMarginPx, 0);
    // The full bar's stretcher overlaps the bar by one pixel.
    const int fullEnd = m_picMainMenu->width() - 1;
    // With a bar 800 pixels wide in a window of 1000, the stretcher starts at 799 and is 201 wide.
    // A window narrower than the bar gives width 0 instead of a negative one.
    m_picMainMenuStretcher->setGeometry(fullEnd, 0, std::max(0, width() - fullEnd), m_picMainMenu->height());
    const int stripEnd = m_picMainMenuCollapsed->width();
    m_picMainMenuCollapsedStretcher->setGeometry(stripEnd, 0, std::max(0, width() - stripEnd),
                                                 m_picMainMenuCollapsed->height());
    // The stretchers were created after the logo and would otherwise cover it.
    m_picLogo->raise();
}
