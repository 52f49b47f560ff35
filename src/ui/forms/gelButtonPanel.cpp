/*
 * Builds three picture buttons from a table, gives each a painter that draws it over the dialog's
 * own background, and turns clicks and form keys into the OkClicked, CancelClicked and HelpClicked
 * signals. Mouse and keyboard meet in okClick, cancelClick and helpClick, so the enabled checks
 * for OK and Cancel sit in one place. Because a painter needs to know where its button stands on
 * the dialog, moving or showing the panel places and paints the buttons again. After terminate the
 * painters are gone, but the pictures and labels still answer for state and text.
 */
#include "gelButtonPanel.h"

#include "ui/cButtonClipped.h"

#include "frame/CommonDialogs.h"
#include "platform/runtime/Convert.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVariant>

namespace {

// The table rows stand in the order of the Button enum, because the same index picks the row, the
// picture and the painter.
struct ButtonDesign {
    const char* name;
    QRect geometry;
    const char* tip;
    std::array<const char*, 4> pictures; // per state; nullptr where there is none
};

// In pixels; the panel itself is 283 by 79.
const std::array<ButtonDesign, 3> designs = {{
    {"picOk", {89, 0, 42, 51}, "Ok", {"Check", "Check_over", "Check_down", "Check_disabled"}},
    {"picCancel", {145, 0, 42, 51}, "Cancel", {"X", "x_over", "x_down", nullptr}},
    {"picHelp", {245, 15, 26, 26}, "Help", {"help", "help_over", "help_down", nullptr}},
}};
constexpr QSize DesignSize(283, 79);
constexpr int RepaintDelay = 100;

// Halves go to the even neighbour: 141.5 becomes 142, and 26.5 becomes 26.
int rounded(double value)
{
    return static_cast<int>(rt::RoundHalfEven(value));
}

// The form the panel stands on: its window, or the document window inside the main
// window's frame (whose window is the main window, which has no form background).
QWidget* formOf(QWidget& panel)
{
    QWidget* form = &panel;
    // Without a parent the loop ends at once and the panel itself is returned, a case listenToForm
    // checks for.
    while (form->parentWidget() && !form->isWindow() && !qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        form = form->parentWidget();
    return form;
}

} // namespace

// The panel's pictures live in a static library, so they are registered by hand.
static void registerPanelPictures()
{
    // The static local runs the registration once, however many panels are made. The function
    // stands outside the unnamed namespace because Q_INIT_RESOURCE cannot be used inside one.
    static const bool registered = [] {
        Q_INIT_RESOURCE(gelButtonPanel);
        return true;
    }();
    (void)registered;
}

gelButtonPanel::gelButtonPanel(QWidget* parent) : QWidget(parent)
{
    registerPanelPictures();
    // Qt holds back the resize event of a hidden widget until it is shown, so layoutButtons is not
    // reached before the pictures exist.
    resize(DesignSize);
    createPictures();
    m_timer1.setInterval(RepaintDelay);
    m_timer1.setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, [this] { repaintButtons(); });
    // Needs the pictures as canvases, the labels for the captions and the registered resources, so
    // it follows all three.
    createButtons();
    // These two replace the short tips from the table; Help keeps its own.
    setOkTipText(QStringLiteral("Click here to accept this action"));
    setCancelTipText(QStringLiteral("Click here to close the window"));
}

gelButtonPanel::~gelButtonPanel()
{
    terminate();
}

void gelButtonPanel::createPictures()
{
    for (std::size_t i = 0; i < designs.size(); ++i) {
        auto* picture = new ButtonPicture(this);
        picture->setObjectName(QString::fromLatin1(designs[i].name));
        picture->setGeometry(designs[i].geometry);
        picture->setToolTip(QString::fromLatin1(designs[i].tip));
        m_pictures[i] = picture;
    }
    m_lblOk = new QLabel(QStringLiteral("Ok"), this);
    m_lblCancel = new QLabel(QStringLiteral("Cancel"), this);
    // The labels are never shown: they hold the captions, which OkText and CancelText can
    // therefore still read after terminate.
    for (QLabel* label : {m_lblOk, m_lblCancel}) {
        label->adjustSize();
        label->hide();
    }
    m_lblOk->setObjectName(QStringLiteral("lblOk"));
    m_lblCancel->setObjectName(QStringLiteral("lblCancel"));
    connect(m_pictures[Ok], &ButtonPicture::clicked, this, &gelButtonPanel::okClick);
    connect(m_pictures[Cancel], &ButtonPicture::clicked, this, &gelButtonPanel::cancelClick);
    connect(m_pictures[Help], &ButtonPicture::clicked, this, &gelButtonPanel::helpClick);
}

void gelButtonPanel::createButtons()
{
    for (std::size_t i = 0; i < designs.size(); ++i) {
        auto painter = std::make_unique<cButtonClipped>();
        painter->setCanvas(m_pictures[i]);
        m_pictures[i]->setPainter(painter.get());
        // Painter states count from 1, so the table's fourth entry, "Check_disabled", is loaded as
        // state 4. Cancel and Help have no fourth picture and skip it.
        for (std::size_t k = 0; k < designs[i].pictures.size(); ++k) {
            if (const char* name = designs[i].pictures[k])
                painter->loadPicture(QStringLiteral("GIF"), QString::fromLatin1(name),
                                     static_cast<std::int32_t>(k + 1));
        }
        m_painters[i] = std::move(painter);
    }
    m_painters[Ok]->setCaption(m_lblOk->text());
    m_painters[Cancel]->setCaption(m_lblCancel->text());
    for (Button button : {Ok, Cancel, Help}) {
        placeButton(button);
        m_painters[button]->show();
    }
}

cButtonClipped* gelButtonPanel::painter(int index) const
{
    return index >= 0 && index < 3 ? m_painters[static_cast<std::size_t>(index)].get() : nullptr;
}

// The button's background is the dialog's, where the button stands on it.
void gelButtonPanel::placeButton(Button button)
{
    cButtonClipped* buttonPainter = m_painters[button].get();
    if (!buttonPainter)
        return;
    const QWidget* dialog = formOf(*this);
    // mapTo needs an ancestor or the widget itself, and formOf returns nothing else. One
    // background object serves all three painters; left and top tell each painter which part of it
    // lies behind its button.
    const QPoint at = m_pictures[button]->mapTo(dialog, QPoint());
    m_dialogBackground.setWidget(dialog);
    buttonPainter->setCanvas(m_pictures[button]);
    buttonPainter->setLeft(at.x());
    buttonPainter->setTop(at.y());
    buttonPainter->setHDCParent(&m_dialogBackground);
}

void gelButtonPanel::repaintButtons()
{
    // Painting now also settles a repaint that refresh had asked for, so the timer need not fire
    // again.
    m_timer1.stop();
    for (Button button : {Ok, Cancel, Help}) {
        placeButton(button);
        if (m_painters[button])
            m_painters[button]->show();
    }
}

void gelButtonPanel::layoutButtons()
{
    ButtonPicture& ok = *m_pictures[Ok];
    ButtonPicture& cancel = *m_pictures[Cancel];
    ButtonPicture& helpPicture = *m_pictures[Help];
    helpPicture.move(width() - m_helpMargin - helpPicture.width(),
                     rounded(height() / 2.0 - helpPicture.height() / 2.0));
    // For a panel 283 wide with 42-pixel buttons and margin 10, mid is 142: OK goes to 90 and
    // Cancel to 152. Alone, either one goes to 121. The stored flags are used because isVisible
    // would be false for both until the window is on screen.
    const int mid = rounded(width() / 2.0);
    if (!m_cancelVisible) {
        ok.move(rounded(mid - ok.width() / 2.0), 0);
    } else if (m_okVisible) {
        ok.move(mid - m_helpMargin - ok.width(), 0);
        cancel.move(mid + m_helpMargin, 0);
    } else {
        cancel.move(rounded(mid - cancel.width() / 2.0), 0);
    }
}

void gelButtonPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
    // The buttons moved over the dialog's background.
    repaintButtons();
}

void gelButtonPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The form is looked up on showing rather than at construction, since the panel may have been
    // given another parent in between.
    listenToForm();
    repaintButtons();
}

void gelButtonPanel::listenToForm()
{
    QWidget* form = formOf(*this);
    if (form == this || form == m_keyForm)
        return;
    // A panel moved to another form stops listening to the old one, otherwise keys there would
    // still press its buttons. The QPointer is null if the old form has been destroyed.
    if (m_keyForm)
        m_keyForm->removeEventFilter(this);
    m_keyForm = form;
    form->installEventFilter(this);
}

bool gelButtonPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_keyForm && event->type() == QEvent::KeyPress)
        return formKey(static_cast<const QKeyEvent&>(*event));
    return QWidget::eventFilter(watched, event);
}

// Keys reach the form only when the focused control did not take them.
bool gelButtonPanel::formKey(const QKeyEvent& event)
{
    // A hidden or disabled panel leaves the keys to the form.
    if (!isVisibleTo(m_keyForm) || !isEnabled())
        return false;
    // Shift+F1 counts as help too, while Ctrl and Alt combinations pass on. Whether the Help
    // button is visible plays no part.
    if (event.key() == Qt::Key_F1 && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        helpClick();
        return true;
    }
    return m_answersEnterAndEsc && keyPress(event);
}

void gelButtonPanel::keepEnter(QWidget& control)
{
    control.setProperty("keepsEnter", true);
}

bool gelButtonPanel::focusKeepsEnter()
{
    // Climbing the parents lets a marked control cover its children, such as an edit field inside
    // it. Read-only texts do not hold Enter back. The window itself is still checked before the
    // loop stops.
    for (QWidget* w = formOf(*this)->focusWidget(); w; w = w->parentWidget()) {
        if (w->property("keepsEnter").toBool())
            return true;
        const auto* plain = qobject_cast<QPlainTextEdit*>(w);
        const auto* rich = qobject_cast<QTextEdit*>(w);
        if ((plain && !plain->isReadOnly()) || (rich && !rich->isReadOnly()))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

void gelButtonPanel::okClick()
{
    if (m_pictures[Ok]->enabled())
        Q_EMIT OkClicked();
}

void gelButtonPanel::cancelClick()
{
    if (m_pictures[Cancel]->enabled())
        Q_EMIT CancelClicked();
}

void gelButtonPanel::helpClick()
{
    bool cancel = false;
    // The answer comes back through the reference, so a handler must be connected directly and
    // have finished before the next line reads it.
    Q_EMIT HelpClicked(cancel);
    if (!cancel)
        help().showContext(formOf(*this)->property(HelpContextProperty).toInt());
}

bool gelButtonPanel::keyPress(int keyAscii)
{
    // True means the key was taken, even if the button is disabled and nothing was emitted.
    // Through the event filter such an Esc is then swallowed and does not reach the dialog's own
    // handling.
    if (keyAscii == EnterKey || (keyAscii == EscapeKey && !m_cancelVisible))
        okClick();
    else if (keyAscii == EscapeKey)
        cancelClick();
    else
        return false;
    return true;
}

bool gelButtonPanel::keyPress(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // False while the focus keeps Enter, so the key travels on to the form.
        return !focusKeepsEnter() && keyPress(EnterKey);
    case Qt::Key_Escape:
        return keyPress(EscapeKey);
    default:
        return false;
    }
}

void gelButtonPanel::setButtonEnabled(Button button, bool on)
{
    // Once terminate has let the painter go, the picture takes the state directly.
    if (m_painters[button])
        m_painters[button]->setEnabled(on);
    else
        m_pictures[button]->setEnabled(on);
}

bool gelButtonPanel::OkEnabledInitialState() const
{
    return m_pictures[Ok]->enabled();
}

void gelButtonPanel::setOkEnabledInitialState(bool on)
{
    // The same state that setOkEnabled sets; no separate initial value is kept.
    setButtonEnabled(Ok, on);
}

bool gelButtonPanel::okEnabled() const
{
    return m_pictures[Ok]->enabled();
}

void gelButtonPanel::setOkEnabled(bool on)
{
    setButtonEnabled(Ok, on);
}

bool gelButtonPanel::cancelEnabled() const
{
    return m_pictures[Cancel]->enabled();
}

void gelButtonPanel::setCancelEnabled(bool on)
{
    setButtonEnabled(Cancel, on);
}

void gelButtonPanel::terminate()
{
    for (Button button : {Ok, Cancel, Help}) {
        // The picture must forget its painter before the painter is destroyed. The destructor
        // calls this again after a dialog has done so, and the null check makes that second pass
        // harmless.
        m_pictures[button]->setPainter(nullptr);
        if (m_painters[button])
            m_painters[button]->terminate();
        m_painters[button].reset();
    }
}

bool gelButtonPanel::cancelvisible() const
{
    // isHidden tells whether the button itself was hidden, so the answer is right even before the
    // dialog is shown.
    return !m_pictures[Cancel]->isHidden();
}

void gelButtonPanel::setCancelvisible(bool on)
{
    // keyPress reads this flag as well: hiding Cancel turns Esc into OK.
    m_cancelVisible = on;
    m_pictures[Cancel]->setVisible(on);
    layoutButtons();
}

bool gelButtonPanel::okVisible() const
{
    return !m_pictures[Ok]->isHidden();
}

void gelButtonPanel::setOkVisible(bool on)
{
    m_okVisible = on;
    m_pictures[Ok]->setVisible(on);
    layoutButtons();
}

bool gelButtonPanel::helpVisible() const
{
    return !m_pictures[Help]->isHidden();
}

void gelButtonPanel::setHelpVisible(bool on)
{
    // No new layout is needed, as the places of OK and Cancel do not depend on Help.
    m_pictures[Help]->setVisible(on);
}

QString gelButtonPanel::OkText() const
{
    return m_lblOk->text();
}

void gelButtonPanel::setOkText(const QString& text)
{
    setCaption(Ok, *m_lblOk, text);
}

QString gelButtonPanel::CancelText() const
{
    return m_lblCancel->text();
}

void gelButtonPanel::setCancelText(const QString& text)
{
    setCaption(Cancel, *m_lblCancel, text);
}

// The button grows to a longer caption from its left edge; the layout stays.
void gelButtonPanel::setCaption(Button button, QLabel& label, const QString& text)
{
    label.setText(text);
    label.adjustSize();
    if (!m_painters[button])
        return;
    m_painters[button]->setCaption(text);
    m_painters[button]->show();
}

QString gelButtonPanel::OkTipText() const
{
    return m_pictures[Ok]->toolTip();
}

void gelButtonPanel::setOkTipText(const QString& text)
{
    m_pictures[Ok]->setToolTip(text);
}

QString gelButtonPanel::CancelTipText() const
{
    return m_pictures[Cancel]->toolTip();
}

void gelButtonPanel::setCancelTipText(const QString& text)
{
    m_pictures[Cancel]->setToolTip(text);
}

void gelButtonPanel::refresh()
{
    // Starting a running timer begins its 100 ms again, so a burst of calls, as during a resize,
    // ends in one repaint after the last of them.
    m_timer1.start();
}
