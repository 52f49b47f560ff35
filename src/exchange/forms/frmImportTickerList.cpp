/*
 * Collects companies by ticker in a grid and hands the list to the company import. Typed text
 * passes through tickerChanged, a short delay and lookUpTypedTicker; a ticker from the company
 * finder takes the same path, while a ticker file is looked up entry by entry. Each company found
 * is put by writeFound into the current row, and the list keeps one blank row at its end for the
 * next entry. m_writingBoxes separates the window's own writes to the boxes from typing.
 * ShowImportTickerList keeps a single window and empties it on each call.
 */
#include "frmImportTickerList.h"

#include "exchange/TickerListFile.h"

#include "frame/DialogProcedures.h"
#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/TextProcedures.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/clsFile.h"
#include "frame/forms/FormLoad.h"
#include "library/CompanyLocator.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/clsCompanies.h"

#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Convert.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

constexpr int WindowWidth = 420;
constexpr int WindowHeight = 440;
constexpr int PanelHeight = 79;
// The delay starts again with each change of the text, so the look-up comes one second after the
// last keystroke.
constexpr int LookUpDelayMs = 1000;
// Fills the place of a file path for entries that are known only by their ticker.
const QString NoPath = QStringLiteral("NOPATH");
// Characters outside this set are dropped as they are typed or pasted: "AB C-1" becomes "ABC1".
const QString TypedTickerChars =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.1234567890");

// The QPointer turns null by itself when the window is deleted, which tells ShowImportTickerList
// to make a new one.
QPointer<frmImportTickerList>& theWindow()
{
    static QPointer<frmImportTickerList> window;
    return window;
}

QLabel* blackLabel(const QString& text, QWidget* parent, const QRect& where)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: black;"));
    label->setGeometry(where);
    return label;
}

} // namespace

frmImportTickerList::frmImportTickerList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmImportTickerList"));
    setWindowTitle(QStringLiteral("Import Ambrel Data File"));
    resize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    createControls();
    StyleLabels(*this);
    RegisterFormLoad(*this);
    m_timer.setInterval(LookUpDelayMs);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &frmImportTickerList::lookUpTypedTicker);
    // Comes last, because it writes to the grid, the boxes and the panel made above.
    Reset();
}

frmImportTickerList::~frmImportTickerList()
{
    if (!m_closed) {
        m_closed = true;
        m_panel->terminate();
        DecrementOpenWindowCount();
    }
    CheckOpenWindows();
}

void frmImportTickerList::createControls()
{
    auto* marker = new QFrame(this);
    marker->setGeometry(8, 8, WindowWidth - 16, WindowHeight - PanelHeight - 12);
    DrawRoundedPanel(*this, *marker);
    createList();
    blackLabel(QStringLiteral("Ticker:"), this, QRect(20, 236, 60, 24));
    m_ticker = new QLineEdit(this);
    m_ticker->setObjectName(QStringLiteral("txtTicker"));
    m_ticker->setGeometry(80, 236, 90, 24);
    // The filter sees the box's keys before the box does, which is how Up and Down come to move
    // through the list while the focus stays in the box.
    m_ticker->installEventFilter(this);
    connect(m_ticker, &QLineEdit::textChanged, this, &frmImportTickerList::tickerChanged);
    m_company = new QLineEdit(this);
    m_company->setObjectName(QStringLiteral("txtCompany"));
    m_company->setReadOnly(true);
    m_company->setGeometry(180, 236, 220, 24);
    m_view = new QPushButton(QStringLiteral("Quick View"), this);
    m_view->setObjectName(QStringLiteral("cmdView"));
    m_view->setGeometry(300, 266, 100, 26);
    connect(m_view, &QPushButton::clicked, this, &frmImportTickerList::quickView);
    m_hint = blackLabel(QStringLiteral("Press [DownArrow] to Enter another."), this, QRect(20, 268, 270, 22));
    m_hint->setObjectName(QStringLiteral("lblInst"));

    const std::array<const char*, 2> captions{"Import Ticker List", "Use Company Finder"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("picButton%1").arg(i));
        b->setGeometry(20 + static_cast<int>(i) * 195, 306, 185, 30);
        m_buttons[i] = b;
    }
    connect(m_buttons[ImportList], &QPushButton::clicked, this, &frmImportTickerList::importTickerList);
    connect(m_buttons[CompanyFinder], &QPushButton::clicked, this, &frmImportTickerList::useCompanyFinder);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(WindowWidth / 3, WindowHeight - PanelHeight, WindowWidth * 2 / 3, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmImportTickerList::OkClicked);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmImportTickerList::CancelClicked);
}

// Starts with the heading and one blank row. The Id column is one twip wide and so in effect
// hidden.
void frmImportTickerList::createList()
{
    m_grid.setCols(3);
    m_grid.setRows(2);
    m_grid.setFixedRows(1);
    const std::array<std::pair<const char*, int>, 3> columns{{{"Id", 1}, {"Company", 3220}, {"Ticker", 810}}};
    for (int column = 0; column < 3; ++column) {
        m_grid.setTextMatrix(0, column, QString::fromLatin1(columns[static_cast<std::size_t>(column)].first));
        m_grid.setColWidth(column, columns[static_cast<std::size_t>(column)].second);
    }
    m_listView = new grid::FlexGridView(this);
    m_listView->setObjectName(QStringLiteral("gdImportList"));
    m_listView->setGeometry(20, 20, WindowWidth - 40, 206);
    m_listView->setGrid(&m_grid);
    connect(m_listView, &grid::GridView::selChange, this, [this] {
        // A selection on the heading, row 0, is turned into row 1, since rowChosen would otherwise
        // show the captions as an entry. Selecting again also widens the selection to the whole
        // row.
        selectRow(std::max(m_grid.Row(), 1));
        rowChosen();
    });
    // The focus goes back to the ticker box after a click in the list, so the chosen entry can be
    // typed over directly.
    connect(m_listView, &grid::GridView::mouseUp, this, [this] { m_ticker->setFocus(); });
}

// Leaves the heading and a single blank row, the state that the other methods build on.
void frmImportTickerList::Reset()
{
    // A look-up still waiting from earlier entries must not write into the emptied list.
    m_timer.stop();
    m_grid.setRows(1);
    m_grid.AddItem(QString());
    selectRow(1);
    showBoxes(QString(), QString());
    m_view->setEnabled(false);
    m_hint->hide();
    m_panel->setOkEnabled(false);
    m_panel->setCancelEnabled(true);
}

// Returning true keeps the two arrow keys from the box; other keys go on to it unchanged.
bool frmImportTickerList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ticker && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            moveRows(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmImportTickerList::tickerChanged()
{
    // Text written by showBoxes or by the correction below is not typing and must not start a
    // look-up or remove a row.
    if (m_writingBoxes)
        return;
    m_timer.stop();
    const QString typed = m_ticker->text();
    const QString kept = KeepOnlyChars(TypedTickerChars, typed);
    if (kept != typed) {
        // setText sends textChanged before it returns, so without the flag this method would run
        // again inside itself.
        m_writingBoxes = true;
        m_ticker->setText(kept);
        m_writingBoxes = false;
    }
    m_ticker->setCursorPosition(static_cast<int>(kept.size()));
    // The new text has not been confirmed yet; OK comes back when writeFound enters a company or
    // when an emptied row leaves other entries behind.
    m_panel->setOkEnabled(false);
    if (kept.isEmpty())
        tickerCleared();
    else
        m_timer.start();
}

// An emptied box on an earlier row takes that row out of the list.
void frmImportTickerList::tickerCleared()
{
    m_company->clear();
    m_view->setEnabled(false);
    m_hint->hide();
    // The last row is the blank one for the next entry and has to stay, so there is nothing to
    // remove.
    if (m_grid.Row() == lastRow())
        return;
    // With entries in rows 1 to 3 and the blank row 4, emptying the box on row 2 removes that row;
    // the blank one becomes row 3 and is selected.
    m_grid.RemoveItem(m_grid.Row());
    selectRow(lastRow());
    m_panel->setOkEnabled(dataRows() > 0);
}

// A ticker that is not found leaves the row and the typed text as they are, so the user can
// correct it. Only the company name is cleared, and OK stays off since the change of text.
void frmImportTickerList::lookUpTypedTicker()
{
    m_timer.stop();
    const std::shared_ptr<clsCollector> found = GetCompanyFinderData(m_ticker->text());
    if (!found || !rt::CBool(found->item(QStringLiteral("result")))) {
        ShowMessage(QStringLiteral("Company Not Found"));
        m_company->clear();
        return;
    }
    // The finder's own spelling of the ticker replaces what was typed.
    writeFound(rt::CStr(found->item(QStringLiteral("Name"))), rt::CStr(found->item(QStringLiteral("ticker"))));
    m_ticker->setCursorPosition(static_cast<int>(m_ticker->text().size()));
    m_hint->show();
}

// Writes one company into the current row, or into row 1 when the heading is current. This is the
// one place where entries are added, both for typing and for a ticker file.
void frmImportTickerList::writeFound(const QString& name, const QString& ticker)
{
    const int row = std::max(m_grid.Row(), 1);
    m_grid.setTextMatrix(row, IdColumn, NoPath);
    m_grid.setTextMatrix(row, CompanyColumn, name);
    m_grid.setTextMatrix(row, TickerColumn, ticker);
    // Filling the blank row adds a new one below it; overwriting an earlier row adds none. So the
    // first company goes into row 1 and row 2 becomes the blank row.
    if (row == lastRow())
        m_grid.AddItem(QString());
    showBoxes(name, ticker);
    m_panel->setOkEnabled(true);
}

// Both boxes are written under the flag, so that showing a row is not taken for typing.
void frmImportTickerList::showBoxes(const QString& name, const QString& ticker)
{
    m_writingBoxes = true;
    m_ticker->setText(ticker);
    m_company->setText(name);
    m_writingBoxes = false;
}

void frmImportTickerList::selectRow(int row)
{
    // The selection spans every column, so the entry is marked as a whole row.
    m_grid.select(row, 0, row, m_grid.Cols() - 1);
}

void frmImportTickerList::rowChosen()
{
    const int row = m_grid.Row();
    const QString ticker = m_grid.TextMatrix(row, TickerColumn);
    showBoxes(m_grid.TextMatrix(row, CompanyColumn), ticker);
    m_panel->setOkEnabled(true);
    // Quick View needs a ticker, which the blank row does not have.
    m_view->setEnabled(!ticker.isEmpty());
}

// From row 1 a step up would reach the heading and is ignored. A step below the last row only
// hides the hint.
void frmImportTickerList::moveRows(int step)
{
    const int target = m_grid.Row() + step;
    if (target < 1)
        return;
    if (target > lastRow()) {
        m_hint->hide();
        return;
    }
    selectRow(target);
    rowChosen();
}

void frmImportTickerList::importTickerList()
{
    const QString path = ShowOpenDialog(QStringLiteral("Select file with list of ticker symbols"), QStringLiteral("TXT"),
                                        QString(), QStringLiteral("Text Files|*.txt|Scoutwell Result|*.fls|All Files|*.*"));
    // An empty path means that no file was chosen.
    if (!path.isEmpty())
        importTickerFile(path);
}

// Entries the finder cannot place are left out without a word; a file that cannot be
// read leaves the list as it was.
void frmImportTickerList::importTickerFile(const QString& path)
{
    QString reason;
    // An empty result means that the file could not be read, and reason then holds the text for
    // the message. A file without entries is not an error; the loop below simply does nothing.
    const std::optional<QStringList> keys = tickerlist::ReadFile(path, reason);
    if (!keys) {
        ShowMessage(path + QStringLiteral(" cannot be read as a ticker list: ") + reason + QLatin1Char('.'));
        return;
    }
    for (const QString& key : *keys) {
        const std::shared_ptr<clsCollector> found = GetCompanyFinderData(key);
        // A key without a match moves nothing, so the next company found takes the same row and no
        // gap is left.
        if (!found || !rt::CBool(found->item(QStringLiteral("result"))))
            continue;
        writeFound(rt::CStr(found->item(QStringLiteral("Name"))), rt::CStr(found->item(QStringLiteral("ticker"))));
        // This row exists even after the last one was filled, because writeFound has just added a
        // blank row below it.
        selectRow(m_grid.Row() + 1);
    }
}

void frmImportTickerList::useCompanyFinder()
{
    QString ticker;
    // The text is set without the m_writingBoxes flag on purpose of the same path as typing:
    // tickerChanged runs and the look-up follows after the delay.
    if (FindCompanyDialog(ticker))
        m_ticker->setText(ticker);
}

void frmImportTickerList::quickView()
{
    // The ticker comes from the grid and not from the box, so text that is still waiting for its
    // look-up is not used.
    const QString ticker = m_grid.TextMatrix(m_grid.Row(), TickerColumn);
    MainWindowService* main = mainWindowService();
    if (main && !ticker.isEmpty())
        main->QuickGraphSubscribedTicker(ticker);
}

void frmImportTickerList::OkClicked()
{
    // Both buttons go off before the import, so that it cannot be started twice or cancelled
    // halfway.
    m_panel->setOkEnabled(false);
    m_panel->setCancelEnabled(false);
    auto files = std::make_shared<clsFileList>();
    for (int row = 1; row <= lastRow(); ++row) {
        const QString ticker = m_grid.TextMatrix(row, TickerColumn);
        // The blank row at the end has no ticker and must not become an entry of the import.
        if (!ticker.isEmpty())
            files->add({ticker, NoPath});
    }
    auto parms = std::make_shared<clsCollector>();
    // The import receives the list under the name "Files", each entry holding the ticker and the
    // NOPATH marker.
    parms->add(rt::Variant(rt::ObjectRef(files)), QStringLiteral("Files"));
    if (clsCompanies* companies = Companies())
        companies->ImportAmbrel(parms);
    if (MainWindowService* main = mainWindowService())
        main->wait(false);
    closeWindow();
}

void frmImportTickerList::CancelClicked()
{
    closeWindow();
}

void frmImportTickerList::closeWindow()
{
    // Without this a look-up still waiting could put up its message after the window has closed.
    m_timer.stop();
    // Inside the main window the surrounding frame has to be closed; closing only the content
    // would leave the frame standing.
    if (m_frame)
        m_frame->close();
    else
        close();
}

void ShowImportTickerList()
{
    QPointer<frmImportTickerList>& window = theWindow();
    if (!window) {
        window = new frmImportTickerList;
        QMdiSubWindow* frame = JoinMainWindow(*window);
        window->setFrame(frame);
        // The frame deletes itself on closing and takes the window inside with it, which clears
        // the QPointer, so the next call builds a new window.
        if (frame)
            frame->setAttribute(Qt::WA_DeleteOnClose);
        CenterForm(*window);
    }
    // Runs for a new and for an already open window alike, so entries from an earlier use do not
    // remain.
    window->Reset();
    if (QMdiSubWindow* frame = DocumentFrame(*window))
        frame->show();
    window->show();
    window->activateWindow();
    // The focus is set last, so that typing goes straight into the ticker box.
    window->tickerBox().setFocus();
}
