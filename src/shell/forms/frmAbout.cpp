/*
 * Shows the version over a painted picture in a small modal box. A mouse press closes it, except
 * that Alt with the right button swaps the version for the credit text. The event filter stands on
 * the box and its children, takes character keys before the controls see them and collects them in
 * m_keys, until the typed word runs m_openCredits.
 */
#include "frmAbout.h"

#include "frmCredits.h"

#include "frame/ProductVersion.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int BoxWidth = 420;
constexpr int BoxHeight = 260;
constexpr int PanelHeight = 70;

// The box's background picture, which its button panel stands on.
QImage backgroundPicture()
{
    // A new image has undefined pixels. The gradient covers every one of them, so it has to be
    // painted before the text.
    QImage image(BoxWidth, BoxHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, BoxWidth, BoxHeight);
    background.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    background.setColorAt(1, QColor(0xe8, 0xf0, 0xfa));
    painter.fillRect(image.rect(), background);
    QFont title(QStringLiteral("Times New Roman"), 30);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(34, 24, BoxWidth - 68, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Veldrin"));
    painter.setFont(QFont(QStringLiteral("Arial"), 10));
    painter.drawText(QRect(36, 82, BoxWidth - 68, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Stock studies by the Ambrel method"));
    return image;
}

} // namespace

frmAbout::frmAbout(const QString& version, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("About Veldrin"));
    setFixedSize(BoxWidth, BoxHeight);
    m_lblCaption1 = new QLabel(QStringLiteral("Version:"), this);
    m_lblCaption1->setObjectName(QStringLiteral("lblCaption1"));
    m_lblCaption1->setGeometry(34, 150, 70, 20);
    m_lblVersion = new QLabel(version, this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setGeometry(104, 150, 200, 20);
    m_iMe = new QLabel(this);
    m_iMe->setObjectName(QStringLiteral("iMe"));
    m_iMe->setGeometry(34, 125, 48, 48);
    // A corner radius of half the 48 pixel side makes the square a circle.
    m_iMe->setStyleSheet(QStringLiteral("background: #1f4e8c; border-radius: 24px;"));
    m_iMe->hide();
    m_lblCredit = new QLabel(this);
    m_lblCredit->setObjectName(QStringLiteral("lblCredit"));
    m_lblCredit->setGeometry(96, 120, 300, 60);
    QFont serif(QStringLiteral("Times New Roman"), 12);
    serif.setBold(true);
    m_lblCredit->setFont(serif);
    SetWindowBackground(*this, backgroundPicture());
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setCancelvisible(false);
    m_panel->setHelpVisible(false);
    m_panel->setOkTipText(QString());
    // The panel takes the bottom 70 pixels of the box, from 190 down to 260.
    m_panel->setGeometry(0, BoxHeight - PanelHeight, BoxWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &QDialog::accept);
    // Keys reach the box before its controls.
    installEventFilter(this);
    // Done after the panel exists, because findChildren also reaches the widgets inside it. A
    // child added later would keep its keys to itself.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // Presses on these labels fall through to the box and close it like a press beside them.
    for (QLabel* label : {m_lblCaption1, m_lblVersion})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The default opener, which setCreditsOpener can replace. It blocks until the credits window
    // closes.
    m_openCredits = [this] {
        frmCredits credits(this);
        credits.exec();
    };
}

frmAbout::~frmAbout()
{
    // The panel still exists here; Qt deletes child widgets later, in the base class destructor.
    m_panel->terminate();
}

QString frmAbout::versionText() const
{
    // isHidden asks about an explicit hide, so the text is also given before the box is on screen,
    // when isVisible would be false.
    return m_lblVersion->isHidden() ? QString() : m_lblVersion->text();
}

QString frmAbout::creditText() const
{
    return m_lblCredit->text();
}

void frmAbout::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && (event->modifiers() & Qt::AltModifier)) {
        showCredit();
        return;
    }
    accept();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // A key with a character is the box's alone, so that it is counted once on its way up.
    if (event->type() == QEvent::KeyPress) {
        // Codes up to 0xff are Latin-1 characters, and letters come as capitals, so "credit" in
        // small letters counts as well. Enter and Esc have far larger codes and pass on to the
        // controls. Space is 0x20 and is taken here, so it presses no button.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key > 0 && key <= 0xff) {
            keyTyped(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::keyTyped(int key)
{
    // Added before the test, so that the last letter completes the word.
    m_keys.add(key);
    if (m_keys.endsWith(QStringLiteral("CREDIT")))
        m_openCredits();
}

void frmAbout::showCredit()
{
    m_lblCredit->setText(QStringLiteral("Veldrin was written by\nthe Veldrin developers."));
    m_iMe->show();
    // The circle overlaps the "Version:" caption, and raising it keeps it on top.
    m_iMe->raise();
    // The credit text takes the area from 120 to 180 down, across the version's line at 150 to
    // 170, so the version gives way. From then on versionText is empty.
    m_lblVersion->hide();
}

void ShowAboutBox(QWidget* owner)
{
    frmAbout box(ShortVersionText(BuildProductVersion()), owner);
    box.exec();
}
