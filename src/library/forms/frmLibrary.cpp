/*
 * Builds a fixed-size dialog that shows the library in use and offers three drawn buttons to
 * change it. A click goes through run(), which calls the matching callback of the
 * LibraryManagerActions and then asks for the path again, so the label follows whatever the
 * callback did. The dialog does no library work itself.
 */
#include "frmLibrary.h"

#include "LibraryWindowParts.h"

#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QLabel>

namespace {

constexpr int WindowWidth = 460;
constexpr int WindowHeight = 330;
constexpr int Left = 30;
constexpr int ContentWidth = 400;
constexpr int ButtonTop = 84;
constexpr int ButtonHeight = 44;
constexpr int ButtonSpacing = 56;
constexpr int PanelHeight = 79;

} // namespace

frmLibrary::frmLibrary(LibraryManagerActions actions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("frmLibrary"));
    setWindowTitle(QStringLiteral("Library Manager"));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    // Has to come before showDatabasePath(), which writes through m_path; that pointer is null
    // until the controls are made.
    createControls();
    RegisterFormLoad(*this);
    StyleLabels(*this);
    showDatabasePath();
}

frmLibrary::~frmLibrary()
{
    if (m_panel)
        m_panel->terminate();
    // The painters are members and are destroyed before the child buttons, which the QWidget
    // destructor deletes later. Ending them here happens while both still exist.
    for (auto& painter : m_painters)
        painter.terminate();
    DecrementOpenWindowCount();
}

void frmLibrary::createControls()
{
    auto* heading = new QLabel(QStringLiteral("Veldrin is currently using this library:"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setGeometry(Left, 12, ContentWidth, 20);
    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("lblPath"));
    m_path->setWordWrap(true);
    m_path->setGeometry(Left, 34, ContentWidth, 40);

    const QString captions[] = {
        QStringLiteral("Open a previously created Veldrin library."),
        QStringLiteral("Save a copy of the current library.  Veldrin will then use that copy."),
        QStringLiteral("Create a new blank library.  Veldrin will use the blank library.")};
    for (int i = 0; i < 3; ++i) {
        // The third button (i = 2) starts at 84 + 2 * 56 = 196 and ends at 240, just above the
        // panel at 330 - 79 = 251.
        const QRect place(Left, ButtonTop + i * ButtonSpacing, ContentWidth, ButtonHeight);
        m_buttons[i] = MakeRoundButtonPicture(*this, i, place, captions[i]);
        m_buttons[i]->setPainter(&m_painters[i]);
        // The index ties a button to its action, so the order of the captions must match the
        // numbers in run().
        connect(m_buttons[i], &ButtonPicture::clicked, this, [this, i] { run(i); });
        m_painters[i].setCanvas(m_buttons[i]);
        m_painters[i].show();
    }

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setOkText(QStringLiteral("Close"));
    m_panel->setCancelvisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &QDialog::accept);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::reject);
}

void frmLibrary::run(int button)
{
    const std::function<void()>& action =
        button == 0 ? m_actions.openExisting : button == 1 ? m_actions.saveCopy : m_actions.createNew;
    // Calling an empty std::function throws, so an action that was not supplied is skipped.
    if (action)
        action();
    showDatabasePath();
}

void frmLibrary::showDatabasePath()
{
    m_path->setText(m_actions.databasePath ? m_actions.databasePath() : QString());
}
