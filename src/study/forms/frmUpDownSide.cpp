/*
 * Shows a forecast high, low and current price as a picture in a fixed window that has a Close
 * button and gives no result. The constructor leaves the picture box empty; a call to parmaeters
 * or showPrices fills it. The first takes the prices from a bag and passes them to the second,
 * which lays the picture out and then paints it.
 */
#include "frmUpDownSide.h"

#include "study/UpDownPicture.h"

#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/forms/PictureBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QKeyEvent>
#include <QPalette>

namespace {

// At 15 twips to the pixel, 7815 gives 521 and 6675 gives 445.
constexpr int WindowWidth = 521; // 7815 x 6675 twips
constexpr int WindowHeight = 445;
constexpr int PanelHeight = 79;
constexpr int Margin = 8;

float priceIn(const clsCollector& bag, const char* key)
{
    try {
        return rt::CSng(bag.item(QString::fromLatin1(key)));
    } catch (const rt::Error&) {
        // A price that cannot be fetched or converted counts as 0, so the picture is still drawn.
        return 0;
    }
}

} // namespace

frmUpDownSide::frmUpDownSide(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUpDownSide"));
    setWindowTitle(QStringLiteral("Price Ranges and Upside / Downside Ratio"));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    m_picture = new forms::PictureBox(this);
    m_picture->setObjectName(QStringLiteral("picUpDown"));
    // 505 by 358 pixels: the box ends at 366, exactly where the panel begins.
    m_picture->setGeometry(Margin, Margin, WindowWidth - 2 * Margin, WindowHeight - PanelHeight - Margin);
    m_panel = new gelButtonPanel(this);
    // Lets Enter and Esc reach keyPressEvent below, which closes the window.
    m_panel->leaveEnterAndEscToForm();
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setOkVisible(false);
    m_panel->setHelpVisible(false);
    m_panel->setCancelText(QStringLiteral("Close"));
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::reject);
    CenterForm(*this);
}

frmUpDownSide::~frmUpDownSide()
{
    // Must run in this body, while the child panel still exists.
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmUpDownSide::parmaeters(const clsCollector& parameters)
{
    showPrices(priceIn(parameters, "high"), priceIn(parameters, "low"), priceIn(parameters, "current"));
}

void frmUpDownSide::showPrices(float high, float low, float current)
{
    draw::ImageCanvas& canvas = m_picture->canvas();
    // The layout is worked out from the box's size in pixels, so the canvas has to use the same
    // unit.
    canvas.setScaleMode(draw::ScaleMode::Pixels);
    canvas.setBackColor(draw::FromQColor(palette().color(QPalette::Light)));
    // Wipes the previous picture with the back colour just set, so the method can be called again
    // with new prices.
    canvas.cls();
    canvas.setFontName(QStringLiteral("Arial"));
    canvas.setFontSize(8);
    // The zoning factor is read on each call, so a redraw follows a changed setting.
    const UpDownPicture picture =
        LayOutUpDown(m_picture->width(), m_picture->height(), ZoningFactorInUse(), high, low, current);
    DrawUpDown(canvas, picture);
    m_picture->update();
}

void frmUpDownSide::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
