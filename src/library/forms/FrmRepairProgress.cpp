/*
 * Shows a small fixed-size window with a bar that advances as repair steps are reported. The
 * constructor builds and shows the window itself, then grow moves the bar, and done or failed
 * brings up the button that closes it. Each of these runs pending events, so the window repaints
 * although the repair has not returned to the event loop.
 */
#include "FrmRepairProgress.h"

#include "ui/forms/FormStyle.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int TwipsPerPixel = 15;
// Lengths given in twips are divided down to pixels: 720 / 15 puts the bar 48 pixels from the
// left, and the window is 96 pixels wider than the bar.
constexpr int BarLeft = 720 / TwipsPerPixel;
constexpr int BarTop = 56;
constexpr int BarHeight = 22;
constexpr int BarWidth = RepairProgress::FullTwips / TwipsPerPixel;
constexpr int WindowWidth = BarWidth + 2 * BarLeft;
constexpr int WindowHeight = 150;

void centreOnScreen(QWidget& window)
{
    // Without a primary screen the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace

// These hints give a title bar without a close button.
FrmRepairProgress::FrmRepairProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmRepairProgress"));
    setWindowTitle(QStringLiteral("Repair Progress"));
    // Closing deletes the object, so it must be created with new, and pointers to it are dead once
    // Done is pressed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(WindowWidth, WindowHeight);
    // The program's background, on which its labels are styled to be read.
    PaintFormBackground(*this);
    auto* label = new QLabel(QStringLiteral("Repairing Database, Please Wait...."), this);
    label->setObjectName(QStringLiteral("lblRepairing"));
    label->setGeometry(BarLeft, 18, BarWidth, 24);
    auto* empty = new QFrame(this);
    empty->setObjectName(QStringLiteral("shpEmpty"));
    empty->setFrameShape(QFrame::Box);
    empty->setGeometry(BarLeft, BarTop, BarWidth, BarHeight);
    m_filled = new QFrame(this);
    m_filled->setObjectName(QStringLiteral("shpFilled"));
    m_filled->setStyleSheet(QStringLiteral("background-color: #0000c0;"));
    m_done = new QPushButton(QStringLiteral("Done"), this);
    m_done->setObjectName(QStringLiteral("cmdDone"));
    m_done->setGeometry((WindowWidth - 90) / 2, BarTop + BarHeight + 20, 90, 28);
    m_done->hide();
    connect(m_done, &QPushButton::clicked, this, &QDialog::close);
    StyleLabels(*this);
    showBar();
    centreOnScreen(*this);
    show();
    // Lets the window paint before the repair starts.
    QApplication::processEvents();
}

FrmRepairProgress::~FrmRepairProgress() = default;

void FrmRepairProgress::grow(int twips)
{
    // Steps that add up to more than the full length stop at the end of the bar.
    m_twips = std::min(m_twips + twips, FullTwips);
    showBar();
    // Repaints but holds back clicks and keys, so the user cannot set off other actions in the
    // middle of a repair.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FrmRepairProgress::done()
{
    // Fills the bar whatever the steps added up to.
    m_twips = FullTwips;
    showBar();
    m_done->show();
    QApplication::beep();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FrmRepairProgress::failed()
{
    // The bar stays where the repair stopped, and there is no beep.
    m_done->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FrmRepairProgress::showBar()
{
    // Whole-number division: 40 twips give 2 pixels, while 10 would give 0 and are raised to 1. At
    // 0 twips the bar is hidden instead.
    m_filled->setGeometry(BarLeft, BarTop, std::max(1, m_twips / TwipsPerPixel), BarHeight);
    m_filled->setVisible(m_twips > 0);
}
