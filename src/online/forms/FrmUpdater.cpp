/*
 * Shows an update run to the user and passes the user's button presses back to it. The run calls
 * in through the UpdaterView methods, which set the labels or store the progress and ask for a
 * repaint; paintEvent then draws the arrow and the bar from the stored values. A timer moves the
 * arrow until done() or unload() stops it. The button has no effect until hold() has handed over
 * the run, and done() changes what a press means.
 */
#include "FrmUpdater.h"

#include "ui/forms/DrawnControl.h"
#include "ui/forms/FormStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>

namespace {

constexpr int WindowWidth = 480;
constexpr int WindowHeight = 360;
constexpr QPoint GlobeAt(40, 20);
constexpr QPoint WorkstationAt(368, 24);
constexpr int ArrowLeft = 124;
constexpr int ArrowFullWidth = 232;
// The arrow's centre line, not its upper edge: the shaft reaches 3 pixels and the head 9 pixels to
// either side.
constexpr int ArrowTop = 48;
// 50 twips a tick at 15 twips a pixel.
constexpr int ArrowStep = 3;
constexpr QRect ProgressRect(24, 292, 432, 14);

// The window's background picture, which the button and the two pictures stand on.
QImage backgroundPicture()
{
    QImage image(WindowWidth, WindowHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient background(0, 0, 0, WindowHeight);
    background.setColorAt(0, QColor(0xf4, 0xf1, 0xe6));
    background.setColorAt(1, QColor(0xd9, 0xd2, 0xb8));
    painter.fillRect(image.rect(), background);
    return image;
}

void drawArrow(QPainter& painter, int width)
{
    if (width <= 0)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc0, 0x30, 0x30));
    // The head takes up to 16 pixels and the shaft the rest: width 100 gives a shaft of 84, width
    // 10 only a head of 10.
    const int head = qMin(width, 16);
    painter.drawRect(ArrowLeft, ArrowTop - 3, width - head, 6);
    QPainterPath tip;
    tip.moveTo(ArrowLeft + width - head, ArrowTop - 9);
    tip.lineTo(ArrowLeft + width, ArrowTop);
    tip.lineTo(ArrowLeft + width - head, ArrowTop + 9);
    tip.closeSubpath();
    painter.drawPath(tip);
}

} // namespace

// The pictures live in a static library, so they are registered by hand.
static void registerUpdaterPictures()
{
    static const bool registered = [] {
        // The macro declares a function that must be in the global namespace, so this cannot move
        // into the unnamed namespace above.
        Q_INIT_RESOURCE(updater);
        return true;
    }();
    (void)registered;
}

FrmUpdater::FrmUpdater(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The window must be created with new: closing it deletes it, and the run held in m_update
    // goes with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Harrowgate Auto Updater"));
    setFixedSize(WindowWidth, WindowHeight);
    setCursor(Qt::WaitCursor);
    SetWindowBackground(*this, backgroundPicture());

    auto* connectType = new QLabel(QStringLiteral("Connection Type:"), this);
    connectType->setGeometry(24, 104, 200, 18);
    auto* status = new QLabel(QStringLiteral("Status:"), this);
    status->setGeometry(24, 128, 56, 18);
    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setGeometry(80, 128, 376, 18);
    m_lblStatus->setTextFormat(Qt::PlainText);
    m_rtbNotes = new QPlainTextEdit(this);
    m_rtbNotes->setObjectName(QStringLiteral("rtbNotes"));
    m_rtbNotes->setReadOnly(true);
    m_rtbNotes->setGeometry(24, 152, 432, 132);
    m_lblProgress = new QLabel(this);
    m_lblProgress->setObjectName(QStringLiteral("lblProgress"));
    m_lblProgress->setGeometry(24, 308, 300, 18);
    m_lblProgress->hide();
    m_picButton = new DrawnControl(DrawnControl::Kind::RoundButton, QStringLiteral("picButton"),
                                   QStringLiteral("Cancel"), this);
    m_picButton->setGeometry(376, 314, 84, 36);
    // A child shows its parent's cursor unless it has its own; the button stays usable during the
    // run, so it does not show the wait cursor.
    m_picButton->setCursor(Qt::ArrowCursor);
    connect(m_picButton, &ButtonPicture::clicked, this, &FrmUpdater::buttonClicked);
    createIcons();

    m_arrowTimer.setInterval(100);
    connect(&m_arrowTimer, &QTimer::timeout, this, &FrmUpdater::ArrowTimer_timer);
    m_arrowTimer.start();
}

FrmUpdater::~FrmUpdater() = default;

// The globe and the workstation that the arrow runs between.
void FrmUpdater::createIcons()
{
    registerUpdaterPictures();
    const std::array<std::pair<const char*, QString>, 2> icons = {
        {{"Globe", QStringLiteral("BMP")}, {"Workstation", QStringLiteral("GIF")}}};
    const std::array<QPoint, 2> places = {GlobeAt, WorkstationAt};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        auto* icon = new DrawnControl(QStringLiteral("PicIcon%1").arg(i), {QString::fromLatin1(icons[i].first)},
                                      QString(), this, icons[i].second);
        icon->setProperty("Index", static_cast<int>(i));
        icon->setFocusPolicy(Qt::NoFocus);
        icon->move(places[i]);
        m_icons[i] = icon;
    }
}

void FrmUpdater::showWindow()
{
    show();
}

void FrmUpdater::UpdateStatusProcess(const QString& message, bool showInNotes)
{
    m_lblStatus->setText(message);
    if (showInNotes) {
        // Plain text: release notes come from outside and are never rendered.
        m_rtbNotes->moveCursor(QTextCursor::End);
        // Text goes in at the cursor, which a click in the notes may have moved; hence the move to
        // the end first.
        m_rtbNotes->insertPlainText(message + QLatin1Char('\n'));
    }
}

void FrmUpdater::initProgress(std::int32_t maximum)
{
    m_maximum = maximum;
    m_progressShown = true;
    m_lblProgress->show();
    ItemNum(0);
}

void FrmUpdater::incrementProgress(std::int32_t position)
{
    ItemNum(position);
}

void FrmUpdater::terminateProgress()
{
    m_progressShown = false;
    m_lblProgress->hide();
    update();
}

// The label repaints itself, but the bar is painted by the window, so each new position needs the
// update() too.
void FrmUpdater::ItemNum(std::int32_t position)
{
    m_position = position;
    m_lblProgress->setText(UpdaterProgressText(position, m_maximum));
    update();
}

void FrmUpdater::done()
{
    setCursor(Qt::ArrowCursor);
    m_picButton->setText(QStringLiteral("Done"));
    m_done = true;
    m_arrowTimer.stop();
}

// close() schedules the deletion instead of deleting at once, so the run, which this window owns,
// still exists when the call returns to it.
void FrmUpdater::unload()
{
    m_arrowTimer.stop();
    close();
}

QString FrmUpdater::statusText() const
{
    return m_lblStatus->text();
}

QString FrmUpdater::notesText() const
{
    return m_rtbNotes->toPlainText();
}

QString FrmUpdater::progressText() const
{
    return m_lblProgress->text();
}

void FrmUpdater::buttonClicked()
{
    if (!m_update)
        return;
    if (m_done)
        m_update->DonePressed();
    else
        m_update->UpdateForm_ClickedCancel(true);
}

void FrmUpdater::ArrowTimer_timer()
{
    // The step does not divide the full width: 77 ticks reach 231, the 78th stops at 232 instead
    // of 234, and the 79th starts again at 0.
    if (m_arrowWidth >= ArrowFullWidth)
        m_arrowWidth = 0;
    else
        m_arrowWidth = ArrowFullWidth - m_arrowWidth < ArrowStep ? ArrowFullWidth : m_arrowWidth + ArrowStep;
    update();
}

void FrmUpdater::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawArrow(painter, m_arrowWidth);
    if (!m_progressShown)
        return;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(ProgressRect);
    if (m_maximum > 0 && m_position > 0) {
        // The product is taken in 64 bits because a position above about 4.97 million times 432
        // overflows 32 bits. For example, 2,500,000 of 10,000,000 fills 108 pixels; a position
        // past the maximum fills the whole bar and no more.
        const auto filled = static_cast<int>(static_cast<qint64>(qMin(m_position, m_maximum)) * ProgressRect.width() / m_maximum);
        painter.fillRect(QRect(ProgressRect.topLeft(), QSize(filled, ProgressRect.height())), QColor(0x1f, 0x4e, 0x8c));
    }
}
