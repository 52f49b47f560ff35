#include "frmOpenOrNew.h"

#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"

#include "ui/cButtonRoundRect.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include <QCloseEvent>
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

ButtonPicture* makeChoicePicture(QWidget& window, int index, const QString& caption)
{
    auto* picture = new ButtonPicture(&window);
    picture->setObjectName(QStringLiteral("picButton%1").arg(index));
    picture->setGeometry(ButtonLeft, ButtonTop + index * ButtonSpacing, ButtonWidth, ButtonHeight);
    auto* label = new QLabel(caption, picture);
    label->setObjectName(QStringLiteral("lblButton%1").arg(index));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, 0, ButtonWidth, ButtonHeight);
    return picture;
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
    for (auto& painter : m_painters)
        painter.terminate();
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
    for (int i = 0; i < 3; ++i) {
        ButtonPicture* picture = makeChoicePicture(*this, i, captions[i]);
        picture->setPainter(&m_painters[i]);
        connect(picture, &ButtonPicture::clicked, this, [this, i] { choose(i); });
        m_buttons[i] = picture;
    }
    for (int i = 0; i < 3; ++i) {
        m_painters[i].setCanvas(m_buttons[i]);
        m_painters[i].show();
    }

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setOkVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmOpenOrNew::reject);
}

void frmOpenOrNew::choose(int choice)
{
    if (m_bag)
        m_bag->item(QStringLiteral("result"), std::int32_t{choice});
    accept();
}

void frmOpenOrNew::reject()
{
    if (ShowMessage(QStringLiteral("Are you sure you want to cancel?  Veldrin will terminate."),
                    MessageButtons::YesNo, MessageIcon::None,
                    QStringLiteral("Are you sure?")) != MessageAnswer::Yes)
        return;
    choose(QuitChoice);
}

void frmOpenOrNew::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (isVisible())
        done(Rejected);
}

void frmOpenOrNew::done(int code)
{
    m_bag = nullptr;
    QDialog::done(code);
}
