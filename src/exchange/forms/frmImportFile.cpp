/*
 * Lets the user pick one company file by kind and folder and opens it as an imported company or a
 * check list. The kind index ties the radio buttons, the file pattern, the stored setting and the
 * archive handling together. A change of the file list arrives in listChanged, which sets the
 * state of OK; the OK button and an activated file both end in OkClicked. The kind and the last
 * used folder are kept in the FileImport settings for the next time.
 */
#include "frmImportFile.h"

#include "FolderFiles.h"
#include "frmFindFile.h"

#include "exchange/clsZip.h"

#include "frame/DialogProcedures.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/clsCompanies.h"

#include "platform/runtime/Convert.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

namespace {

constexpr int DialogWidth = 560;
constexpr int DialogHeight = 440;
constexpr int PanelHeight = 79;

struct KindText {
    const char* caption;
    const char* pattern;
};
// By index; shown from top to bottom in the order SDF, VDX, TRS, ZIP.
constexpr std::array<KindText, 4> Kinds{{
    {"VDX (Veldrin 4)", "*.VDX"},
    {"TRS (Ambrel Analysis software)", "*.TRS"},
    {"ZIP (Compressed TRS file)", "*.ZIP"},
    {"SDF (Harrowgate SDF file)", "*.SDF"},
}};
// Row and kind index differ: row 0 shows SDF, which is index 3. The display order can be changed
// here without altering the meaning of stored numbers.
constexpr std::array<int, 4> ShownOrder{frmImportFile::SDF, frmImportFile::VDX, frmImportFile::TRS,
                                        frmImportFile::ZIP};

// Gives an index that is valid for Kinds whatever the setting holds: "2" gives ZIP, while "7",
// "-1" or text that is not a number gives 0. kindClicked relies on this, as it does not check its
// index.
int storedKind()
{
    const QString stored = GetIniSetting(QStringLiteral("FileImport"), QStringLiteral("DefaultExt"));
    const int index = rt::IsNumeric(stored) ? static_cast<int>(rt::Val(stored)) : 0;
    return index >= 0 && index < static_cast<int>(Kinds.size()) ? index : 0;
}

} // namespace

frmImportFile::frmImportFile(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportFile"));
    setWindowTitle(QStringLiteral("Locate the file you want to import"));
    setFixedSize(DialogWidth, DialogHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    StyleLabels(*this);
    const QString last = GetIniSetting(QStringLiteral("FileImport"), QStringLiteral("LastLocation"));
    // A folder that can no longer be opened, or none stored yet, falls back to the home folder.
    if (!m_folderFiles->goTo(last))
        m_folderFiles->goTo(QDir::homePath());
    // Needs the controls made above. It also writes the index back, so an unusable stored value is
    // replaced by 0.
    kindClicked(storedKind());
}

// The child widgets are deleted by the base class after this body, so m_panel can still be used
// here.
frmImportFile::~frmImportFile()
{
    if (!m_closed) {
        m_closed = true;
        m_panel->terminate();
        DecrementOpenWindowCount();
    }
    CheckOpenWindows();
}

void frmImportFile::createControls()
{
    auto* marker = new QFrame(this);
    marker->setGeometry(8, 8, DialogWidth - 16, DialogHeight - PanelHeight - 12);
    DrawRoundedPanel(*this, *marker);
    auto* heading = new QLabel(QStringLiteral("What kind of file is it?"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
    heading->setGeometry(20, 16, 240, 22);
    for (std::size_t row = 0; row < ShownOrder.size(); ++row) {
        // The object name, the click handler and the slot in m_kinds use the kind index; only the
        // position uses the row. VDX is thus "picLabel0" but stands in row 1, at y 44 + 26 = 70.
        const int index = ShownOrder[row];
        auto* button = new QRadioButton(QString::fromLatin1(Kinds[static_cast<std::size_t>(index)].caption), this);
        button->setObjectName(QStringLiteral("picLabel%1").arg(index));
        button->setGeometry(24, 44 + static_cast<int>(row) * 26, 250, 24);
        connect(button, &QRadioButton::clicked, this, [this, index] { kindClicked(index); });
        m_kinds[static_cast<std::size_t>(index)] = button;
    }
    m_attachments = new QPushButton(QStringLiteral("Look in my Email Attachments"), this);
    m_attachments->setObjectName(QStringLiteral("picButton0"));
    m_attachments->setGeometry(300, 48, 230, 30);
    connect(m_attachments, &QPushButton::clicked, this, &frmImportFile::attachmentsClicked);
    m_finder = new QPushButton(QStringLiteral("File Finder"), this);
    m_finder->setObjectName(QStringLiteral("picButton1"));
    m_finder->setGeometry(300, 90, 230, 30);
    connect(m_finder, &QPushButton::clicked, this, &frmImportFile::fileFinderClicked);

    m_folderFiles = new FolderFiles(*this, QStringLiteral("ftv1"), QStringLiteral("File1"));
    m_folderFiles->tree().setGeometry(20, 156, 300, 190);
    m_folderFiles->files().setGeometry(330, 156, 200, 190);
    connect(m_folderFiles, &FolderFiles::listChanged, this, &frmImportFile::listChanged);
    // Activating a file bypasses the OK button and its enabled state, which is why OkClicked tests
    // for itself whether a file is selected.
    connect(m_folderFiles, &FolderFiles::fileActivated, this, &frmImportFile::OkClicked);

    // listChanged uses this panel, so it has to exist before the constructor's first goTo or
    // setPattern can change the list.
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(DialogWidth / 3, DialogHeight - PanelHeight, DialogWidth * 2 / 3, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmImportFile::OkClicked);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmImportFile::cancelClick);
}

// Takes an index from 0 to 3. The choice is stored at once and not at OK, so it is remembered even
// when the window is cancelled.
void frmImportFile::kindClicked(int index)
{
    m_kind = index;
    for (std::size_t i = 0; i < m_kinds.size(); ++i)
        m_kinds[i]->setChecked(static_cast<int>(i) == index);
    m_folderFiles->setPattern(QString::fromLatin1(Kinds[static_cast<std::size_t>(index)].pattern));
    PutIniSetting(QStringLiteral("FileImport"), QStringLiteral("DefaultExt"), QString::number(index));
}

// OK exactly while a file is listed, and then the first one is selected.
void frmImportFile::listChanged()
{
    QListWidget& files = m_folderFiles->files();
    const bool any = files.count() > 0;
    // A file that is already current stays so; a repeated signal does not move the user's choice
    // back to the top.
    if (any && !files.currentItem())
        files.setCurrentRow(0);
    m_panel->setOkEnabled(any);
}

void frmImportFile::attachmentsClicked()
{
    QString folder = GetIniSetting(QStringLiteral("Default"), QStringLiteral("AttachmentPath"));
    // The stored word "Empty" stands for a folder not chosen yet, so the user is asked first;
    // without a choice the tree stays where it is.
    if (folder == QStringLiteral("Empty")) {
        if (!ChooseAttachmentFolder())
            return;
        // The dialog's answer is only yes or no, so the chosen folder is read from the setting.
        folder = GetIniSetting(QStringLiteral("Default"), QStringLiteral("AttachmentPath"));
    }
    m_folderFiles->goTo(folder);
}

// The finder window takes this one's place and starts the import itself, so this window is
// rejected afterwards whatever came of the search.
void frmImportFile::fileFinderClicked()
{
    hide();
    {
        frmFindFile finder;
        // Kinds 0 to 2 mean the same in both windows. SDF, 3, is outside the finder's range, so no
        // kind is chosen there.
        finder.initialSelection = static_cast<std::int16_t>(m_kind);
        finder.OpenQNT = OpenQNT;
        // load reads initialSelection, so it has to come after the members are set.
        finder.load();
        finder.exec();
    }
    reject();
}

void frmImportFile::OkClicked()
{
    const QString path = m_folderFiles->currentFile();
    if (path.isEmpty())
        return;
    QString text;
    // The chosen kind decides whether the file is unpacked, not the ending of its name.
    if (m_kind == ZIP) {
        clsZip zip;
        // Without a study file the window stays for another choice.
        if (!zip.TRSInZipFile(path))
            return;
        text = zip.UnzipFileToString(path, QStringLiteral("*.TRS"));
    }
    // The folder is stored only once a file has been taken, so browsing and then cancelling leaves
    // the old one in place.
    PutIniSetting(QStringLiteral("FileImport"), QStringLiteral("LastLocation"), m_folderFiles->folder());
    accept();
    clsCompanies* companies = Companies();
    if (!companies)
        return;
    // "MEMORY" says that the source is the unpacked text and not a path.
    const QString kind = m_kind == ZIP ? QStringLiteral("MEMORY") : QString();
    const QString& source = m_kind == ZIP ? text : path;
    if (OpenQNT)
        companies->ImportAndOpenQNTData(source, kind);
    else
        companies->ImportAndOpenCompanyData(source, kind);
}

void frmImportFile::cancelClick()
{
    reject();
}

void ShowImportFileDialog(bool openAsCheckList)
{
    frmImportFile window;
    // Must be set before exec, because the click handlers read it while the window runs.
    window.OpenQNT = openAsCheckList;
    window.exec();
}
