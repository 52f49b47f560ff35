/*
 * Lets the user gather files of one extension from several folders and hands them to the companies
 * object for import. Names move from the folder's file list to the chosen list, while m_files
 * keeps each name with its folder; both must change together. The caller's collector brings the
 * extension and help topic in and takes the files and the result out. ShowSelectTRSsWindow keeps
 * at most one window and gives it fresh parameters on each call.
 */
#include "frmSelectTRSs.h"

#include "FolderFiles.h"

#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/clsCompanies.h"

#include "platform/runtime/Convert.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeView>

namespace {

constexpr int WindowWidth = 640;
constexpr int WindowHeight = 400;
constexpr int PanelHeight = 79;
const QString LastFolderKey = QStringLiteral("Import Other Files");

// The QPointer turns null by itself when the window is deleted, which tells ShowSelectTRSsWindow
// to build a new one.
QPointer<frmSelectTRSs>& theWindow()
{
    static QPointer<frmSelectTRSs> window;
    return window;
}

} // namespace

frmSelectTRSs::frmSelectTRSs(QWidget* parent) : QWidget(parent), m_files(std::make_shared<clsFileList>())
{
    setObjectName(QStringLiteral("frmSelectTRSs"));
    resize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    createControls();
    StyleLabels(*this);
    RegisterFormLoad(*this);
    const QString last = GetIniSetting(QStringLiteral("Setup"), LastFolderKey);
    // The folder of the last import is tried first; if it cannot be reached, the home folder is
    // used.
    if (!m_folderFiles->goTo(last))
        m_folderFiles->goTo(QDir::homePath());
    m_buttons[Remove]->setEnabled(false);
    m_buttons[QuickViewChosen]->setEnabled(false);
}

frmSelectTRSs::~frmSelectTRSs()
{
    // The panel is terminated and the count lowered only if that has not been done yet;
    // CheckOpenWindows is called either way.
    if (!m_closed) {
        m_closed = true;
        m_panel->terminate();
        DecrementOpenWindowCount();
    }
    CheckOpenWindows();
}

void frmSelectTRSs::createControls()
{
    const auto label = [this](const QString& text, int x) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("lblCaption"));
        l->setGeometry(x, 6, 200, 20);
    };
    label(QStringLiteral("Select Drive and Folder"), 10);
    label(QStringLiteral("Available"), 240);
    label(QStringLiteral("Files Selected"), 450);
    m_folderFiles = new FolderFiles(*this, QStringLiteral("FolderTreeview1"), QStringLiteral("File1"));
    m_folderFiles->setMultiSelect(true);
    m_folderFiles->tree().setGeometry(10, 28, 220, 250);
    m_folderFiles->files().setGeometry(240, 28, 180, 250);
    connect(m_folderFiles, &FolderFiles::listChanged, this, &frmSelectTRSs::availableChanged);
    // Activating a file does the same as the Add button, and a double click in the chosen list the
    // same as Remove.
    connect(m_folderFiles, &FolderFiles::fileActivated, this, &frmSelectTRSs::addClicked);
    m_chosen = new QListWidget(this);
    m_chosen->setObjectName(QStringLiteral("lstFiles"));
    m_chosen->setGeometry(450, 28, 180, 250);
    connect(m_chosen, &QListWidget::itemSelectionChanged, this, &frmSelectTRSs::chosenChanged);
    connect(m_chosen, &QListWidget::itemDoubleClicked, this, &frmSelectTRSs::removeClicked);

    struct ButtonPlace {
        const char* caption;
        QRect where;
    };
    // The position in this array is the index into m_buttons, so the order must match the values
    // of Button.
    const std::array<ButtonPlace, 4> places{{{">> Add >>", QRect(240, 284, 86, 28)},
                                              {"Quick View", QRect(334, 284, 86, 28)},
                                              // wider than the others, for its longer caption
                                              {"<< Remove <<", QRect(440, 284, 104, 28)},
                                              {"Quick View", QRect(550, 284, 86, 28)}}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        auto* b = new QPushButton(QString::fromLatin1(places[i].caption), this);
        b->setObjectName(QStringLiteral("picButtons%1").arg(i));
        b->setGeometry(places[i].where);
        b->setEnabled(false);
        m_buttons[i] = b;
    }
    connect(m_buttons[Add], &QPushButton::clicked, this, &frmSelectTRSs::addClicked);
    connect(m_buttons[Remove], &QPushButton::clicked, this, &frmSelectTRSs::removeClicked);
    connect(m_buttons[QuickViewAvailable], &QPushButton::clicked, this, [this] { quickView(QuickViewAvailable); });
    connect(m_buttons[QuickViewChosen], &QPushButton::clicked, this, [this] { quickView(QuickViewChosen); });

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(WindowWidth / 2, WindowHeight - PanelHeight, WindowWidth / 2, PanelHeight);
    m_panel->setOkEnabled(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmSelectTRSs::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmSelectTRSs::cancelClick);
}

// Prepares the window for a new selection, whether it was just built or is being reused. Null
// parameters give an empty extension and help topic 0.
void frmSelectTRSs::setParms(const std::shared_ptr<clsCollector>& parms)
{
    m_parms = parms;
    m_chosen->clear();
    // A new list rather than an emptied one: okClick puts the old one into the caller's collector,
    // where an import may still hold it.
    m_files = std::make_shared<clsFileList>();
    const QString extension = parms ? rt::CStr(parms->item(QStringLiteral("Extension"))) : QString();
    if (extension != m_extension)
        SetExtention(extension);
    const rt::Variant topic = parms ? parms->item(QStringLiteral("HelpContext")) : rt::Variant();
    setProperty(gelButtonPanel::HelpContextProperty, rt::IsNumeric(topic) ? rt::CLng(topic) : 0);
    m_panel->setOkEnabled(false);
}

// "TRS" gives the pattern "*.TRS" and the title "Select TRS files to be imported". The quick view
// buttons show for exactly that spelling and are hidden for other extensions.
void frmSelectTRSs::SetExtention(const QString& extension)
{
    m_extension = extension;
    m_folderFiles->setPattern(QStringLiteral("*.") + extension);
    setWindowTitle(QStringLiteral("Select ") + extension + QStringLiteral(" files to be imported"));
    const bool quickView = extension == QStringLiteral("TRS");
    m_buttons[QuickViewAvailable]->setVisible(quickView);
    m_buttons[QuickViewChosen]->setVisible(quickView);
}

// Add and its quick view need a selection in the folder's list; chosenChanged does the same for
// the other pair.
void frmSelectTRSs::availableChanged()
{
    const bool selected = !m_folderFiles->selectedFiles().isEmpty();
    m_buttons[Add]->setEnabled(selected);
    m_buttons[QuickViewAvailable]->setEnabled(selected);
}

void frmSelectTRSs::chosenChanged()
{
    const bool selected = !m_chosen->selectedItems().isEmpty();
    m_buttons[Remove]->setEnabled(selected);
    m_buttons[QuickViewChosen]->setEnabled(selected);
}

void frmSelectTRSs::addClicked()
{
    const QString folder = m_folderFiles->folder();
    for (const QString& name : m_folderFiles->selectedFiles()) {
        // A file that m_files does not accept gets no row, so the list on screen and m_files stay
        // in step.
        if (m_files->add({name, folder}))
            m_chosen->addItem(name);
    }
    m_folderFiles->files().clearSelection();
    // OK depends on the files gathered so far, not on what was selected just now.
    m_panel->setOkEnabled(m_files->size() > 0);
}

void frmSelectTRSs::removeClicked()
{
    const int row = m_chosen->currentRow();
    if (row < 0)
        return;
    // The name is read before the item is deleted. takeItem gives up ownership of the item, hence
    // the delete.
    m_files->remove(m_chosen->item(row)->text());
    delete m_chosen->takeItem(row);
    // The following item has moved up into the freed row and becomes current, so repeated clicks
    // remove one after another: with rows 0 to 3, removing row 1 selects the former row 2. After
    // the last row there is none to move up.
    if (row < m_chosen->count())
        m_chosen->setCurrentRow(row);
    m_panel->setOkEnabled(m_files->size() > 0);
}

// Needs the main window, which draws the graph. For an available file the folder on show completes
// the path.
void frmSelectTRSs::quickView(Button which)
{
    MainWindowService* main = mainWindowService();
    if (!main)
        return;
    if (which == QuickViewAvailable) {
        const QString file = m_folderFiles->currentFile();
        if (!file.isEmpty())
            main->QuickGraphFile(QDir(m_folderFiles->folder()).filePath(QFileInfo(file).fileName()));
        return;
    }
    const QListWidgetItem* item = m_chosen->currentItem();
    if (!item)
        return;
    // The chosen list shows names only, so the folder is looked up in m_files; the folder on show
    // may have changed since the file was added.
    for (const clsFile& file : m_files->items()) {
        if (file.Filename == item->text())
            main->QuickGraphFile(QDir(file.path).filePath(file.Filename));
    }
}

// The collector is filled before the window closes, and the import starts after that. The local
// parms keeps the collector alive and ImportOther needs nothing from the window, which closing may
// delete.
void frmSelectTRSs::okClick()
{
    if (m_files->size() == 0)
        return;
    hide();
    PutIniSetting(QStringLiteral("Setup"), LastFolderKey, m_folderFiles->folder());
    // Without a collector from the caller a new one carries the files to the import.
    const std::shared_ptr<clsCollector> parms = m_parms ? m_parms : std::make_shared<clsCollector>();
    parms->item(QStringLiteral("Files"), rt::Variant(rt::ObjectRef(m_files)));
    parms->item(QStringLiteral("result"), rt::Variant(true));
    closeWindow();
    if (clsCompanies* companies = Companies())
        companies->ImportOther(parms);
}

// A caller that passed a collector finds false under "result"; no import is started.
void frmSelectTRSs::cancelClick()
{
    if (m_parms)
        m_parms->item(QStringLiteral("result"), rt::Variant(false));
    closeWindow();
}

// Inside the main window the frame has to be closed, or it would stay behind without its content.
void frmSelectTRSs::closeWindow()
{
    if (m_frame)
        m_frame->close();
    else
        close();
}

void ShowSelectTRSsWindow(const std::shared_ptr<clsCollector>& parms)
{
    QPointer<frmSelectTRSs>& window = theWindow();
    if (!window) {
        window = new frmSelectTRSs;
        QMdiSubWindow* frame = JoinMainWindow(*window);
        window->setFrame(frame);
        // Closing the frame then deletes it together with the window inside, so the next call
        // starts with a new window.
        if (frame)
            frame->setAttribute(Qt::WA_DeleteOnClose);
        CenterForm(*window);
    }
    // Done for a reused window too, which drops the files gathered earlier, and before showing, so
    // that title and buttons already fit the extension.
    window->setParms(parms);
    if (QMdiSubWindow* frame = DocumentFrame(*window))
        frame->show();
    window->show();
    window->activateWindow();
    window->setFocus();
}
