/*
 * Runs a modal folder choice and returns the answer through a pass record that the dialog holds by
 * reference. ShowFolderPicker fills the record, runs the window and reads the record afterwards.
 * Each change of the current folder in the tree sets the OK button, and okClick checks the folder
 * once more before it writes the result.
 */
#include "frmGetPath.h"

#include "FolderTree.h"
#include "FormStyle.h"
#include "gelButtonPanel.h"

#include "frame/clsStrPass.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace {

constexpr int DialogWidth = 360;
constexpr int DialogHeight = 420;
constexpr int PanelHeight = 79;
constexpr int Indent = 20;

} // namespace

frmGetPath::frmGetPath(clsStrPass& istr_pass, std::int32_t HelpTopic, QWidget* parent)
    : QDialog(parent), m_pass(istr_pass)
{
    setObjectName(QStringLiteral("frmGetPath"));
    setWindowTitle(m_pass.strTitle);
    setProperty("HelpContextID", HelpTopic);
    setFixedSize(DialogWidth, DialogHeight);
    PaintFormBackground(*this);

    m_model = new QFileSystemModel(this);
    m_tree = CreateFolderTree(*this, *m_model, QStringLiteral("ftv1"));
    m_tree->setIndentation(Indent);
    // The tree ends at y 10 + 325 = 335, which leaves 6 pixels above the panel at 420 - 79 = 341.
    m_tree->setGeometry(10, 10, DialogWidth - 20, DialogHeight - PanelHeight - 16);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &frmGetPath::folderSelected);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setGeometry(DialogWidth / 4, DialogHeight - PanelHeight, DialogWidth * 3 / 4, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmGetPath::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmGetPath::cancelClick);
    // The signals are already connected, so a change of current folder made here runs
    // folderSelected too.
    StartPath(m_pass.strResult);
    m_panel->setOkEnabled(true);
}

frmGetPath::~frmGetPath()
{
    // The panel is a child widget, deleted only after this body, so it still exists here.
    m_panel->terminate();
}

void frmGetPath::StartPath(const QString& folder)
{
    ShowFolderInTree(*m_tree, *m_model, folder);
}

QString frmGetPath::selectedFolder() const
{
    const QModelIndex current = m_tree->currentIndex();
    return current.isValid() ? m_model->filePath(current) : QString();
}

// Only a folder with a path can be chosen.
void frmGetPath::folderSelected()
{
    m_panel->setOkEnabled(!selectedFolder().isEmpty());
}

void frmGetPath::okClick()
{
    const QString folder = selectedFolder();
    if (folder.isEmpty())
        return;
    m_pass.blnResult = true;
    m_pass.strResult = folder;
    accept();
}

void frmGetPath::cancelClick()
{
    m_pass.blnResult = false;
    reject();
}

QString ShowFolderPicker(const QString& startFolder, const QString& title, std::int32_t helpTopic)
{
    clsStrPass pass;
    pass.strTitle = title;
    pass.strResult = startFolder;
    frmGetPath window(pass, helpTopic);
    window.exec();
    // An empty string can only mean that nothing was chosen, since okClick refuses an empty
    // folder.
    return pass.blnResult ? pass.strResult : QString();
}
