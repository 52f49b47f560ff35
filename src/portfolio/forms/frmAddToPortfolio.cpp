/*
 * Lets the user pick one library company and a share count, and hands both to the caller's
 * collector. The constructor builds the controls, fills the grid from the database sorted by name,
 * then subscribes to wheel notifications and filters its children's keys. Clicks and typed letters
 * move the grid's current row, and OK is enabled while that row is a company. okClick reads the
 * row and the share box into the collector, so setParms has to come before OK can have any effect.
 */
#include "frmAddToPortfolio.h"

#include "DialogTextBox.h"

#include "frame/HeldEvent.h"
#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "frame/forms/WindowPlacement.h"
#include "library/CurrentLibrary.h"
#include "shell/forms/MouseWheelReport.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"
#include "ui/frmTimer.h"

#include "platform/db/Database.h"
#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int WindowWidth = 388;
constexpr int WindowHeight = 400;
constexpr int PanelHeight = 79;
constexpr int Margin = 12;
constexpr int GridHeight = 260;

// The left join keeps a company that matches no exchange; its Exchange field is then Null. The
// field order is the grid's column order, IdColumn to ExchangeColumn.
const QString Companies = QStringLiteral(
    "SELECT Company.CompanyId, Company.Name, Company.Ticker, Exchange.Exchange "
    "FROM Company LEFT JOIN Exchange ON Company.ExchangeID = Exchange.ExchangeId");

// Null and Empty become blank text and do not reach rt::CStr, so a company without an exchange
// gets an empty cell.
QString cellText(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty() ? QString() : rt::CStr(value);
}

} // namespace

// The order matters: setUpGrid attaches m_grid to the view made by createControls, and
// loadCompanies ends in sortBy, which uses the panel. The event filters go on last so that
// findChildren reaches the controls made above.
frmAddToPortfolio::frmAddToPortfolio(QWidget* parent) : QDialog(parent), m_timer(new frmTimer(this))
{
    setObjectName(QStringLiteral("frmAddToPortfolio"));
    setWindowTitle(QStringLiteral("Select Company to Add to Portfolio"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    SetFormIcon(*this);
    createControls();
    StyleLabels(*this);
    StyleTextBoxes(*this);
    setUpGrid();
    loadCompanies();
    RestoreWindowPlacement(*this);
    m_placed = true;
    subscribeMouseWheel();
    m_timer->timer().setInterval(TypeAheadMilliseconds);
    // Fires once per pause: "N" and "I" typed within a second search for "NI", while after a
    // longer gap the "I" starts a new search.
    connect(m_timer, &frmTimer::Timer, this, [this] {
        m_search.clear();
        m_timer->timer().stop();
    });
    // The window sees the keys before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// The wheel subscription calls into this window, so it is dropped before the held event it came
// from. The panel can still be used here, as Qt deletes child widgets after this body has run.
frmAddToPortfolio::~frmAddToPortfolio()
{
    m_timer->timer().stop();
    m_mouseWheel.reset();
    m_mouseWheelHeld.reset();
    m_parms = nullptr;
    m_panel->terminate();
    CheckOpenWindows();
}

void frmAddToPortfolio::createControls()
{
    m_view = new grid::FlexGridView(this);
    m_view->setObjectName(QStringLiteral("grdCompanies"));
    m_view->setGeometry(Margin, Margin, WindowWidth - 2 * Margin, GridHeight);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // 12 + 260 + 14 = 286, so the 22-pixel box ends at 308, above the panel's top at 400 - 79 =
    // 321.
    const int boxTop = Margin + GridHeight + 14;
    auto* label = new QLabel(QStringLiteral("Number of Shares:"), this);
    label->setObjectName(QStringLiteral("lblShares"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(Margin, boxTop, 150, 22);
    m_txtShares = new QLineEdit(QStringLiteral("0"), this);
    m_txtShares->setObjectName(QStringLiteral("txtShares"));
    m_txtShares->setGeometry(Margin + 156, boxTop, 90, 22);
    m_shares = new DialogTextBox(*m_txtShares, DialogTextBox::Kind::Single);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    m_panel->setOkEnabledInitialState(false);
    m_panel->setOkEnabled(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmAddToPortfolio::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmAddToPortfolio::reject);
}

// Column 0 has width 0: it carries the company id out of sight for okClick. Row 0 is the fixed
// heading, so companies start at row 1.
void frmAddToPortfolio::setUpGrid()
{
    m_grid.setCols(4);
    m_grid.setRows(1);
    m_grid.setFixedRows(1);
    // 810 twips clip "Exchange" and "NASDAQ" in the fonts here: that column a little wider.
    const int widths[] = {0, 3230, 810, 1050};
    const char* headings[] = {"", "Name", "Ticker", "Exchange"};
    for (int column = 0; column < m_grid.Cols(); ++column) {
        m_grid.setColWidth(column, widths[column]);
        m_grid.setTextMatrix(0, column, QString::fromLatin1(headings[column]));
    }
    m_view->setGrid(&m_grid);
    connect(m_view, &grid::GridView::selChange, this, &frmAddToPortfolio::selectionChanged);
    connect(m_view, &grid::GridView::headClick, this, &frmAddToPortfolio::headingClicked);
    connect(m_view, &grid::GridView::dblClick, this, [this] {
        if (onCompanyRow())
            okClick();
    });
}

// Without an open library the grid keeps just its headings. After a query error the rows read so
// far stay and are still sorted.
void frmAddToPortfolio::loadCompanies()
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return;
    try {
        db::Snapshot rows = library->openQuery(Companies);
        m_grid.setRedraw(false);
        for (; !rows.eof(); rows.moveNext())
            m_grid.addCells({cellText(rows.field(0)), cellText(rows.field(1)), cellText(rows.field(2)),
                             cellText(rows.field(3))});
        m_grid.setRedraw(true);
    } catch (const rt::Error& error) {
        // An error inside the loop skips the line that turns redraw back on, so it is done here
        // too, before the message.
        m_grid.setRedraw(true);
        ShowMessage(error.description(), MessageButtons::OK, MessageIcon::Critical);
    }
    sortBy(NameColumn);
}

// Case-insensitive ascending on the column; the heading row is current afterwards.
void frmAddToPortfolio::sortBy(int column)
{
    // The selection gives Sort both its rows and its key column, and starting at row 1 keeps the
    // headings out. With a single company last is 1 and there is nothing to sort.
    const int last = m_grid.Rows() - 1;
    if (last > 1) {
        m_grid.select(1, column, last, column);
        m_grid.Sort(grid::SortOrder::TextNoCaseAscending);
    }
    m_grid.select(0, 0, 0, 0);
    m_grid.setTopRow(1);
    m_panel->setOkEnabled(false);
}

bool frmAddToPortfolio::onCompanyRow() const
{
    return m_grid.Row() >= m_grid.FixedRows() && m_grid.Rows() > m_grid.FixedRows();
}

void frmAddToPortfolio::selectionChanged()
{
    if (onCompanyRow())
        m_grid.select(m_grid.Row(), 0, m_grid.Row(), m_grid.Cols() - 1);
    m_panel->setOkEnabled(onCompanyRow());
}

// The id column and numbers outside the grid are ignored. Sort and search column change together
// because typeAhead takes the first row that fits, which needs a list sorted by the column it
// searches.
void frmAddToPortfolio::headingClicked(int column)
{
    if (column <= IdColumn || column >= m_grid.Cols())
        return;
    sortBy(column);
    m_searchColumn = column;
}

// Restarting the timer makes the second count from the latest letter. With no companies the letter
// is still collected, but no row is chosen.
void frmAddToPortfolio::typeAhead(QChar letter)
{
    m_timer->timer().stop();
    m_search += letter.toUpper();
    m_timer->timer().start();
    const int first = m_grid.FixedRows();
    const int last = m_grid.Rows() - 1;
    if (last < first)
        return;
    // By character codes, against a list sorted without regard to case.
    int found = last;
    // The first row not below the typed text wins: "M" against Apple, Intel, Nike gives Nike. If
    // every row sorts before it, found stays on the last row.
    for (int row = first; row <= last; ++row) {
        if (QString::compare(m_grid.TextMatrix(row, m_searchColumn), m_search, Qt::CaseSensitive) >= 0) {
            found = row;
            break;
        }
    }
    chooseRow(found);
}

void frmAddToPortfolio::chooseRow(int row)
{
    m_grid.select(row, 0, row, m_grid.Cols() - 1);
    m_grid.setTopRow(row);
    m_panel->setOkEnabled(onCompanyRow());
}

// True means the letter was used up by the search. Digits and editing keys return false and go on
// to the share box; Shift is allowed, as the letter is upper-cased anyway.
bool frmAddToPortfolio::letterTyped(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.size() != 1 || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QChar letter = text.front().toUpper();
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
        return false;
    typeAhead(letter);
    return true;
}

// Returning true stops the key here, so a letter that searches is not also typed into the share
// box.
bool frmAddToPortfolio::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && letterTyped(static_cast<const QKeyEvent&>(*event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Enter and Esc go to the panel, which watches the window's keys.
void frmAddToPortfolio::keyPressEvent(QKeyEvent* event)
{
    if (letterTyped(*event))
        return;
    QDialog::keyPressEvent(event);
}

void frmAddToPortfolio::subscribeMouseWheel()
{
    try {
        m_mouseWheelHeld = std::make_unique<HeldEvent>(QStringLiteral("MouseWheelEvent"));
        m_mouseWheel = m_mouseWheelHeld->event().notification.connect(
            [this](const QString& tag, const rt::Variant& parameter) { MouseWheelEvent_notification(tag, parameter); });
    } catch (const rt::Error&) {
        m_mouseWheelHeld.reset(); // no bus: the grid scrolls by itself only
    }
}

void frmAddToPortfolio::MouseWheelEvent_notification(const QString& tag, const rt::Variant& parameter)
{
    if (!WheelTagIsWithin(tag, *m_view))
        return;
    int step = 0;
    try {
        step = rt::CInt(parameter);
    } catch (const rt::Error&) {
        return;
    }
    // A positive step scrolls up: from top row 10 a step of 3 gives 7. From row 2 it would give
    // -1, which is raised to 1, the first row under the headings.
    m_grid.setTopRow(std::max(m_grid.TopRow() - step, 1));
}

// The collector is written only after all three checks pass, so a refused share count leaves it
// untouched and the window open.
void frmAddToPortfolio::okClick()
{
    if (!m_parms || !onCompanyRow() || !m_shares->confirm())
        return;
    const int row = m_grid.Row();
    m_parms->item(QStringLiteral("result"), true);
    m_parms->item(QStringLiteral("Shares"), m_txtShares->text());
    m_parms->item(QStringLiteral("companyID"), rt::Variant(m_grid.TextMatrix(row, IdColumn).toInt()));
    m_parms->item(QStringLiteral("Name"), m_grid.TextMatrix(row, NameColumn));
    if (m_placed)
        SaveWindowPlacement(*this);
    accept();
}

// The null check allows for closing before setParms. The window placement is saved on OK, not
// here.
void frmAddToPortfolio::reject()
{
    if (m_parms)
        m_parms->item(QStringLiteral("result"), false);
    QDialog::reject();
}

void frmAddToPortfolio::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
}
