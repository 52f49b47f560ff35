/*
 * Asks what to do about an unusable library and leaves the number of the answer in a clsCollector.
 * Clicks, Enter and a confirmed cancel all meet in choose(), which writes the number and then
 * calls accept(), which ends in done(). Since done() lets go of the bag, setParameters() has to be
 * called again before the dialog is shown for another answer. A close from outside goes straight
 * to done() and writes nothing.
 */
#include "frmOpenOrNew.h"

#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"

#include "ui/forms/DrawnControl.h"
#include "ui/forms/gelButtonPanel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

namespace {

constexpr int WindowWidth = 420;
constexpr int WindowHeight = 300;
constexpr int ButtonLeft = 40;
constexpr int ButtonTop = 72;
constexpr int ButtonWidth = 340;
constexpr int ButtonHeight = 40;
constexpr int ButtonSpacing = 52;
constexpr int PanelHeight = 79; // the dialog button panel's design height

bool isEnter(const QKeyEvent& key)
{
    // The keypad's Enter carries KeypadModifier and the main one does not; adding it before
    // comparing accepts both. Shift+Enter leaves an extra bit and fails.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() | Qt::KeypadModifier) == Qt::KeypadModifier;
}

} // namespace

frmOpenOrNew::frmOpenOrNew(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmOpenOrNew"));
    setWindowTitle(QStringLiteral("Invalid Library"));
    setFixedSize(WindowWidth, WindowHeight);
    RegisterFormLoad(*this);
    PaintFormBackground(*this);
    createControls();
    StyleLabels(*this);
}

frmOpenOrNew::~frmOpenOrNew()
{
    if (m_panel)
        m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmOpenOrNew::createControls()
{
    auto* message =
        new QLabel(QStringLiteral("Your currently specified Database (Company Library) is invalid.  "
                                  "How you would like to correct this problem?"),
                   this);
    message->setObjectName(QStringLiteral("lblMessage"));
    message->setWordWrap(true);
    message->setGeometry(ButtonLeft, 12, ButtonWidth, 48);

    const QString captions[] = {QStringLiteral("Open a previously created Veldrin library."),
                                QStringLiteral("Create a new blank library."),
                                QStringLiteral("Restore a backup")};
    // Made in their order, which is the order Tab goes; Space and, on a focused choice,
    // Enter choose it.
    for (int i = 0; i < 3; ++i) {
        auto* choice =
            new DrawnControl(DrawnControl::Kind::RoundButton, QStringLiteral("picButton%1").arg(i), captions[i], this);
        // The third choice spans 72 + 2 * 52 = 176 to 216 and so ends above the panel at 300 - 79
        // = 221.
        choice->setGeometry(ButtonLeft, ButtonTop + i * ButtonSpacing, ButtonWidth, ButtonHeight);
        connect(choice, &ButtonPicture::clicked, this, [this, i] { choose(i); });
        gelButtonPanel::keepEnter(*choice);
        // Lets eventFilter() see a key press before the button does.
        choice->installEventFilter(this);
        m_buttons[i] = choice;
    }

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setOkVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmOpenOrNew::reject);
}

void frmOpenOrNew::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shown again after a choice that failed, the focus stays on that choice.
    if (!focusWidget())
        m_buttons[0]->setFocus(Qt::TabFocusReason);
}

bool frmOpenOrNew::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<const QKeyEvent&>(*event))) {
        for (int i = 0; i < 3; ++i) {
            if (watched == m_buttons[i]) {
                choose(i);
                // Consumes the key, so neither the button nor the dialog acts on the same press
                // again.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmOpenOrNew::choose(int choice)
{
    // Written before accept(), because done() clears m_bag on the way out. Without a bag the
    // window just closes.
    if (m_bag)
        m_bag->item(QStringLiteral("result"), std::int32_t{choice});
    accept();
}

void frmOpenOrNew::reject()
{
    // QDialog calls reject() for Esc as well, so the question covers both ways to cancel. Any
    // answer but Yes leaves the window open. A confirmed cancel goes through choose() and ends the
    // dialog as accepted, so a caller recognises it by the 3 in "result", not by the dialog code.
    if (ShowMessage(QStringLiteral("Are you sure you want to cancel?  Veldrin will terminate."),
                    MessageButtons::YesNo, MessageIcon::None,
                    QStringLiteral("Are you sure?")) != MessageAnswer::Yes)
        return;
    choose(QuitChoice);
}

void frmOpenOrNew::closeEvent(QCloseEvent* event)
{
    // The base version is not called, as it would run reject() and ask the question. The
    // visibility test keeps a window that is already hidden from being ended a second time.
    event->accept();
    if (isVisible())
        done(Rejected);
}

void frmOpenOrNew::done(int code)
{
    m_bag = nullptr;
    QDialog::done(code);
}
