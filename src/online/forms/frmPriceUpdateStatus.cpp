#include "frmPriceUpdateStatus.h"

#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"

#include "platform/runtime/PendingMessages.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

frmPriceUpdateStatus::frmPriceUpdateStatus(std::function<bool()> fetch, const QString& prompt, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_fetch(std::move(fetch))
{
    setObjectName(QStringLiteral("frmPriceUpdateStatus"));
    setWindowTitle(QStringLiteral("Price Update Status"));
    setModal(true);
    SetFormIcon(*this);
    PaintFormBackground(*this);
    m_lblStatus = new QLabel(prompt.isEmpty() ? QStringLiteral("Price update in progress.  Please Wait....") : prompt,
                             this);
    m_lblStatus->setObjectName(QStringLiteral("LblStatus"));
    m_lblStatus->setAlignment(Qt::AlignCenter);
    QFont font = m_lblStatus->font();
    font.setPointSize(12);
    font.setBold(true);
    m_lblStatus->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblStatus);
    setFixedSize(420, 110);
    m_timer.setInterval(TickInterval);
    connect(&m_timer, &QTimer::timeout, this, &frmPriceUpdateStatus::Timer1_Timer);
    m_timer.start();
}

QString frmPriceUpdateStatus::statusText() const
{
    return m_lblStatus->text();
}

void frmPriceUpdateStatus::Timer1_Timer()
{
    m_timer.stop();
    if (m_fetched) {
        accept();
        return;
    }
    m_fetched = true;
    rt::LetPendingMessagesRun();
    m_status = m_fetch && m_fetch();
    m_lblStatus->setText(m_status ? QStringLiteral("Price updated successfully!")
                                  : QStringLiteral("Prices could not be updated!"));
    rt::LetPendingMessagesRun();
    m_timer.start();
}
