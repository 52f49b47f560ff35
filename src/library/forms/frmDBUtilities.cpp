/*
 * Offers four picture buttons and passes the work to the functions in DatabaseUtilityActions.
 * createControls ties each button to its index, and run turns that index into an action and then
 * closes the window. Backup alone has two steps: a bag goes to the drive selection, and the backup
 * starts only if a true result comes back in it. Each button shares its index with a painter that
 * must be terminated while the button still exists.
 */
#include "frmDBUtilities.h"

#include "LibraryWindowParts.h"

#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QLabel>

namespace {

constexpr int WindowWidth = 480;
constexpr int WindowHeight = 390;
constexpr int Left = 30;
constexpr int ContentWidth = 420;
constexpr int ButtonTop = 52;
constexpr int ButtonHeight = 50;
constexpr int ButtonSpacing = 62;
constexpr int PanelHeight = 79;

// The values are the button indexes, so their order must match the captions in createControls.
enum Button { BackupButton, RestoreButton, CompactButton, CopyButton };

void runIfSet(const std::function<void()>& action)
{
    // Calling an empty std::function would throw; an action that was not supplied simply does
    // nothing.
    if (action)
        action();
}

} // namespace

frmDBUtilities::frmDBUtilities(DatabaseUtilityActions actions, QWidget* parent)
    : QDialog(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("frmDBUtilities"));
    setWindowTitle(QStringLiteral("Database Utilities"));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    StyleLabels(*this);
}

frmDBUtilities::~frmDBUtilities()
{
    if (m_panel)
        m_panel->terminate();
    // The buttons are child widgets, deleted later by the base class destructor, so the painters
    // still have their canvases at this point.
    for (auto& painter : m_painters)
        painter.terminate();
    DecrementOpenWindowCount();
}

void frmDBUtilities::createControls()
{
    auto* heading = new QLabel(QStringLiteral("What would you like to do to your Veldrin database?"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setGeometry(Left, 14, ContentWidth, 24);

    const QString captions[] = {
        QStringLiteral("Backup your Veldrin database to a floppy disk or a folder located on your computer"),
        QStringLiteral("Restore your Veldrin database from a floppy disk or a folder located on your computer"),
        QStringLiteral("Compact your Veldrin database"),
        QStringLiteral("Copy another Veldrin Database into the current Veldrin Folder (can be used to copy from a "
                       "prior version)")};
    for (int i = 0; i < 4; ++i) {
        // Tops lie 62 apart: the last button starts at 52 + 3 * 62 = 238 and ends at 288, above
        // the panel at 311.
        const QRect place(Left, ButtonTop + i * ButtonSpacing, ContentWidth, ButtonHeight);
        m_buttons[i] = MakeRoundButtonPicture(*this, i, place, captions[i]);
        m_buttons[i]->setPainter(&m_painters[i]);
        // The index is captured by value, as the loop variable is gone when the click arrives.
        connect(m_buttons[i], &ButtonPicture::clicked, this, [this, i] { run(i); });
        m_painters[i].setCanvas(m_buttons[i]);
        m_painters[i].show();
    }

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setCancelvisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &QDialog::accept);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::reject);
}

void frmDBUtilities::run(int button)
{
    // Copying another library asks with this window still shown; the others replace it.
    if (button != CopyButton)
        hide();
    // The action runs inside this slot, and exec() cannot return before the slot does, so the
    // window object outlives the action even while hidden.
    switch (button) {
    case BackupButton:
        backup();
        break;
    case RestoreButton:
        runIfSet(m_actions.restore);
        break;
    case CompactButton:
        runIfSet(m_actions.compact);
        break;
    default:
        runIfSet(m_actions.copyOther);
        break;
    }
    accept();
}

void frmDBUtilities::backup()
{
    clsCollector bag;
    bag.item(QStringLiteral("Mode"), QStringLiteral("Backup"));
    bag.item(QStringLiteral("Caption"), QStringLiteral("Backup Database"));
    bag.item(QStringLiteral("Label"), QStringLiteral("Select the destination to backup to:"));
    if (m_actions.selectDrive)
        m_actions.selectDrive(bag);
    const rt::Variant result = bag.item(QStringLiteral("result"));
    // A selection that left no result counts as cancelled; this is tested before the value is read
    // as a Boolean.
    if (result.isEmpty() || result.isNull() || !result.toBoolean() || !m_actions.backup)
        return;
    // The drive selection writes these two entries only along with a true result, so they are read
    // only here.
    m_actions.backup(bag.item(QStringLiteral("Drive")).toString(), bag.item(QStringLiteral("DriveType")).toLong());
}
