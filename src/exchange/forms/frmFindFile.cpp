/*
 * Searches one drive for company files of a chosen kind whose names begin with the typed text,
 * lists the matches and hands the picked one to the company import. The caller sets the public
 * members and then calls load, which applies the kind and fills the drive list. findAllClicked
 * creates the finder, which reports its matches through nextMatch before findall returns. A set
 * m_finder means that a search is running; Find All, Cancel, Import and closing all test it.
 */
#include "frmFindFile.h"

#include "exchange/clsZip.h"

#include "frame/Drives.h"
#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/clsCompanies.h"

#include "platform/forms/BusyCursor.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int DialogWidth = 520;
constexpr int SearchHeight = 200;
constexpr int ResultsHeight = 180;
constexpr int PanelHeight = 79;

struct KindText {
    const char* caption;
    const char* extension;
};
// The position is the kind index shared by the radio buttons, kindClicked and initialSelection, so
// a changed order here changes what a caller's number selects.
constexpr std::array<KindText, 3> Kinds{{
    {"VDX - Veldrin 4 Data File", "VDX"},
    {"TRS - Company Data File", "TRS"},
    {"Zip - Compressed Data File", "ZIP"},
}};

// Case is ignored, so "abc.zip" and "ABC.ZIP" both count.
bool isArchive(const QString& name)
{
    return name.endsWith(QStringLiteral("ZIP"), Qt::CaseInsensitive);
}

} // namespace

frmFindFile::frmFindFile(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFindFile"));
    setWindowTitle(QStringLiteral("Find Company Data File"));
    PaintFormBackground(*this);
    createControls();
    StyleLabels(*this);
    RegisterFormLoad(*this);
}

// A running search is told to stop before the rest goes. m_closed makes sure that the panel is
// ended and the window count lowered once, and CheckOpenWindows comes after that so that it sees
// the lowered count.
frmFindFile::~frmFindFile()
{
    if (m_finder)
        m_finder->Cancel();
    if (!m_closed) {
        m_closed = true;
        m_panel->terminate();
        DecrementOpenWindowCount();
    }
    CheckOpenWindows();
}

void frmFindFile::createControls()
{
    auto* marker = new QFrame(this);
    marker->setGeometry(8, 8, DialogWidth - 16, SearchHeight - 16);
    DrawRoundedPanel(*this, *marker);
    const auto label = [this](const QString& text, const QRect& where) {
        auto* l = new QLabel(text, this);
        l->setStyleSheet(QStringLiteral("color: black;"));
        l->setGeometry(where);
    };
    label(QStringLiteral("Drive to search:"), QRect(20, 18, 120, 22));
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("cboDrives"));
    m_drives->setGeometry(140, 16, 220, 26);
    label(QStringLiteral("Select File Type to Search For:"), QRect(20, 50, 240, 22));
    for (std::size_t i = 0; i < Kinds.size(); ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(Kinds[i].caption), this);
        button->setObjectName(QStringLiteral("picLabel%1").arg(i));
        button->setGeometry(30, 74 + static_cast<int>(i) * 24, 240, 22);
        // The lambda keeps its own copy of the index, as it runs long after the loop has ended.
        const int index = static_cast<int>(i);
        connect(button, &QRadioButton::clicked, this, [this, index] { kindClicked(index); });
        m_kinds[i] = button;
    }
    label(QStringLiteral("File Name "), QRect(290, 74, 80, 22));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtName"));
    m_name->setGeometry(370, 72, 120, 24);
    label(QStringLiteral("(no extension)"), QRect(370, 98, 120, 20));
    label(QStringLiteral("( Try the ticker symbol here)"), QRect(290, 120, 210, 20));
    // m_findAll is created just below; the lambda reads the member only when the text changes,
    // which cannot happen before then.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) { m_findAll->setEnabled(!text.isEmpty()); });
    m_findAll = new QPushButton(QStringLiteral("Find All"), this);
    m_findAll->setObjectName(QStringLiteral("picFindAll"));
    m_findAll->setGeometry(290, 148, 96, 28);
    connect(m_findAll, &QPushButton::clicked, this, &frmFindFile::findAllClicked);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("picCancel"));
    m_cancel->setGeometry(396, 148, 96, 28);
    connect(m_cancel, &QPushButton::clicked, this, &frmFindFile::cancelClicked);

    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("List1"));
    m_results->setGeometry(8, SearchHeight, DialogWidth - 16, ResultsHeight);
    connect(m_results, &QListWidget::itemSelectionChanged, this,
            [this] { m_panel->setOkEnabled(!m_results->selectedItems().isEmpty()); });
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setOkText(QStringLiteral("Import"));
    m_panel->setOkEnabled(false);
    // With the constants above the panel lies at x 173, y 384, below the 200 pixels that the
    // window shows at first.
    m_panel->setGeometry(DialogWidth / 3, SearchHeight + ResultsHeight + 4, DialogWidth * 2 / 3, PanelHeight);
    m_panel->hide();
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmFindFile::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmFindFile::cancelClicked);
    // Until a search, the window ends at the top of the result list.
    setFixedSize(DialogWidth, SearchHeight);
}

void frmFindFile::load()
{
    // kindClicked indexes the table without a check, so numbers such as -1 or 3 must be stopped
    // here; they leave the extension as it was.
    if (initialSelection >= 0 && initialSelection < static_cast<std::int16_t>(Kinds.size()))
        kindClicked(initialSelection);
    m_drives->clear();
    m_drives->addItems(SearchableDriveEntries(MountedVolumes()));
    m_drives->setCurrentIndex(0);
}

void frmFindFile::kindClicked(int index)
{
    for (std::size_t i = 0; i < m_kinds.size(); ++i)
        m_kinds[i]->setChecked(static_cast<int>(i) == index);
    m_extension = QString::fromLatin1(Kinds[static_cast<std::size_t>(index)].extension);
}

// Makes room for the list and the panel: 200 + 180 + 79 + 8 gives a height of 467. A repeated
// search sets the same size again.
void frmFindFile::growToResults()
{
    setFixedSize(DialogWidth, SearchHeight + ResultsHeight + PanelHeight + 8);
    m_panel->show();
}

void frmFindFile::findAllClicked()
{
    if (m_finder || clsFileFinder::searching())
        return;
    // The finder must exist before the search starts, because cancelClicked decides by it whether
    // to stop a search or close the window.
    m_finder = std::make_unique<clsFileFinder>();
    m_cancel->show();
    forms::SetBusyCursor(true);
    m_results->clear();
    growToResults();
    m_finder->setInitialSearchPath(RootOfDriveEntry(m_drives->currentText()));
    // "AB" with the TRS kind gives the pattern "AB*.TRS".
    m_finder->setFileNameToSearchFor(m_name->text() + QStringLiteral("*.") + m_extension);
    m_finder->findall(this);
    forms::SetBusyCursor(false);
    // The list is also empty when archives were found but nextMatch turned each of them down.
    if (m_results->count() == 0)
        ShowMessage(QStringLiteral("Sorry, no files found."), MessageButtons::OK, MessageIcon::Information,
                    QStringLiteral("No Matches"));
    m_cancel->hide();
    // Dropping the finder ends the searching state. While it is set, Import does nothing, Find All
    // returns at once and Cancel does not close the window.
    m_finder.reset();
}

// During a search the first click only stops it and leaves the window open; without one the window
// closes.
void frmFindFile::cancelClicked()
{
    if (m_finder) {
        m_finder->Cancel();
        return;
    }
    reject();
}

// Escape and the title bar's close button also reach this method through QDialog, so the search is
// stopped here and not only in cancelClicked.
void frmFindFile::reject()
{
    if (m_finder)
        m_finder->Cancel();
    QDialog::reject();
}

// The item's text is the full path, because okClick reads it back as the file to import.
// continueSearch is left untouched, so this receiver does not end the search.
void frmFindFile::nextMatch(const QString& fileName, const QString& folder, bool& /*continueSearch*/)
{
    const QString path = QDir(folder).filePath(fileName);
    if (isArchive(fileName) && !clsZip().TRSInZipFile(path))
        return;
    m_results->addItem(path);
}

void frmFindFile::okClick()
{
    const QListWidgetItem* chosen = m_results->currentItem();
    if (!chosen || m_finder)
        return;
    const QString path = chosen->text();
    const QString text = isArchive(path) ? clsZip().UnzipFileToString(path, QStringLiteral("*.trs")) : QString();
    // The archive's text has been read by now, and the window is closed before the import opens
    // anything.
    accept();
    clsCompanies* companies = Companies();
    if (!companies)
        return;
    // For an archive the import gets the study's text itself instead of a path, and "MEMORY" marks
    // that.
    const QString kind = isArchive(path) ? QStringLiteral("MEMORY") : QString();
    const QString& source = isArchive(path) ? text : path;
    if (OpenQNT)
        companies->ImportAndOpenQNTData(source, kind);
    else
        companies->ImportAndOpenCompanyData(source, kind);
}
