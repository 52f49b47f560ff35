/*
 * Searches the finder database as the user types and puts the chosen ticker into the caller's bag.
 * Ticker, company, industry and sort order are the shared criteria: the edit handlers change them
 * and lead to runQuery, at once for an industry or a heading, through the one-shot timer for typed
 * tickers and names. runQuery builds the SQL from them and fills the model behind the grid. A
 * clicked row copies its ticker into the ticker box, from which useTicker takes the result.
 * Queries run only once the controls exist and m_loaded is set.
 */
#include "frmCompanyFinder.h"

#include "library/clsCompanyDBMgr.h"

#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "platform/db/Database.h"
#include "platform/grid/QueryModel.h"
#include "platform/runtime/Error.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int TwipsPerPixel = 15;
// Whole pixels, rounded down: 7126 / 15 gives 475 and 5100 / 15 gives 340.
constexpr int MinimumWidth = 7126 / TwipsPerPixel;
constexpr int MinimumHeight = 5100 / TwipsPerPixel;
constexpr int SearchDelayMs = 700;
constexpr int CompanyLength = 25;
constexpr int Margin = 8;
constexpr int PanelHeight = 79;
constexpr int GridTop = 64;
// industryChosen recognises the entry by this exact text, leading blank included.
const QString AllIndustries = QStringLiteral(" [All Industries]");

constexpr int TickerColumn = 0;
constexpr int IndustryColumn = 1;
constexpr int CompanyColumn = 2;
constexpr int ExchangeColumn = 3;
// 850 twips cut the heading and "NASDAQ" in the fonts here.
constexpr int ExchangeTwips = 1000;

} // namespace

frmCompanyFinder::frmCompanyFinder(clsCollector& parms, QWidget* parent) : QDialog(parent), m_parms(parms)
{
    setObjectName(QStringLiteral("frmCompanyFinder"));
    setWindowTitle(QStringLiteral("Company Locator "));
    setMinimumSize(MinimumWidth, MinimumHeight);
    // The dialog is still hidden, so Qt holds the resize event back until it is shown; by then the
    // grid and panel that resizeEvent uses exist.
    resize(MinimumWidth, MinimumHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    // m_finder is a bare pointer into the bag's object, so that database must stay alive as long
    // as the window. Without one, runQuery returns early and the grid stays empty.
    if (const auto finder = parms.item(QStringLiteral("Database")).objectAs<FinderDatabase>())
        m_finder = &finder->database();
    // Set first, so that closing the window by any way but useTicker leaves False.
    m_parms.item(QStringLiteral("result"), rt::Variant(false));
    createControls();
    StyleLabels(*this);
    const rt::Variant ticker = parms.item(QStringLiteral("Ticker"));
    // setText does not emit textEdited, so typedTicker does not run; the first search is the
    // explicit runQuery below.
    if (!ticker.isNull())
        m_ticker->setText(ticker.toString());
    m_panel->setOkEnabled(!m_ticker->text().isEmpty());
    m_timer.setSingleShot(true);
    m_timer.setInterval(SearchDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &frmCompanyFinder::runQuery);
    fillIndustries();
    m_loaded = true;
    runQuery();
    SetBusy(QStringLiteral("Off"));
}

frmCompanyFinder::~frmCompanyFinder()
{
    m_timer.stop();
    // The panel is a child widget, deleted later by the base class destructor, so it can still be
    // called here.
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmCompanyFinder::createControls()
{
    auto* tickerLabel = new QLabel(QStringLiteral("Ticker:"), this);
    tickerLabel->setGeometry(Margin, Margin, 60, 20);
    m_ticker = new QLineEdit(this);
    m_ticker->setObjectName(QStringLiteral("txtTicker"));
    m_ticker->setGeometry(Margin, Margin + 20, 80, 24);
    connect(m_ticker, &QLineEdit::textEdited, this, &frmCompanyFinder::typedTicker);

    m_useIt = new DrawnControl(DrawnControl::Kind::RoundButton, QStringLiteral("cmdUseIt"), QStringLiteral("<-Use it"),
                               this);
    m_useIt->setGeometry(Margin + 84, Margin + 18, 70, 30);
    connect(m_useIt, &ButtonPicture::clicked, this, &frmCompanyFinder::useTicker);

    auto* companyLabel = new QLabel(QStringLiteral("Company:"), this);
    companyLabel->setGeometry(Margin + 160, Margin, 80, 20);
    m_company = new QLineEdit(this);
    m_company->setObjectName(QStringLiteral("txtCompany"));
    m_company->setMaxLength(CompanyLength);
    m_company->setGeometry(Margin + 160, Margin + 20, 150, 24);
    connect(m_company, &QLineEdit::textEdited, this, &frmCompanyFinder::typedCompany);

    auto* industryLabel = new QLabel(QStringLiteral("Industry:"), this);
    industryLabel->setGeometry(Margin + 318, Margin, 80, 20);
    m_industry = new QComboBox(this);
    m_industry->setObjectName(QStringLiteral("cboIndustry"));
    m_industry->setEditable(true);
    // Typed text must not become a new entry, and Qt's completer is switched off because
    // industryTyped completes the name itself.
    m_industry->setInsertPolicy(QComboBox::NoInsert);
    m_industry->setCompleter(nullptr);
    m_industry->setGeometry(Margin + 318, Margin + 20, 141, 24);
    // The filter lets eventFilter widen the selection before the line edit handles Backspace.
    m_industry->lineEdit()->installEventFilter(this);
    connect(m_industry, &QComboBox::activated, this, &frmCompanyFinder::industryChosen);
    connect(m_industry->lineEdit(), &QLineEdit::textEdited, this, &frmCompanyFinder::industryTyped);

    m_rows = new grid::QueryModel(this);
    // The order must match TickerColumn to ExchangeColumn, by which sizeColumns sets the widths.
    m_rows->setColumns({{QStringLiteral("Ticker"), QStringLiteral("Ticker"), 800},
                        {QStringLiteral("Industry"), QStringLiteral("Industry"), 2100},
                        {QStringLiteral("Company"), QStringLiteral("company"), -1},
                        {QStringLiteral("Exchange"), QStringLiteral("Exchange"), ExchangeTwips}});
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_rows);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionsClickable(true);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        headClick(column, QApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex& index) { rowSelected(index.row()); });
    // The row's ticker is copied first, since useTicker reads the ticker box and not the grid.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        rowSelected(index.row());
        useTicker();
    });

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setOkText(QStringLiteral("Retrieve"));
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmCompanyFinder::useTicker);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmCompanyFinder::reject);
}

void frmCompanyFinder::fillIndustries()
{
    // This entry carries no id, which stands for no choice of industry.
    m_industry->addItem(AllIndustries);
    if (m_finder) {
        try {
            for (const FinderIndustry& industry : FinderIndustries(*m_finder))
                m_industry->addItem(industry.name, industry.id);
        } catch (const rt::Error&) {
            // A finder file without readable industries offers only all of them.
        }
    }
    m_industry->setCurrentIndex(0);
}

void frmCompanyFinder::typedTicker()
{
    // A search goes by ticker or by company, so typing in one box empties the other. clear() does
    // not emit textEdited, so the two handlers do not call each other.
    m_company->clear();
    m_panel->setOkEnabled(!m_ticker->text().isEmpty());
    // Starting a running timer begins its 700 ms anew, so a burst of keys causes one query.
    m_timer.start();
}

void frmCompanyFinder::typedCompany()
{
    m_ticker->clear();
    // The ticker box is now empty; OK comes back when a row is clicked or a ticker is typed.
    m_panel->setOkEnabled(false);
    m_timer.start();
}

void frmCompanyFinder::runQuery()
{
    // A query run at once, as after a heading click, also covers text still waiting for the timer.
    m_timer.stop();
    if (!m_finder || !m_loaded)
        return;
    // Override cursors are stacked, so this needs the matching restore at the end; database errors
    // are caught in between to reach it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FinderQuery query = BuildFinderQuery({m_company->text(), m_ticker->text(), m_industryId, m_sortList});
    try {
        m_rows->open(*m_finder, query.sql, query.parameters);
    } catch (const rt::Error&) {
        // The model is left empty: nothing is found.
    }
    sizeColumns();
    // Only an exact ticker in the first row is selected: typing "abc" selects a first row "ABC",
    // typing "ab" does not. The record count is tested before row 0 is read.
    if (!m_ticker->text().isEmpty() && m_rows->recordCount() > 0 &&
        m_rows->fieldValue(0, QStringLiteral("Ticker")).toString() == m_ticker->text().toUpper())
        m_grid->selectRow(0);
    QApplication::restoreOverrideCursor();
}

void frmCompanyFinder::headClick(int column, bool shiftHeld)
{
    // The new sort list follows from the old one, so successive clicks build on each other.
    m_sortList = SortListAfterHeadClick(m_sortList, m_rows->dataField(column), shiftHeld);
    runQuery();
}

void frmCompanyFinder::industryChosen(int index)
{
    const QString text = m_industry->itemText(index);
    m_industryId = text == AllIndustries ? std::nullopt : std::optional<std::int32_t>(m_industry->itemData(index).toInt());
    runQuery();
}

void frmCompanyFinder::industryTyped(const QString& typed)
{
    // m_typingIndustry turns away a nested call while this one rewrites the box and runs the
    // query.
    if (!m_loaded || m_typingIndustry || !m_finder)
        return;
    m_typingIndustry = true;
    // Cleared before the lookup, so text that matches nothing, or a failed read, leaves no
    // industry chosen.
    m_industryId.reset();
    QLineEdit* edit = m_industry->lineEdit();
    if (typed.isEmpty()) {
        edit->setText(AllIndustries);
        edit->selectAll();
        m_rememberedIndustry.reset();
    } else {
        try {
            const IndustryTypeAheadResult found = IndustryTypeAhead(*m_finder, typed, m_rememberedIndustry);
            if (found.chosen) {
                m_industryId = found.chosen->id;
                m_rememberedIndustry = found.chosen;
                edit->setText(found.chosen->name);
                const auto name = static_cast<int>(found.chosen->name.size());
                // With "ba" typed and "Banking" found, 2 characters are kept and the other 5
                // selected, so the next key replaces the proposed rest. The minimum keeps the
                // selection inside a name shorter than the typed text.
                const int kept = std::min(static_cast<int>(typed.size()), name);
                if (found.typedPrefixKept)
                    edit->setSelection(kept, name - kept);
                else
                    edit->selectAll();
            }
        } catch (const rt::Error&) {
            // Industries that cannot be read choose none.
        }
    }
    runQuery();
    m_typingIndustry = false;
}

bool frmCompanyFinder::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* edit = m_industry ? m_industry->lineEdit() : nullptr;
    if (watched == edit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        // Backspace takes back one typed character of the continued prefix.
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        // In "Banking" with the selection starting at 2, the new one starts at 1 and spans 6
        // characters. The key then goes on to the line edit, which deletes them and leaves "B". At
        // position 0 nothing is widened.
        if (start > 0)
            edit->setSelection(start - 1, static_cast<int>(edit->text().size()) - start + 1);
    }
    return QDialog::eventFilter(watched, event);
}

void frmCompanyFinder::rowSelected(int row)
{
    const rt::Variant ticker = m_rows->fieldValue(row, QStringLiteral("Ticker"));
    if (ticker.isNull() || row < 0)
        return;
    // Filling the box by code starts no search, so the rows stay as they are under the click.
    m_ticker->setText(ticker.toString());
    m_panel->setOkEnabled(true);
}

void frmCompanyFinder::useTicker()
{
    // Otherwise a waiting search could still run while the message below is open.
    m_timer.stop();
    if (m_ticker->text().isEmpty()) {
        ShowMessage(QStringLiteral("Please supply a ticker symbol."));
        return;
    }
    m_parms.item(QStringLiteral("result"), rt::Variant(true));
    // The text is handed over as it stands in the box, typed or copied from a row.
    m_parms.item(QStringLiteral("ticker"), rt::Variant(m_ticker->text()));
    accept();
}

void frmCompanyFinder::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The grid takes what the boxes above and the panel below leave: at 475 by 340 it is 459 wide
    // and 189 high.
    m_grid->setGeometry(Margin, GridTop, width() - 2 * Margin, height() - GridTop - PanelHeight - Margin);
    m_panel->setGeometry(0, height() - PanelHeight, width(), PanelHeight);
    m_panel->refresh();
    // Must follow setGeometry, as the company column is computed from the grid's new width.
    sizeColumns();
}

void frmCompanyFinder::sizeColumns()
{
    const int ticker = 800 / TwipsPerPixel;
    const int industry = 2100 / TwipsPerPixel;
    const int exchange = ExchangeTwips / TwipsPerPixel;
    m_grid->setColumnWidth(TickerColumn, ticker);
    m_grid->setColumnWidth(IndustryColumn, industry);
    m_grid->setColumnWidth(ExchangeColumn, exchange);
    // Company gets the remaining width: for a 459 wide grid, 459 - 53 - 140 - 66 - 18 = 182. The
    // floor of 40 keeps the column visible when the grid is narrower than the fixed columns.
    m_grid->setColumnWidth(CompanyColumn,
                           std::max(40, m_grid->width() - ticker - industry - exchange - 280 / TwipsPerPixel));
}
