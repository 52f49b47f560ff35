#include "frmDataSubSetup.h"

#include "frame/DataSubscription.h"
#include "frame/Drives.h"
#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "frame/Settings.h"
#include "frame/SubscriptionLogins.h"
#include "ui/forms/FolderTree.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTreeView>

namespace {

// 4995 by 4920 twips.
constexpr int WindowWidth = 333;
constexpr int WindowHeight = 328;
constexpr int PanelHeight = 79; // the dialog button panel's design height
constexpr int ListLeft = 12;
constexpr int ListTop = 52;
constexpr int ListWidth = WindowWidth - 2 * ListLeft;
constexpr int RowHeight = 24;
constexpr int Twips75 = 5;
constexpr int Twips25 = 2;
constexpr int Twips100 = 7;

struct SubscriptionRow {
    const char* name;
    const char* location;
};

// One row a kind, in the kinds' order.
constexpr SubscriptionRow Rows[] = {
    {"None", ""},
    {"Data Files on CD", ""},
    {"Harrowgate Data File Subscription", "https://www.harrowgate.com/"},
    {"Ambrel S&P Data Feed", "https://www.ambrel.org/"},
};

const QString SetupSection = QStringLiteral("Setup");

int storedChoice()
{
    bool numeric = false;
    const int value = GetIniSetting(SetupSection, QStringLiteral("SubscriptionValue")).toInt(&numeric);
    return numeric && value >= 0 && value < static_cast<int>(std::size(Rows)) ? value : 0;
}

QString storedFolder()
{
    const QString folder = GetIniSetting(SetupSection, QStringLiteral("Ambrel Files"));
    return folder != IniEmpty && FolderExists(folder) ? folder : QString();
}

// The volumes a data folder may be on, each by its root.
QStringList volumeRoots()
{
    QStringList roots;
    for (const Volume& volume : MountedVolumes()) {
        const DriveType type = DriveTypeOf(volume);
        if ((type == DriveRemovable || type == DriveFixed || type == DriveRemote || type == DriveCDRom) &&
            !roots.contains(volume.root))
            roots << volume.root;
    }
    if (!roots.contains(QDir::rootPath()))
        roots.prepend(QDir::rootPath());
    return roots;
}

// The volume of a path: the longest root it lies under.
QString rootOf(const QString& path, const QStringList& roots)
{
    QString best = QDir::rootPath();
    for (const QString& root : roots) {
        const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
        if ((path == root || path.startsWith(prefix)) && root.size() > best.size())
            best = root;
    }
    return best;
}

} // namespace

frmDataSubSetup::frmDataSubSetup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDataSubSetup"));
    setWindowTitle(QStringLiteral("Select Data File Subscription"));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    createControls();
    createLoginControls();
    StyleTextBoxes(*this);
    StyleLabels(*this);
    m_panel->setOkEnabled(true);
    for (const SubscriptionRow& row : Rows)
        m_cboDataSubscription->addItem(QString::fromUtf8(row.name));
    m_entryChoice = storedChoice();
    selectSilently(m_entryChoice);
    layoutFor(m_entryChoice);
    fillFor(m_entryChoice);
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

frmDataSubSetup::~frmDataSubSetup()
{
    m_panel->terminate();
}

void frmDataSubSetup::createControls()
{
    m_lblInstructions =
        new QLabel(QStringLiteral("Please select your data subscription from the Dropdown list below."), this);
    m_lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    m_lblInstructions->setWordWrap(true);
    m_lblInstructions->setGeometry(ListLeft, 8, ListWidth, 40);
    m_cboDataSubscription = new QComboBox(this);
    m_cboDataSubscription->setObjectName(QStringLiteral("cboDataSubscription"));
    m_cboDataSubscription->setGeometry(ListLeft, ListTop, ListWidth, RowHeight);
    connect(m_cboDataSubscription, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_settingByCode)
            kindChosen(index);
    });

    m_drive1 = new QComboBox(this);
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    for (const QString& root : volumeRoots())
        m_drive1->addItem(root, root);
    connect(m_drive1, &QComboBox::activated, this, &frmDataSubSetup::driveChosen);
    m_folders = new QFileSystemModel(this);
    m_dir1 = CreateFolderTree(*this, *m_folders, QStringLiteral("Dir1"));

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmDataSubSetup::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmDataSubSetup::cancelClick);
}

void frmDataSubSetup::createLoginControls()
{
    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setWordWrap(true);
    m_lblUsername = new QLabel(this);
    m_lblUsername->setObjectName(QStringLiteral("lblUsername"));
    m_txtUsername = new QLineEdit(this);
    m_txtUsername->setObjectName(QStringLiteral("txtUsername"));
    m_lblPassword = new QLabel(QStringLiteral("Password:"), this);
    m_lblPassword->setObjectName(QStringLiteral("lblPassword"));
    m_txtPassword = new QLineEdit(this);
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setEchoMode(QLineEdit::Password);
    connect(m_txtUsername, &QLineEdit::textEdited, this, &frmDataSubSetup::boxesChanged);
    connect(m_txtPassword, &QLineEdit::textEdited, this, &frmDataSubSetup::boxesChanged);
}

int frmDataSubSetup::selectedKind() const
{
    return m_cboDataSubscription->currentIndex();
}

// Selecting by code is no choice of the user's: the boxes keep what they hold.
void frmDataSubSetup::selectSilently(int kind)
{
    m_settingByCode = true;
    m_cboDataSubscription->setCurrentIndex(kind);
    m_settingByCode = false;
}

void frmDataSubSetup::kindChosen(int kind)
{
    layoutFor(kind);
    fillFor(kind);
}

void frmDataSubSetup::layoutFor(int kind)
{
    const bool folderKind = kind == Folder;
    const bool loginKind = kind == MakerService || kind == AmbrelService;
    m_drive1->setVisible(folderKind);
    m_dir1->setVisible(folderKind);
    for (QWidget* control : {static_cast<QWidget*>(m_lblInfo), static_cast<QWidget*>(m_lblUsername),
                             static_cast<QWidget*>(m_txtUsername), static_cast<QWidget*>(m_lblPassword),
                             static_cast<QWidget*>(m_txtPassword)})
        control->setVisible(loginKind);
    const int below = ListTop + RowHeight;
    if (folderKind) {
        m_drive1->setGeometry(ListLeft, below + Twips75, ListWidth, RowHeight);
        const int dirTop = m_drive1->geometry().bottom() + 1 + Twips25;
        m_dir1->setGeometry(ListLeft, dirTop, ListWidth, WindowHeight - PanelHeight - 4 - dirTop);
    }
    if (loginKind) {
        const bool maker = kind == MakerService;
        m_lblUsername->setText(maker ? QStringLiteral("Email Address: ") : QStringLiteral("ID: "));
        m_lblInfo->setText(maker ? QStringLiteral("Please enter your E-mail Address and Harrowgate password and "
                                                  "click 'Ok'.  Otherwise click 'Cancel' to exit")
                                 : QStringLiteral("Please enter your Ambrel ID and password and click 'Ok'.  "
                                                  "Otherwise click 'Cancel' to exit"));
        m_lblInfo->setGeometry(ListLeft, below + Twips100, ListWidth, 48);
        const int userTop = m_lblInfo->geometry().bottom() + 1 + Twips25;
        m_lblUsername->setGeometry(ListLeft, userTop, 100, RowHeight);
        m_txtUsername->setGeometry(ListLeft + 104, userTop, ListWidth - 104, RowHeight);
        const int passwordTop = userTop + RowHeight + Twips75;
        m_lblPassword->setGeometry(ListLeft, passwordTop, 100, RowHeight);
        m_txtPassword->setGeometry(ListLeft + 104, passwordTop, ListWidth - 104, RowHeight);
    }
}

void frmDataSubSetup::fillFor(int kind)
{
    if (kind == Folder) {
        // Without a usable stored folder the list starts where a user's files are.
        const QString stored = storedFolder();
        setFolder(stored.isEmpty() ? QDir::homePath() : stored);
        return;
    }
    if (kind != MakerService && kind != AmbrelService)
        return;
    const SubscriptionLogin login = kind == MakerService ? CVUserInformation() : AmbrelUserInformation();
    m_txtUsername->setText(login.user == IniEmpty ? QString() : login.user);
    m_txtPassword->setText(login.password);
}

QString frmDataSubSetup::folder() const
{
    const QModelIndex current = m_dir1->currentIndex();
    return current.isValid() ? m_folders->filePath(current) : QString();
}

void frmDataSubSetup::setFolder(const QString& path)
{
    if (!ShowFolderInTree(*m_dir1, *m_folders, path))
        return;
    const QModelIndex index = m_dir1->currentIndex();
    const int drive = m_drive1->findData(rootOf(m_folders->filePath(index), volumeRoots()));
    if (drive >= 0)
        m_drive1->setCurrentIndex(drive);
}

void frmDataSubSetup::driveChosen(int index)
{
    const QString root = m_drive1->itemData(index).toString();
    const QFileInfo volume(root);
    if (!volume.isDir() || !volume.isReadable()) {
        ShowMessage(QStringLiteral("This device is not available."), MessageButtons::OK, MessageIcon::Critical,
                    QStringLiteral("Device error"));
        const int back = m_drive1->findData(rootOf(folder(), volumeRoots()));
        m_drive1->setCurrentIndex(back >= 0 ? back : 0);
        return;
    }
    setFolder(root);
}

void frmDataSubSetup::boxesChanged()
{
    m_panel->setOkEnabled(!m_txtUsername->text().isEmpty() && !m_txtPassword->text().isEmpty());
}

void frmDataSubSetup::storeChoice(int kind)
{
    const SubscriptionRow& row = Rows[kind];
    SaveSubscriptionSettings(QString::fromUtf8(row.name), QString::number(kind), QString::fromUtf8(row.location),
                             QString::number(kind));
}

void frmDataSubSetup::okClick()
{
    const int kind = selectedKind();
    if (kind != m_entryChoice)
        storeChoice(kind);
    if (kind == Folder) {
        const QString chosen = folder();
        if (!chosen.isEmpty()) {
            PutIniSetting(SetupSection, QStringLiteral("Ambrel Files"), chosen);
            AmbrelFilesFolder = chosen;
        }
    } else if (kind == MakerService) {
        SetCVUserInformation(m_txtUsername->text(), m_txtPassword->text());
    } else if (kind == AmbrelService) {
        SetAmbrelUserInformation(m_txtUsername->text(), m_txtPassword->text());
    }
    m_entryChoice = kind;
    m_txtPassword->clear();
    accept();
}

void frmDataSubSetup::cancelClick()
{
    reject();
}

void frmDataSubSetup::reject()
{
    selectSilently(m_entryChoice);
    m_txtPassword->clear();
    QDialog::reject();
}

void frmDataSubSetup::closeEvent(QCloseEvent* event)
{
    // The close box keeps a changed choice, without its folder or login.
    if (selectedKind() != m_entryChoice) {
        storeChoice(selectedKind());
        m_entryChoice = selectedKind();
    }
    QDialog::closeEvent(event);
}

