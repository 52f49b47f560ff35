/*
 * Joins a painter that draws a button, check box or radio button to a Qt widget that takes focus,
 * keys and an Alt letter. Both constructors go through setUp, which builds the hidden label, hands
 * the painter to the base class and connects the clicks. Space, the accelerator and the arrow keys
 * all end in clicked(), and ownClick, connected first, turns that into a new value through
 * setChecked. Resizing, showing and font changes lead to renewFace, which brings the drawn face up
 * to date.
 */
#include "DrawnControl.h"

#include "ui/cButtonClipped.h"
#include "ui/cButtonRoundRect.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShortcut>

namespace {

// The caption as drawn: "&&" stands for "&", a single "&" marks the accelerator.
QString withoutAccelerator(const QString& caption)
{
    QString shown;
    // A "&" is skipped and the character after it is taken as it is, so "&Save && exit" becomes
    // "Save & exit". A "&" at the very end has nothing to mark and stays in the text.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// The scheme matters to check boxes and radio buttons only; both button painters ignore it.
std::unique_ptr<cButton> painterOf(DrawnControl::Kind kind, int scheme)
{
    if (kind == DrawnControl::Kind::RoundButton)
        return std::make_unique<cButtonRoundRect>();
    if (kind == DrawnControl::Kind::SpriteButton)
        return std::make_unique<cButtonClipped>();
    auto choice = std::make_unique<clsGrapicCtrls>();
    choice->InitializeTypeAndScheme(
        kind == DrawnControl::Kind::CheckBox ? clsCtrlBitmaps::CheckBox : clsCtrlBitmaps::RadioButton, scheme);
    return choice;
}

bool isChoice(DrawnControl::Kind kind)
{
    return kind == DrawnControl::Kind::CheckBox || kind == DrawnControl::Kind::Radio;
}

} // namespace

// The sprites' shared pictures (the button panel's) live in this static library, so
// they are registered by hand.
static void registerSharedPictures()
{
    // The static's initialiser runs on the first call only, however many sprite buttons are made.
    // The function stands outside the unnamed namespace because Q_INIT_RESOURCE must not be used
    // inside one.
    static const bool registered = [] {
        Q_INIT_RESOURCE(gelButtonPanel);
        return true;
    }();
    (void)registered;
}

DrawnControl::DrawnControl(Kind kind, const QString& name, const QString& caption, QWidget* parent, int scheme)
    : ButtonPicture(parent), m_kind(kind), m_painter(painterOf(kind, scheme))
{
    setUp(name, caption);
    m_painter->setCanvas(this);
}

DrawnControl::DrawnControl(const QString& name, const QStringList& pictures, const QString& caption,
                           QWidget* parent, const QString& pictureKind)
    : ButtonPicture(parent), m_kind(Kind::SpriteButton), m_painter(painterOf(Kind::SpriteButton, 0))
{
    registerSharedPictures();
    setUp(name, caption);
    // The cast holds because painterOf was given SpriteButton in the initialiser list above.
    auto& sprite = static_cast<cButtonClipped&>(*m_painter);
    // The painter counts its states from 1, so pictures[0] goes to state 1 and pictures[2] to
    // state 3. Names beyond ButtonStateCount are ignored.
    for (qsizetype i = 0; i < pictures.size() && i < ButtonStateCount; ++i)
        sprite.loadPicture(pictureKind, pictures[i], static_cast<std::int32_t>(i + 1));
    // One cell, and the caption under it.
    resize(sprite.Width(), sprite.Height());
    sprite.setCanvas(this);
    sprite.setCaption(m_label->text());
}

DrawnControl::~DrawnControl()
{
    // The base class outlives m_painter, which goes as soon as this body ends, so its pointer is
    // cleared here before it could dangle. The label and the shortcut are children and go with the
    // widget.
    m_painter->terminate();
    setPainter(nullptr);
}

void DrawnControl::setUp(const QString& name, const QString& caption)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    // Never shown itself, the label keeps the caption text without the "&" and the caption font;
    // text() reads it and the painter's caption is set from it.
    m_label = new QLabel(withoutAccelerator(caption), this);
    m_label->setObjectName(name + QStringLiteral("Caption"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->hide();
    setPainter(m_painter.get());
    // Needs the raw caption: "&Save" gives Alt+S, and a caption without a mark gives an empty
    // sequence that no key sets off.
    m_accelerator = new QShortcut(QKeySequence::mnemonic(caption), this);
    m_accelerator->setContext(Qt::WindowShortcut);
    connect(m_accelerator, &QShortcut::activated, this, [this] {
        if (!isEnabled() || !isVisible())
            return;
        // The focus moves before the signal, so whoever handles clicked() already finds it here.
        setFocus(Qt::ShortcutFocusReason);
        Q_EMIT clicked();
    });
    // Connected first, so that the holder hears clicked() with the new value.
    connect(this, &ButtonPicture::clicked, this, &DrawnControl::ownClick);
}

QString DrawnControl::text() const
{
    return m_label->text();
}

void DrawnControl::setText(const QString& caption)
{
    // The shortcut is set from the raw caption, since the label's text no longer shows which
    // letter was marked.
    m_accelerator->setKey(QKeySequence::mnemonic(caption));
    m_label->setText(withoutAccelerator(caption));
    m_painter->setCaption(m_label->text());
    m_painter->show();
}

// renewFace hands the caption over again for check boxes and radio buttons and rebuilds a rounded
// face, but does neither for a sprite. That is why a sprite gets its caption again here.
void DrawnControl::setCaptionFont(const QFont& font)
{
    m_label->setFont(font);
    setFont(font);
    if (auto* sprite = dynamic_cast<cButtonClipped*>(m_painter.get()))
        sprite->setCaption(m_label->text());
    renewFace();
}

void DrawnControl::setTextColour(const QColor& colour)
{
    if (auto* choice = dynamic_cast<clsGrapicCtrls*>(m_painter.get())) {
        choice->setNormalTextColor(draw::FromQColor(colour));
        choice->setOverTextColor(draw::FromQColor(colour));
        choice->show();
    }
}

bool DrawnControl::isChecked() const
{
    const auto* choice = dynamic_cast<const clsGrapicCtrls*>(m_painter.get());
    return choice && choice->Value();
}

void DrawnControl::setChecked(bool on)
{
    auto* choice = dynamic_cast<clsGrapicCtrls*>(m_painter.get());
    // Buttons have no value, and an unchanged value ends here without a repaint or a signal.
    // Choosing a radio button that is already on therefore sends no toggled().
    if (!choice || choice->Value() == on)
        return;
    choice->setValue(on);
    choice->show();
    // The other radio buttons go off before this one reports, so listeners hear toggled(false)
    // from the old choice first, at a time when this one is already on. The calls do not loop,
    // because switching off never comes back to this branch.
    if (on && m_kind == Kind::Radio)
        clearOtherRadios();
    Q_EMIT toggled(on);
}

// A check box flips with each click, while a radio button only goes on; clicking it again leaves
// it on.
void DrawnControl::ownClick()
{
    if (m_kind == Kind::CheckBox)
        setChecked(!isChecked());
    else if (m_kind == Kind::Radio)
        setChecked(true);
}

void DrawnControl::clearOtherRadios()
{
    if (!parentWidget())
        return;
    // Direct children only, so radio buttons in different frames of one window form separate
    // groups.
    for (auto* other : parentWidget()->findChildren<DrawnControl*>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->kind() == Kind::Radio)
            other->setChecked(false);
    }
}

// The next radio button of the parent in the focus order, as the arrow keys move.
bool DrawnControl::moveAmongRadios(int step)
{
    if (m_kind != Kind::Radio)
        return false;
    QWidget* next = this;
    // The focus chain is a ring, so the walk passes other widgets and wraps round: with A, B and C
    // in order, a step of 1 from C reaches A. It ends at this control at the latest.
    do {
        next = step > 0 ? next->nextInFocusChain() : next->previousInFocusChain();
        auto* radio = qobject_cast<DrawnControl*>(next);
        if (radio && radio->kind() == Kind::Radio && radio->parentWidget() == parentWidget() &&
            radio->isEnabled() && radio->isVisible()) {
            radio->setFocus(Qt::TabFocusReason);
            // Sent as the other button's own click, so its ownClick switches it on and clears the
            // rest, and its holder hears it like any other click.
            Q_EMIT radio->clicked();
            return true;
        }
    } while (next && next != this);
    // Nothing to move to still counts as handled, so the arrow key does not go on to the base
    // class.
    return true;
}

void DrawnControl::renewFace()
{
    if (auto* round = dynamic_cast<cButtonRoundRect*>(m_painter.get()))
        round->createBitmaps();
    else if (isChoice(m_kind))
        m_painter->setCaption(m_label->text());
    showEnabledState();
    m_painter->show();
}

// The own flag only: a disabled parent leaves the painter's state as it is drawn now.
void DrawnControl::showEnabledState()
{
    // The state changes only where it disagrees with the enabled flag. An enabled control keeps
    // whatever state it is in, and one coming back from disabled starts at normal.
    const std::int32_t state = m_painter->buttonState();
    if (!isEnabled())
        m_painter->setButtonState(ButtonDisabled);
    else if (state == ButtonDisabled)
        m_painter->setButtonState(ButtonNormal);
}

void DrawnControl::changeEvent(QEvent* event)
{
    ButtonPicture::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        showEnabledState();
}

void DrawnControl::focusInEvent(QFocusEvent* event)
{
    ButtonPicture::focusInEvent(event);
    update();
}

void DrawnControl::focusOutEvent(QFocusEvent* event)
{
    ButtonPicture::focusOutEvent(event);
    // The release of Space will now go to another widget, so the press is undone here without a
    // click.
    if (m_spaceDown) {
        m_spaceDown = false;
        m_painter->mouseup();
    }
    update();
}

void DrawnControl::keyPressEvent(QKeyEvent* event)
{
    // With Ctrl or Alt held the key is treated as 0, matches no case and goes to the base class;
    // Shift does not count.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    switch (plain ? event->key() : 0) {
    case Qt::Key_Space:
        // Holding Space repeats the key press; the repeats are swallowed so that the painter is
        // pressed once.
        if (!event->isAutoRepeat()) {
            m_spaceDown = true;
            m_painter->mousedown();
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (moveAmongRadios(-1))
            return;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (moveAmongRadios(1))
            return;
        break;
    default:
        break;
    }
    ButtonPicture::keyPressEvent(event);
}

void DrawnControl::keyReleaseEvent(QKeyEvent* event)
{
    // The flag demands that the press happened here too: Space pressed elsewhere and released
    // after the focus arrived does not click.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_spaceDown) {
        keyClick();
        return;
    }
    ButtonPicture::keyReleaseEvent(event);
}

void DrawnControl::keyClick()
{
    // Cleared before the signal goes out: if a handler moves the focus away, focusOutEvent finds
    // no press left to undo.
    m_spaceDown = false;
    m_painter->mouseup();
    Q_EMIT clicked();
}

void DrawnControl::paintEvent(QPaintEvent* event)
{
    ButtonPicture::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // Inside a rounded face, clear of its outline and shadow.
    const QRect frame = m_kind == Kind::RoundButton ? rect().adjusted(4, 4, -9, -9) : rect().adjusted(0, 0, -1, -1);
    // drawRect with a one-pixel pen reaches one pixel past the width, hence the -1: a control 100
    // wide gets a frame from 0 to 99. On a rounded button of that width it runs from 4 to 91.
    painter.drawRect(frame);
}

void DrawnControl::resizeEvent(QResizeEvent* event)
{
    ButtonPicture::resizeEvent(event);
    m_label->setGeometry(rect());
    if (m_kind != Kind::SpriteButton)
        renewFace();
}

void DrawnControl::showEvent(QShowEvent* event)
{
    ButtonPicture::showEvent(event);
    // The background may have been painted after the control was made, so the face is built again
    // at each show.
    renewFace();
}
