/*
 * Edits one link in a record that the caller owns. The constructor builds the controls and fills
 * them from the record; validateAndAccept checks the entries and writes them back only when
 * CheckLinkEntries returns no problem. The record is held by reference, so it must outlive the
 * dialog. Closing and destruction both go through closeSteps, which does its work once.
 */
#include "frmAddURL.h"

#include "exchange/WebLinkEdits.h"

#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsStrPass.h"
#include "frame/forms/FormLoad.h"
#include "frame/forms/WindowPlacement.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int WindowWidth = 440;
constexpr int WindowHeight = 220;
constexpr int PanelHeight = 79; // the dialog button panel's design height
constexpr int NameLength = 45;
constexpr int TickerLength = 6;
constexpr int UrlLength = 160;
const QString BlankUrl = QStringLiteral("http://");

// The parent becomes the box's event filter, which is how frmAddURL::eventFilter learns of focus
// changes. The length limit also cuts text set by code: with a limit of 6, "ABCDEFGH" becomes
// "ABCDEF".
QLineEdit* entry(QWidget& parent, const char* name, int maxLength, QRect place)
{
    auto* box = new QLineEdit(&parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    box->setGeometry(place);
    box->installEventFilter(&parent);
    return box;
}

void caption(QWidget& parent, const QString& text, const char* name, QRect place)
{
    auto* label = new QLabel(text, &parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(place);
}

} // namespace

frmAddURL::frmAddURL(clsStrPass& link, QWidget* parent) : QDialog(parent), m_link(link)
{
    setObjectName(QStringLiteral("frmAddURL"));
    setWindowTitle(QStringLiteral("URL Maintenance"));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    fillFromRecord();
    StyleTextBoxes(*this);
    StyleLabels(*this);
    RestoreWindowPlacement(*this);
}

frmAddURL::~frmAddURL()
{
    closeSteps();
    // Kept out of closeSteps, so the count falls when the dialog is destroyed and not when it is
    // merely closed.
    DecrementOpenWindowCount();
}

void frmAddURL::createControls()
{
    caption(*this, QStringLiteral("Name:"), "lblName", QRect(10, 20, 60, 26));
    m_txtName = entry(*this, "txtName", NameLength, QRect(78, 20, 346, 26));
    caption(*this, QStringLiteral("Ticker:"), "lblTicker", QRect(10, 56, 60, 26));
    m_txtTicker = entry(*this, "txtTicker", TickerLength, QRect(78, 56, 90, 26));
    caption(*this, QStringLiteral("URL:"), "lblURL", QRect(10, 92, 60, 26));
    m_txtURL = entry(*this, "txtURL", UrlLength, QRect(78, 92, 346, 26));
    m_txtURL->setText(BlankUrl);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    // The panel sits on the bottom edge: 220 - 79 puts its top at 141.
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmAddURL::validateAndAccept);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmAddURL::reject);
}

void frmAddURL::fillFromRecord()
{
    m_txtName->setText(m_link.strResult);
    m_txtTicker->setText(m_link.strResult2);
    // An empty address in the record leaves the BlankUrl text that createControls put in.
    if (!m_link.strResult3.isEmpty())
        m_txtURL->setText(m_link.strResult3);
    setWindowTitle(m_link.strTitle);
    setProperty(gelButtonPanel::HelpContextProperty, static_cast<int>(m_link.intResult));
    m_panel->setOkEnabled(true);
    // Cleared at the start, so the caller reads False after Cancel or any other way out but OK.
    m_link.blnResult = false;
}

void frmAddURL::validateAndAccept()
{
    // The texts are read once, so the values that pass the check are the same ones that are
    // stored.
    const weblinks::LinkEntries entries{m_txtName->text(), m_txtTicker->text(), m_txtURL->text(), m_link.lngResult};
    const QString problem = weblinks::CheckLinkEntries(entries);
    if (!problem.isEmpty()) {
        ShowMessage(problem);
        return;
    }
    m_link.strResult = entries.name;
    m_link.strResult2 = entries.ticker;
    m_link.strResult3 = entries.url;
    m_link.blnResult = true;
    accept();
}

// accept and reject both end here, so the placement is saved before QDialog::done hides the
// window.
void frmAddURL::done(int code)
{
    closeSteps();
    QDialog::done(code);
}

void frmAddURL::closeSteps()
{
    if (m_closed)
        return;
    m_closed = true;
    SaveWindowPlacement(*this);
    m_panel->terminate();
}

bool frmAddURL::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer comparison proves that watched is one of the three boxes, which allows the
    // static_cast. The event is passed on afterwards, so normal focus handling still takes place.
    if (event->type() == QEvent::FocusIn && (watched == m_txtName || watched == m_txtTicker || watched == m_txtURL))
        SelectAllText(*static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}
