/*
 * Exports one company to a folder picked in a tree, in one of two formats, the TRS one optionally
 * zipped. The caller passes the company in through the parameters before the dialog runs. On OK,
 * study turns them into a clsTRS, either a ready one or one loaded by company id, and exportStudy
 * writes it in the format held in m_format. FolderFiles supplies the folder and reports each
 * change, which sets the state of the OK button. The dialog closes after OK whether or not the
 * export worked.
 */
#include "frmExportCompany.h"

#include "FolderFiles.h"

#include "exchange/CompanyExportRun.h"

#include "frame/MessageService.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "study/CompanyFileIO.h"
#include "study/clsTRS.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeView>

namespace {

constexpr int DialogWidth = 560;
constexpr int DialogHeight = 420;
constexpr int PanelHeight = 79;

const QString VeldrinDescription = QStringLiteral(
    "The Veldrin format will preserve your notes and additional judgement, but it is not compatable with other "
    "analysis software.");
const QString TrsDescription = QStringLiteral("The TRS format can be used by all Ambrel analysis software.  This format ") +
                               QStringLiteral("has no place for notes and some other Veldrin specific items.");

QLabel* heading(const QString& text, QWidget* parent, const QRect& where)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
    label->setGeometry(where);
    return label;
}

// Gives ExportTarget a callback that takes just the description, while ShowMessage can also take
// buttons, an icon and a title.
void reportFailure(const QString& description)
{
    ShowMessage(description);
}

} // namespace

frmExportCompany::frmExportCompany(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExportCompany"));
    setWindowTitle(QStringLiteral("Export Company"));
    setFixedSize(DialogWidth, DialogHeight);
    PaintFormBackground(*this);
    SetFormIcon(*this);
    RegisterFormLoad(*this);
    createControls();
    StyleLabels(*this);
    const QString start = GetIniSetting(QStringLiteral("Export"), QStringLiteral("DefaultLocation"));
    // The home folder is the fallback both when no location is stored and when goTo can't find the
    // stored one.
    if (start == IniEmpty || !m_folders->goTo(start))
        m_folders->goTo(QDir::homePath());
    formatClicked(VeldrinFormat);
}

frmExportCompany::~frmExportCompany()
{
    closeSteps();
    CheckOpenWindows();
}

void frmExportCompany::createControls()
{
    // Each area starts at 8 and is 420 - 79 - 12 = 329 high, so it ends at 337, just above the
    // button panel at 341.
    for (const QRect& area : {QRect(8, 8, 250, DialogHeight - PanelHeight - 12),
                              QRect(266, 8, DialogWidth - 274, DialogHeight - PanelHeight - 12)}) {
        auto* marker = new QFrame(this);
        marker->setGeometry(area);
        DrawRoundedPanel(*this, *marker);
    }
    heading(QStringLiteral("Select File Format:"), this, QRect(20, 16, 226, 22));
    // The position in this array is the format number passed to formatClicked, so the order must
    // agree with the format constants that m_format is compared with.
    const std::array<const char*, 2> captions{"Save in Veldrin Format", "Save in TRS Format"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(captions[i]), this);
        button->setObjectName(QStringLiteral("picLabel%1").arg(i));
        button->setGeometry(24, 46 + static_cast<int>(i) * 28, 222, 24);
        const int format = static_cast<int>(i);
        // The number is captured by value because the loop variable is gone when the click comes.
        // clicked isn't sent by setChecked, so formatClicked can set the buttons without calling
        // itself again.
        connect(button, &QRadioButton::clicked, this, [this, format] { formatClicked(format); });
        m_formats[i] = button;
    }
    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("lblFFDesc"));
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setStyleSheet(QStringLiteral("color: black;"));
    m_description->setGeometry(24, 110, 222, 120);
    m_zip = new QCheckBox(QStringLiteral("Zip it!"), this);
    m_zip->setObjectName(QStringLiteral("picZip"));
    m_zip->setGeometry(24, 240, 222, 24);

    heading(QStringLiteral("Set Export Destination:"), this, QRect(278, 16, 260, 22));
    m_folders = new FolderFiles(*this, QStringLiteral("ftv1"), QStringLiteral("lstUnused"));
    m_folders->tree().setGeometry(278, 44, DialogWidth - 298, DialogHeight - PanelHeight - 60);
    // The file list is hidden but still refilled, because its listChanged signal is what announces
    // a new folder.
    m_folders->files().hide();
    // folderChanged uses m_panel, which is created further down, so nothing may change the folder
    // or the pattern before the panel exists.
    connect(m_folders, &FolderFiles::listChanged, this, &frmExportCompany::folderChanged);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setOkText(QStringLiteral("Export"));
    m_panel->setGeometry(DialogWidth / 3, DialogHeight - PanelHeight, DialogWidth * 2 / 3, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmExportCompany::OkClicked);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmExportCompany::CancelClicked);
}

// Keeps the buttons, the description and the zip box in step with m_format. The constructor calls
// it once to set the first state.
void frmExportCompany::formatClicked(int format)
{
    m_format = format;
    for (std::size_t i = 0; i < m_formats.size(); ++i)
        m_formats[i]->setChecked(static_cast<int>(i) == format);
    const bool trs = format == TrsFormat;
    m_description->setText(trs ? TrsDescription : VeldrinDescription);
    m_zip->setVisible(trs);
}

// Every folder of the tree has a file-system path here; OK waits only for a choice.
void frmExportCompany::folderChanged()
{
    m_panel->setOkEnabled(!m_folders->folder().isEmpty());
}

// A ready object under "trs" wins over "companyID". Null comes back when there are no parameters,
// the id isn't numeric or the load fails, and OkClicked then reports a failed export.
std::shared_ptr<clsTRS> frmExportCompany::study() const
{
    if (!m_parameters)
        return nullptr;
    if (auto own = m_parameters->item(QStringLiteral("trs")).objectAs<clsTRS>())
        return own;
    const rt::Variant id = m_parameters->item(QStringLiteral("companyID"));
    if (!rt::IsNumeric(id))
        return nullptr;
    const std::int32_t companyID = rt::CLng(id);
    // The notice about unsaved changes doesn't stop the export; the study is loaded by its id
    // afterwards all the same.
    const QStringList unsaved = CompanyExportRun::unsavedCompanies({{companyID, QString()}});
    if (!unsaved.isEmpty())
        ShowMessage(CompanyExportRun::unsavedNotice(unsaved), MessageButtons::OK, MessageIcon::Information,
                    QStringLiteral("Unsaved Changes"));
    auto loaded = std::make_shared<clsTRS>();
    return loaded->DBtoTRS(companyID) ? loaded : nullptr;
}

// The format is tested first, so a tick left in the hidden zip box has no effect outside the TRS
// format. For a zip, an empty archive name from ExportTarget counts as failure and exportAdd isn't
// called.
bool frmExportCompany::exportStudy(clsTRS& trs, const QString& folder) const
{
    if (m_format == VeldrinFormat)
        return trs.TRSToVDX(folder, false);
    if (!m_zip->isChecked())
        return trs.TRSToFile(folder, false);
    const QString archive = ExportTarget(trs.ticker, folder, QStringLiteral(".ZIP"), false, reportFailure);
    return !archive.isEmpty() && trs.exportAdd(archive);
}

void frmExportCompany::OkClicked()
{
    const QString folder = m_folders->folder();
    // Stays false without a folder, without a study, after a failed write or after an rt::Error,
    // so all of these end in the same closing message. An error shows its own description before
    // it.
    bool exported = false;
    if (!folder.isEmpty()) {
        PutIniSetting(QStringLiteral("Export"), QStringLiteral("DefaultLocation"), folder);
        try {
            if (const std::shared_ptr<clsTRS> trs = study())
                exported = exportStudy(*trs, folder);
        } catch (const rt::Error& e) {
            ShowMessage(e.description());
        }
    }
    if (!exported)
        ShowMessage(QStringLiteral("File was not exported successfully"));
    accept();
}

void frmExportCompany::CancelClicked()
{
    reject();
}

// Lets go of the parameters as well, so the dialog no longer shares in keeping the study alive.
// The window count falls here, before the destructor calls CheckOpenWindows.
void frmExportCompany::closeSteps()
{
    if (m_closed)
        return;
    m_closed = true;
    m_panel->terminate();
    m_parameters.reset();
    DecrementOpenWindowCount();
}

void ShowExportCompanyDialog(const std::shared_ptr<clsCollector>& parameters)
{
    frmExportCompany window;
    // study reads the parameters when OK is clicked inside exec, so they have to be set first.
    window.setParameters(parameters);
    window.exec();
}
