#include "FrmUpdater.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int WindowWidth = 480;
constexpr int WindowHeight = 360;
constexpr QRect GlobeRect(40, 20, 72, 72);
constexpr QRect WorkstationRect(368, 24, 72, 64);
constexpr int ArrowLeft = 124;
constexpr int ArrowFullWidth = 232;
constexpr int ArrowTop = 48;
// 50 twips a tick at 15 twips a pixel.
constexpr int ArrowStep = 3;
constexpr QRect ProgressRect(24, 292, 432, 14);

void drawGlobe(QPainter& painter, const QRect& box)
{
    painter.setPen(QPen(QColor(0x1f, 0x4e, 0x8c), 2));
    painter.setBrush(QColor(0x7f, 0xb2, 0xe5));
    painter.drawEllipse(box);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box.adjusted(box.width() / 4, 0, -box.width() / 4, 0));
    painter.drawLine(box.center().x(), box.top(), box.center().x(), box.bottom());
    painter.drawLine(box.left(), box.center().y(), box.right(), box.center().y());
}

void drawWorkstation(QPainter& painter, const QRect& box)
{
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(0xd8, 0xd8, 0xd0));
    const QRect screen(box.left(), box.top(), box.width(), box.height() * 2 / 3);
    painter.drawRect(screen);
    painter.setBrush(QColor(0x20, 0x40, 0x60));
    painter.drawRect(screen.adjusted(6, 6, -6, -6));
    painter.setBrush(QColor(0xd8, 0xd8, 0xd0));
    painter.drawRect(box.left() + 8, box.bottom() - 10, box.width() - 16, 10);
}

void drawArrow(QPainter& painter, int width)
{
    if (width <= 0)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc0, 0x30, 0x30));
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

FrmUpdater::FrmUpdater(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Harrowgate Auto Updater"));
    setFixedSize(WindowWidth, WindowHeight);
    setCursor(Qt::WaitCursor);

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
    m_picButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_picButton->setObjectName(QStringLiteral("picButton"));
    m_picButton->setGeometry(376, 318, 80, 28);
    m_picButton->setCursor(Qt::ArrowCursor);
    connect(m_picButton, &QPushButton::clicked, this, &FrmUpdater::buttonClicked);

    m_arrowTimer.setInterval(100);
    connect(&m_arrowTimer, &QTimer::timeout, this, &FrmUpdater::ArrowTimer_timer);
    m_arrowTimer.start();
}

FrmUpdater::~FrmUpdater() = default;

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
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0xf4, 0xf1, 0xe6));
    background.setColorAt(1, QColor(0xd9, 0xd2, 0xb8));
    painter.fillRect(rect(), background);
    drawGlobe(painter, GlobeRect);
    drawWorkstation(painter, WorkstationRect);
    drawArrow(painter, m_arrowWidth);
    if (!m_progressShown)
        return;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(ProgressRect);
    if (m_maximum > 0 && m_position > 0) {
        const auto filled = static_cast<int>(static_cast<qint64>(qMin(m_position, m_maximum)) * ProgressRect.width() / m_maximum);
        painter.fillRect(QRect(ProgressRect.topLeft(), QSize(filled, ProgressRect.height())), QColor(0x1f, 0x4e, 0x8c));
    }
}
