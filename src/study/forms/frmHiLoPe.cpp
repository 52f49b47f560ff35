/*
 * Shows the P/E history as a table of clickable labels beside two entries for the future high and
 * low P/E. The figures and their struck marks live in m_table; each change goes to it first, then
 * init redraws the cells and calcAvg the averages. The buttons and Alt+M either change the table,
 * fill the entries, or do both in that order. The study is read when the dialog is built and when
 * the section averages are asked for, and okClick alone writes to it.
 */
#include "frmHiLoPe.h"

#include "study/StudyNumbers.h"
#include "study/clsTRS.h"

#include "frame/MessageService.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Format.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

namespace {

constexpr int TableLeft = 24;
constexpr int TableTop = 12;
constexpr int RowHeight = 18;
constexpr int YearWidth = 60;
constexpr int CellWidth = 70;

QString peText(double value)
{
    return rt::Format(rt::Variant(value), QStringLiteral("##0.0"));
}

} // namespace

frmHiLoPe::frmHiLoPe(clsTRS& trs, int firstField, QWidget* parent)
    : JudgementDialog("frmHiLoPe", QStringLiteral("Judgment - Average High/Low P/E"), 460, 420, parent),
      m_trs(trs), m_firstField(firstField), m_table(PETable::fromStudy(trs))
{
    createTable();
    // The table takes one row for the headings, one for each year and one for the averages, hence
    // Years + 2.
    const int entriesTop = TableTop + (PETable::Years + 2) * RowHeight + 16;
    m_high = addEntry("txtHighPE", QStringLiteral("Estimated Future High P/E Ratio:"), entriesTop, 240);
    m_low = addEntry("txtLowPE", QStringLiteral("Estimated Future Low P/E Ratio:"), entriesTop + 30, 240);
    // A selected P/E of 0 counts as not yet judged, and the five-year average is offered in its
    // place.
    m_high->setText(peText(trs.SelectedHighPE != 0 ? trs.SelectedHighPE : trs.Avg5YrHighPE));
    m_low->setText(peText(trs.SelectedLowPE != 0 ? trs.SelectedLowPE : trs.Avg5yrLowPE));
    createButtons();
    auto* altM = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_M), this);
    connect(altM, &QShortcut::activated, this, &frmHiLoPe::strikeLargestHalf);
    // Needs the labels that createTable made, for it only fills and restyles them.
    init();
    StyleLabels(*this);
    CenterForm(*this);
}

void frmHiLoPe::createTable()
{
    m_tableArea = new QWidget(this);
    m_tableArea->setObjectName(QStringLiteral("picTable"));
    m_tableArea->setGeometry(TableLeft - 4, TableTop - 4, YearWidth + 2 * CellWidth + 8,
                             (PETable::Years + 2) * RowHeight + 8);
    m_tableArea->setAutoFillBackground(true);
    m_tableArea->setPalette(QPalette(Qt::white));
    const auto label = [this](const QString& text, int x, int row, int width, const QString& name) {
        auto* l = new QLabel(text, m_tableArea);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(x, row * RowHeight + 4, width, RowHeight);
        return l;
    };
    label(QStringLiteral("High PE"), YearWidth, 0, CellWidth, QStringLiteral("hdrHigh"));
    label(QStringLiteral("Low PE"), YearWidth + CellWidth, 0, CellWidth, QStringLiteral("hdrLow"));
    for (int y = 0; y < PETable::Years; ++y) {
        label(QString::number(m_table.firstYear() + y), 0, y + 1, YearWidth - 10,
              QStringLiteral("year%1").arg(y));
        for (int c = 0; c < 2; ++c) {
            QLabel* cell = label(QString(), YearWidth + c * CellWidth, y + 1, CellWidth,
                                 QStringLiteral("pe%1_%2").arg(y).arg(c));
            // A QLabel has no clicked signal, so eventFilter watches the cells for the mouse.
            cell->installEventFilter(this);
            m_cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(c)] = cell;
        }
    }
    label(QStringLiteral("Average:"), 0, PETable::Years + 1, YearWidth - 4, QStringLiteral("capAverage"));
    for (int c = 0; c < 2; ++c)
        m_averages[static_cast<std::size_t>(c)] =
            label(QString(), YearWidth + c * CellWidth, PETable::Years + 1, CellWidth,
                  QStringLiteral("avg%1").arg(c));
}

void frmHiLoPe::createButtons()
{
    struct Button {
        const char* caption;
        void (frmHiLoPe::*action)();
    };
    static constexpr Button buttons[] = {{"Use Section 3 Averages", &frmHiLoPe::useSectionAverages},
                                         {"Use Average From Above", &frmHiLoPe::useTableAverages},
                                         {"Use Median", &frmHiLoPe::useMedian},
                                         {"Clear Outliers", &frmHiLoPe::clearOutliers}};
    // Right of the table: 24 + 60 + 2 * 70 + 24 = 248, so the 180 wide buttons end at 428 in the
    // 460 wide window.
    const int left = TableLeft + YearWidth + 2 * CellWidth + 24;
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(buttons[i].caption), this);
        button->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        button->setGeometry(left, TableTop + 20 + i * 40, 180, 30);
        // In a QDialog push buttons are auto-default, and Enter could press one of these; this
        // prevents it.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, buttons[i].action);
    }
}

QLabel& frmHiLoPe::cellLabel(int year, int column) const
{
    return *m_cells.at(static_cast<std::size_t>(year)).at(static_cast<std::size_t>(column));
}

// Brings every cell into line with m_table, so it must follow any change to the table. It touches
// neither entry, which is why callers that want new entries call useTableAverages afterwards.
void frmHiLoPe::init()
{
    for (int y = 0; y < PETable::Years; ++y) {
        for (int c = 0; c < 2; ++c) {
            const PETable::Cell& cell = m_table.cell(y, c);
            QLabel& label = cellLabel(y, c);
            label.setText(PETable::valueText(cell));
            QFont font = label.font();
            font.setStrikeOut(cell.struck);
            label.setFont(font);
            label.setStyleSheet(cell.struck ? QStringLiteral("color: gray") : QStringLiteral("color: black"));
        }
    }
    calcAvg();
}

void frmHiLoPe::calcAvg()
{
    for (int c = 0; c < 2; ++c) {
        // A column without an average keeps the text it shows.
        if (const std::optional<double> average = m_table.average(c))
            m_averages[static_cast<std::size_t>(c)]->setText(
                rt::Format(rt::Variant(*average), QStringLiteral("#0.0")));
    }
}

void frmHiLoPe::toggleCell(int year, int column)
{
    // toggle tells whether the cell changed; only then is there something to redraw.
    if (m_table.toggle(year, column))
        init();
}

void frmHiLoPe::useSectionAverages()
{
    m_high->setText(peText(m_trs.Avg5YrHighPE));
    m_low->setText(peText(m_trs.Avg5yrLowPE));
}

void frmHiLoPe::useTableAverages()
{
    // Takes the averages from the labels, not from m_table, so the entries get the rounded figures
    // on the screen: an average of 15.26 shows as "15.3" and is entered as 15.3. The labels must
    // therefore be up to date before this runs.
    m_high->setText(peText(rt::Val(averageLabel(PETable::High).text())));
    m_low->setText(peText(rt::Val(averageLabel(PETable::Low).text())));
}

void frmHiLoPe::useMedian()
{
    // The order matters: the table changes first, init puts the new averages into the labels, and
    // useTableAverages reads them from there.
    m_table.useMedian();
    init();
    useTableAverages();
}

void frmHiLoPe::clearOutliers()
{
    // Changes the table and its averages only; the entries wait for "Use Average From Above".
    m_table.clearOutliers();
    init();
}

void frmHiLoPe::strikeLargestHalf()
{
    m_table.strikeLargestHalf();
    init();
    useTableAverages();
}

void frmHiLoPe::showEvent(QShowEvent* event)
{
    if (m_firstField == 14)
        m_low->setFocus();
    else
        m_high->setFocus();
    m_high->selectAll();
    JudgementDialog::showEvent(event);
}

void frmHiLoPe::paintEvent(QPaintEvent* event)
{
    // The base paints first, so the border around the table is drawn over its background.
    JudgementDialog::paintEvent(event);
    QPainter painter(this);
    Draw3DBorder(painter, *m_tableArea);
}

bool frmHiLoPe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // Finds the cell by comparing addresses. The release is consumed for a cell; for other
        // objects the event goes on to the base class, which has its own use for it.
        for (int y = 0; y < PETable::Years; ++y)
            for (int c = 0; c < 2; ++c)
                if (watched == &cellLabel(y, c)) {
                    toggleCell(y, c);
                    return true;
                }
    }
    return JudgementDialog::eventFilter(watched, event);
}

void frmHiLoPe::entryLeft(QLineEdit& entry)
{
    // An emptied entry becomes 0 and is then shown as "0.0".
    if (entry.text().trimmed().isEmpty())
        entry.setText(QStringLiteral("0"));
    double number = 0;
    if (EntryNumber(entry, number))
        entry.setText(peText(number));
}

bool frmHiLoPe::refusedNegative(QLineEdit& entry)
{
    double number = 0;
    // Text that is no number is not refused here; okClick stores it as 0.
    if (!EntryNumber(entry, number) || number >= 0)
        return false;
    ShowMessage(QStringLiteral("Value for PE may not be negative.  Please reenter."));
    entry.setFocus();
    return true;
}

void frmHiLoPe::okClick()
{
    // Both entries are checked before either is stored, so a refusal leaves the study as it was.
    // With two negative entries only the high one is reported, and it gets the focus.
    if (refusedNegative(*m_high) || refusedNegative(*m_low))
        return;
    double number = 0;
    m_trs.SelectedHighPE = EntryNumber(*m_high, number) ? single(number) : 0.0f;
    number = 0;
    m_trs.SelectedLowPE = EntryNumber(*m_low, number) ? single(number) : 0.0f;
    accept();
}
