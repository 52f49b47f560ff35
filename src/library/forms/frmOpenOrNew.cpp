#include "frmOpenOrNew.h"

#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int WindowWidth = 420;
constexpr int WindowHeight = 300;
constexpr int ButtonLeft = 40;
constexpr int ButtonTop = 72;
constexpr int ButtonWidth = 340;
constexpr int ButtonHeight = 40;
constexpr int ButtonSpacing = 52;
constexpr int PanelHeight = 79; // the dialog button panel's design height

// Plain push buttons stand in for the rounded owner-drawn buttons and the dialog button
// panel; the window's behaviour does not depend on which draws them.
QAbstractButton* makeChoiceButton(QWidget& window, int index, const QString& caption)
{
    auto* button = new QPushButton(caption, &window);
    button->setObjectName(QStringLiteral("picButton%1").arg(index));
    button->setGeometry(ButtonLeft, ButtonTop + index * ButtonSpacing, ButtonWidth, ButtonHeight);
    button->setAutoDefault(false);
    return button;
}

QAbstractButton* makeCancelPanel(QWidget& window)
{
    auto* panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("gbp"));
    panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), panel);
    cancel->setObjectName(QStringLiteral("picCancel"));
    cancel->setToolTip(QStringLiteral("Click here to close the window"));
    cancel->setGeometry((WindowWidth - 84) / 2, 20, 84, 40);
    cancel->setAutoDefault(false);
    return cancel;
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
        m_buttons[i] = makeChoiceButton(*this, i, captions[i]);
        connect(m_buttons[i], &QAbstractButton::clicked, this, [this, i] { choose(i); });
    }
    // Restoring a backup is not available yet.
    m_buttons[RestoreChoice]->setEnabled(false);

    QAbstractButton* cancel = makeCancelPanel(*this);
    connect(cancel, &QAbstractButton::clicked, this, &frmOpenOrNew::reject);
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

void frmOpenOrNew::done(int code)
{
    m_bag = nullptr;
    QDialog::done(code);
}
