/*
 * Tells the user that the finder database cannot be used and records the answer in m_choice. The
 * choice starts as Cancel and only the open button's handler changes it, so every other way out of
 * the dialog reads as Cancel in result().
 */
#include "frmOpenCompanyDB.h"

#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int WindowWidth = 400;
constexpr int WindowHeight = 250;
constexpr int PanelHeight = 79;

} // namespace

frmOpenCompanyDB::frmOpenCompanyDB(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOpenCompanyDB"));
    setWindowTitle(QStringLiteral("Find Company Database"));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);

    auto* message = new QLabel(
        QStringLiteral("Your currently specified Finder Database (Company.MDB) is missing or invalid.  Click on the "
                       "button below to locate a valid database.  You can use the original database from you "
                       "installation CD.  If you chose to cancel you will not be able to use the Company Finder."),
        this);
    message->setObjectName(QStringLiteral("lblMessage"));
    message->setWordWrap(true);
    message->setGeometry(20, 12, WindowWidth - 40, 90);
    auto* open = new QPushButton(QStringLiteral("Open an existing Finder database"), this);
    open->setObjectName(QStringLiteral("cmdOpen"));
    // The button spans 116 to 152, between the message ending at 102 and the panel starting at 250
    // - 79 = 171.
    open->setGeometry(60, 116, WindowWidth - 120, 36);
    connect(open, &QPushButton::clicked, this, [this] {
        // Set before accept(), so that result() is already right when the dialog reports that it
        // has finished.
        m_choice = OpenCompanyDBChoice::OpenExisting;
        accept();
    });
    StyleLabels(*this);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setOkVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmOpenCompanyDB::reject);
    CenterForm(*this);
}

frmOpenCompanyDB::~frmOpenCompanyDB()
{
    // No null test is needed, as the constructor always makes the panel, and child widgets are
    // deleted only after this body.
    m_panel->terminate();
}

