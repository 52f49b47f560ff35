/*
 * Takes a ticker and a name from the user and hands them to the caller's saveCopy. The first show
 * fills the boxes from the shared record, OK and Cancel write the outcome into it, and done,
 * through which both ways of closing pass, lets it go. The outcome therefore has to be written
 * before accept or the base reject is called.
 */
#include "frmSaveAs.h"

#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Error.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int WindowWidth = 360;
constexpr int WindowHeight = 190;
constexpr int PanelHeight = 79; // the dialog button panel's design height
constexpr int EntryPoints = 12;

QLineEdit* entry(QWidget& parent, const char* name, QRect place)
{
    auto* box = new QLineEdit(&parent);
    box->setObjectName(QLatin1String(name));
    QFont font = box->font();
    font.setPointSize(EntryPoints);
    box->setFont(font);
    box->setGeometry(place);
    return box;
}

QLabel* caption(QWidget& parent, const QString& text, const char* name, QRect place)
{
    auto* label = new QLabel(text, &parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(place);
    return label;
}

} // namespace

frmSaveAs::frmSaveAs(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSaveAs"));
    setWindowTitle(QStringLiteral("Save Company As ..."));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    createControls();
    StyleLabels(*this);
    StyleTextBoxes(*this);
    RegisterFormLoad(*this);
    CenterForm(*this);
}

frmSaveAs::~frmSaveAs()
{
    // Done while the panel still exists; as a child widget it is destroyed only after this body.
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmSaveAs::createControls()
{
    caption(*this, QStringLiteral("Ticker:"), "lblTicker", QRect(16, 22, 70, 28));
    m_txtTicker = entry(*this, "txtTicker", QRect(94, 22, 110, 28));
    caption(*this, QStringLiteral("Name:"), "lblName", QRect(16, 62, 70, 28));
    m_txtName = entry(*this, "txtName", QRect(94, 62, 246, 28));
    connect(m_txtTicker, &QLineEdit::textChanged, this, [this] { keepAtMost(*m_txtTicker, TickerLength); });
    connect(m_txtName, &QLineEdit::textChanged, this, [this] { keepAtMost(*m_txtName, NameLength); });
    // Lets eventFilter see the box gain focus.
    m_txtTicker->installEventFilter(this);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmSaveAs::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmSaveAs::cancelClick);
}

void frmSaveAs::keepAtMost(QLineEdit& box, int length)
{
    if (box.text().size() <= length)
        return;
    // Setting the text signals a change and enters this method again; the second pass finds the
    // text short enough and returns. With a length of 6, "ABCDEFGH" becomes "ABCDEF", whether
    // typed, pasted or set by showEvent.
    box.setText(box.text().left(length));
    box.setCursorPosition(length);
}

void frmSaveAs::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show of an opening loads the record; a later one, as after restoring a
    // minimised window, must not overwrite what was typed.
    if (!m_activated && istr_pass) {
        m_txtTicker->setText(istr_pass->strResult);
        m_txtName->setText(istr_pass->strResult2);
        m_panel->setOkEnabled(true);
    }
    m_activated = true;
}

bool frmSaveAs::trySaveCopy()
{
    try {
        // Calling an empty std::function would throw, so an unset saveCopy counts as a refused
        // save.
        return saveCopy && saveCopy(m_txtTicker->text(), m_txtName->text());
    } catch (const rt::Error&) {
        ShowMessage(QStringLiteral("Save Company As failed"));
        return false;
    }
}

void frmSaveAs::okClick()
{
    const QString name = m_txtName->text();
    if (name.contains(QLatin1Char('\'')) && name.contains(QLatin1Char('"'))) {
        ShowMessage(QStringLiteral("Company name may contain either single OR double quotes but not both."),
                    MessageButtons::OK, MessageIcon::None, QStringLiteral("Invalid Data"));
        return;
    }
    const bool saved = trySaveCopy();
    // Recorded before accept, since done drops the record.
    if (istr_pass)
        istr_pass->blnResult = saved;
    if (saved)
        accept();
}

void frmSaveAs::cancelClick()
{
    reject();
}

void frmSaveAs::reject()
{
    // Escape and the window's close box arrive here as well, so they too report False.
    if (istr_pass)
        istr_pass->blnResult = false;
    QDialog::reject();
}

void frmSaveAs::done(int code)
{
    istr_pass.reset();
    // Lets the next show load a new record into the boxes.
    m_activated = false;
    QDialog::done(code);
}

bool frmSaveAs::eventFilter(QObject* watched, QEvent* event)
{
    // Typing then replaces the old ticker. The event is still passed on, so the box takes focus as
    // usual.
    if (watched == m_txtTicker && event->type() == QEvent::FocusIn)
        SelectAllText(*m_txtTicker);
    return QDialog::eventFilter(watched, event);
}
