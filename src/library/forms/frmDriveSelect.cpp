/*
 * Lets the user pick a volume and writes the answer into the caller's bag. The constructor filters
 * the volumes first, then fills the list from them, because a list index is also used as an index
 * into m_volumes. driveChosen adapts the hint to the volume's kind and to the mode, and finish
 * records the result and closes the window. The bag is held by reference and must outlive the
 * window.
 */
#include "frmDriveSelect.h"

#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QComboBox>
#include <QLabel>

namespace {

constexpr int WindowWidth = 400;
constexpr int WindowHeight = 250;
constexpr int Left = 24;
constexpr int ContentWidth = 352;
constexpr int PanelHeight = 79;

// Only removable, fixed and remote volumes are offered; other kinds never reach the list.
bool listed(const Volume& volume)
{
    const DriveType type = DriveTypeOf(volume);
    return type == DriveRemovable || type == DriveFixed || type == DriveRemote;
}

} // namespace

frmDriveSelect::frmDriveSelect(clsCollector& bag, std::vector<Volume> volumes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_bag(bag)
{
    for (Volume& volume : volumes) {
        // The vector was passed by value, so its elements can be moved out without touching the
        // caller's list.
        if (listed(volume))
            m_volumes.push_back(std::move(volume));
    }
    setObjectName(QStringLiteral("frmDriveSelect"));
    setWindowTitle(QStringLiteral("Backup Database"));
    setFixedSize(WindowWidth, WindowHeight);
    RegisterFormLoad(*this);
    PaintFormBackground(*this);
    createControls();
    StyleLabels(*this);
    // The title set above stays when the bag gives no string.
    if (m_bag.item(QStringLiteral("Caption")).isString())
        setWindowTitle(m_bag.item(QStringLiteral("Caption")).toString());
    setProperty(gelButtonPanel::HelpContextProperty, backupMode() ? 7200 : 7100);
    // The list was filled before its signal was connected, so the hint for the first drive has to
    // be set by this call.
    driveChosen(m_drives->currentIndex());
}

frmDriveSelect::~frmDriveSelect()
{
    if (m_panel)
        m_panel->terminate();
    DecrementOpenWindowCount();
}

bool frmDriveSelect::backupMode() const
{
    // Any mode other than exactly "Backup" is treated as a restore.
    return m_bag.item(QStringLiteral("Mode")).toString() == QStringLiteral("Backup");
}

void frmDriveSelect::createControls()
{
    auto* heading = new QLabel(m_bag.item(QStringLiteral("Label")).toString(), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setGeometry(Left, 14, ContentWidth, 22);
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("cboDrives"));
    m_drives->setGeometry(Left, 42, ContentWidth, 26);
    // The entries must stand in the order of m_volumes, or the hint and the result would belong to
    // another drive.
    m_drives->addItems(SearchableDriveEntries(m_volumes));
    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("lblWarning"));
    m_warning->setWordWrap(true);
    m_warning->setGeometry(Left, 76, ContentWidth, 86);
    connect(m_drives, &QComboBox::currentIndexChanged, this, &frmDriveSelect::driveChosen);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    m_panel->setOkEnabled(!m_volumes.empty());
    connect(m_panel, &gelButtonPanel::OkClicked, this, [this] { finish(true); });
    connect(m_panel, &gelButtonPanel::CancelClicked, this, [this] { finish(false); });
}

void frmDriveSelect::driveChosen(int index)
{
    // An empty list has index -1, and an index past the volumes has no drive to describe.
    if (index < 0 || index >= static_cast<int>(m_volumes.size())) {
        m_warning->clear();
        return;
    }
    const bool fixed = DriveTypeOf(m_volumes[static_cast<std::size_t>(index)]) == DriveFixed;
    if (fixed) {
        m_warning->setText(QStringLiteral("It is recommended that you back your database up to a removable source "
                                          "periodiocially.  Backup to a fixed disk drive does not provide "
                                          "protection in case of disk drive failure."));
        // The advice concerns backups only, so a restore from a fixed disk shows no text.
        m_warning->setVisible(backupMode());
        return;
    }
    m_warning->setText(backupMode() ? QStringLiteral("Please insert the disk you plan to backup on and hit ok.")
                                    : QStringLiteral("Please insert your backup disk and hit ok."));
    // Needed after a fixed disk in a restore, which left the label hidden.
    m_warning->setVisible(true);
}

void frmDriveSelect::finish(bool chosen)
{
    const int index = m_drives->currentIndex();
    // OK without a valid volume turns into a cancel: "result" becomes False and the dialog is
    // rejected.
    chosen = chosen && index >= 0 && index < static_cast<int>(m_volumes.size());
    m_bag.item(QStringLiteral("result"), chosen);
    if (chosen) {
        const Volume& volume = m_volumes[static_cast<std::size_t>(index)];
        m_bag.item(QStringLiteral("Drive"), volume.root);
        // Stored as a plain 32-bit integer instead of the enum, so the caller can read it back as
        // a number.
        m_bag.item(QStringLiteral("DriveType"), std::int32_t{DriveTypeOf(volume)});
    }
    done(chosen ? Accepted : Rejected);
}
