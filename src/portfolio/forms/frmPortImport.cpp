/*
 * Lets the user browse to a portfolio package, choose how duplicate companies are treated, and
 * start the import. A click in the folder tree runs showFolder, which relists the packages,
 * enables or disables OK and moves the tree to that folder. okClick joins the remembered folder
 * with the selected file name and passes the path and the answer to the callback given to the
 * constructor. The dialog itself does not open the package.
 */
#include "frmPortImport.h"

#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeView>

#include <utility>

namespace {

constexpr int WindowWidth = 680;
constexpr int WindowHeight = 490;
constexpr int PanelHeight = 79;
constexpr int Margin = 12;

// The position in this array is the number handed to the import as its duplicate option, so
// reordering the captions changes what each answer means.
const std::array<const char*, 3> OptionCaptions{
    "Overwrite existing companies with imported companies for all duplicates",
    "Do not overwrite any companies in my stock library.  Use my existing copy of the company with the imported "
    "share information.",
    "Prompt me before overwriting any duplicates."};

} // namespace

// showFolder comes last because it fills the list, sets the OK button and moves the tree, which
// createControls has to make first.
frmPortImport::frmPortImport(Import import, QWidget* parent) : QDialog(parent), m_import(std::move(import))
{
    setObjectName(QStringLiteral("frmPortImport"));
    setWindowTitle(QStringLiteral("Locate the Veldrin Portfolio you what to Import:"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    createControls();
    StyleLabels(*this);
    showFolder(QDir::homePath());
}

frmPortImport::~frmPortImport()
{
    m_panel->terminate();
}

void frmPortImport::createControls()
{
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QDir::rootPath());
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("Dir1"));
    m_tree->setModel(m_folders);
    // Column 0 is the folder name; the model's other columns (size, type, date) are hidden. This
    // has to follow setModel, as the tree takes its columns from the model.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->setHeaderHidden(true);
    m_tree->setGeometry(Margin, Margin, 330, 230);
    connect(m_tree, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { showFolder(m_folders->filePath(index)); });

    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setGeometry(Margin + 340, Margin, WindowWidth - 2 * Margin - 340, 230);

    auto* question = new QLabel(QStringLiteral("Some companies in the imported portfolio may already be saved in your "
                                               "existing stock library.  How would you like to deal with these "
                                               "duplicates?"),
                                this);
    question->setObjectName(QStringLiteral("lblQuestion"));
    question->setWordWrap(true);
    question->setGeometry(Margin, 250, WindowWidth - 2 * Margin, 36);
    // The captions wrap beside their buttons: a radio button's own text cannot.
    for (std::size_t i = 0; i < OptionCaptions.size(); ++i) {
        const QString caption = QString::fromLatin1(OptionCaptions[i]);
        // The rows start at 290, 326 and 362; the last label ends at 396, above the panel's top at
        // 411.
        const int top = 290 + static_cast<int>(i) * 36;
        auto* option = new QRadioButton(this);
        option->setObjectName(QStringLiteral("optDuplicates%1").arg(i));
        // The button has no text of its own, so a screen reader gets the caption from here.
        option->setAccessibleName(caption);
        option->setGeometry(Margin, top, 22, 22);
        auto* text = new QLabel(caption, this);
        text->setObjectName(QStringLiteral("lblDuplicates%1").arg(i));
        text->setWordWrap(true);
        text->setGeometry(Margin + 26, top, WindowWidth - 2 * Margin - 26, 34);
        m_options[i] = option;
    }
    // Buttons with the same parent exclude each other in Qt, so once one is checked there is
    // always an answer. The preset is to ask before overwriting.
    m_options[2]->setChecked(true);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    m_panel->setOkEnabled(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmPortImport::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::reject);
}

void frmPortImport::showFolder(const QString& folder)
{
    m_folder = folder;
    m_files->clear();
    const QStringList packages =
        QDir(folder).entryList({QStringLiteral("*.vdp")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_files->addItems(packages);
    // Set on each change of folder, so moving from a folder with packages to one without disables
    // OK again.
    m_panel->setOkEnabled(!packages.isEmpty());
    if (!packages.isEmpty())
        m_files->setCurrentRow(0);
    if (m_folders) {
        // Setting the current index does not emit clicked, so this does not call showFolder again.
        const QModelIndex shown = m_folders->index(folder);
        m_tree->setCurrentIndex(shown);
        m_tree->scrollTo(shown);
    }
}

// Returns the checked button's position, 0 to 2. The fallback 2 is the same answer as the preset.
std::int16_t frmPortImport::chosenOption() const
{
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        if (m_options[i]->isChecked())
            return static_cast<std::int16_t>(i);
    }
    return 2;
}

void frmPortImport::okClick()
{
    QListWidgetItem* chosen = m_files->currentItem();
    if (!chosen)
        return;
    // The dialog leaves the screen before the import runs, so it does not stand in front of
    // anything the import shows. accept follows once the callback has returned.
    hide();
    // Calling an empty std::function would throw, hence the test. Folder "C:/Data" and file
    // "Growth.vdp" give "C:/Data/Growth.vdp".
    if (m_import)
        m_import(QDir(m_folder).filePath(chosen->text()), chosenOption());
    accept();
}
