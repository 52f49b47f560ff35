/*
 * Shows the library's companies in a grid and lets the user pick one, by the Open button or a
 * double click. The constructor builds the controls, fills the grid through fillList and puts a
 * true "result" in the caller's bag. After that openClick adds the chosen id and accepts, while
 * cancelClick turns "result" to false and rejects. The bag is held by reference, so it must
 * outlive the dialog.
 */
#include "frmMissingJudgment.h"

#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QLabel>

namespace {

// The pixel sizes are the twips divided by 15: 5085 / 15 = 339 and 5550 / 15 = 370.
constexpr int Width = 339; // 5085 x 5550 twips
constexpr int Height = 370;
constexpr int PanelHeight = 79;
constexpr draw::Colour Stripe = 0xE0EEF0;

QString cellText(const db::Snapshot& rows, const char* field)
{
    // A field that can't be read or formatted gives an empty cell, so one bad value doesn't cost
    // the list its whole row.
    try {
        return rt::Format(rows.field(QString::fromLatin1(field)));
    } catch (const rt::Error&) {
        return QString();
    }
}

} // namespace

frmMissingJudgment::frmMissingJudgment(clsCollector& params, db::Database* library, QWidget* parent)
    : QDialog(parent), m_params(params), m_grid(std::make_unique<grid::FlexGrid>())
{
    setObjectName(QStringLiteral("frmMissingJudgment"));
    setWindowTitle(QStringLiteral("Companies Needing Judgment"));
    setFixedSize(Width, Height);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    auto* heading = new QLabel(QStringLiteral("Missing Judgment"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setGeometry(12, 6, Width - 24, 24);
    m_view = new grid::FlexGridView(this);
    m_view->setObjectName(QStringLiteral("grdCompanies"));
    // The height comes to 370 - 79 - 36 = 255, so the grid ends at 287, four pixels above the
    // button panel at 291.
    m_view->setGeometry(12, 32, Width - 24, Height - PanelHeight - 36);
    m_view->setShowGrid(false);
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setOkText(QStringLiteral("Open"));
    m_panel->setOkTipText(QStringLiteral("Update all Companies"));
    m_panel->setCancelTipText(QStringLiteral("Cancel Update Process"));
    m_panel->setGeometry(0, Height - PanelHeight, Width, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmMissingJudgment::openClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmMissingJudgment::cancelClick);
    connect(m_view, &grid::GridView::dblClick, this, &frmMissingJudgment::openClick);
    StyleLabels(*this);
    CenterForm(*this);
    fillList(library);
    m_view->setGrid(m_grid.get());
    m_params.item(QStringLiteral("result"), rt::Variant(true));
}

frmMissingJudgment::~frmMissingJudgment()
{
    m_panel->terminate();
    DecrementOpenWindowCount();
    CheckOpenWindows();
}

void frmMissingJudgment::fillList(db::Database* library)
{
    m_grid->setCols(4);
    m_grid->setRows(0);
    m_grid->setFixedRows(0);
    // Column 0 holds the company id at width 0: the user doesn't see it, but openClick reads it
    // from there.
    static constexpr int widths[4] = {0, 750, 2800, 950};
    for (int c = 0; c < 4; ++c)
        m_grid->setColWidth(c, widths[c]);
    // Without a library the grid stays empty with its four columns set up, and the dialog still
    // opens.
    if (!library)
        return;
    // An error from the query or from moving through it ends the filling quietly; rows added
    // before it stay in the grid.
    try {
        for (db::Snapshot rows =
                 library->openQuery(QStringLiteral("SELECT * FROM Company WHERE not SyncOutlierFlag"));
             !rows.eof(); rows.moveNext()) {
            m_grid->addCells({cellText(rows, "CompanyId"), cellText(rows, "Ticker"), cellText(rows, "Name"),
                              cellText(rows, "DateOfData")});
            // Every second row is striped.
            if (m_grid->Rows() % 2 == 1)
                for (int c = 0; c < 4; ++c)
                    m_grid->setCellBackColor(m_grid->Rows() - 1, c, Stripe);
        }
    } catch (const rt::Error&) {
    }
}

void frmMissingJudgment::openClick()
{
    // With no rows there is no id to read, so "companyID" is left as it was and the dialog still
    // accepts.
    if (m_grid->Rows() > 0)
        m_params.item(QStringLiteral("companyID"), rt::Variant(m_grid->TextMatrix(m_grid->Row(), 0)));
    accept();
}

void frmMissingJudgment::cancelClick()
{
    m_params.item(QStringLiteral("result"), rt::Variant(false));
    reject();
}
