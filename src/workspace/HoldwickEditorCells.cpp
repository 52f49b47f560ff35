/*
 * Maps the cells of a quarterly entry grid onto a study's records for reading, checking and
 * storing. A row becomes a quarter through m_rowOffset, so SetRowOffset comes before the cells are
 * used. Prices are reached by calendar month, not through the quarter: priceMonth turns a key and
 * row into the year and month under which getData and SetData look in the study's prices. SetData
 * reports back which cells have to be redrawn.
 */
#include "HoldwickEditorCells.h"

#include "study/clsTRS.h"

#include "frame/DateProcedures.h"
#include "ui/EntryControls.h"
#include "records/clsQuarter.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Date.h"

using namespace quarter_editor;

void HoldwickEditorCells::SetRowOffset()
{
    int y = m_trs.LastQuarterYear();
    // A last quarter of Q3 2020 gives y = 2021 and the moves 2016, 2021, 2016.
    if (m_trs.LastQuarterNumber() > 2)
        ++y;
    m_rowOffset = RowOffsetAfterMoves(m_trs, {y - 5, y, y - 5});
}

bool HoldwickEditorCells::priceMonth(int key, int row, int& year, int& month) const
{
    const clsQuarter* q = QuarterAt(m_trs, m_rowOffset + row);
    if (!q || key < 4 || key > Keys)
        return false;
    const rt::Date end = m_trs.GetDateFromYearAndQuarter(q->QtrYear, q->QuarterNum);
    year = rt::Year(end);
    // Keys 4 to 6 add 1 month, 7 to 9 add 2 and 10 to 12 add 3; key 7 after a November end gives
    // 13, so January of the next year.
    month = rt::Month(end) + (key - 1) / 3;
    if (month > 12) {
        month -= 12;
        ++year;
    }
    return true;
}

rt::Variant HoldwickEditorCells::getData(int key, int row) const
{
    const clsQuarter* q = QuarterAt(m_trs, m_rowOffset + row);
    if (!q)
        return rt::Variant::null();
    switch (key) {
    case 1:
        return rt::Variant(m_trs.GetDateFromYearAndQuarter(q->QtrYear, q->QuarterNum));
    case 2:
        return q->getData(QuarterIndex::EPS);
    case 3:
        return q->Get4QtrData(QuarterIndex::EPS);
    default:
        break;
    }
    int year = 0;
    int month = 0;
    if (!priceMonth(key, row, year, month))
        return rt::Variant::null();
    // First of the month, plus a month, minus a day: the month's last day whatever its length.
    if (key % 3 == 1)
        return rt::Variant(rt::DateAdd(QStringLiteral("d"), -1, rt::DateAdd(QStringLiteral("m"), 1, rt::DateSerial(year, month, 1))));
    const double price = m_trs.prices.GetPrice(year, month).toDouble();
    if (price == 0)
        return rt::Variant::null();
    if (key % 3 == 2)
        return rt::Variant(price);
    const rt::Variant trailing = q->Get4QtrData(QuarterIndex::EPS);
    if (trailing.isNull())
        return rt::Variant::null();
    const double eps = rt::CDbl(trailing);
    if (eps <= 0)
        return rt::Variant(QStringLiteral("NMF"));
    return rt::Variant(price / eps);
}

QString HoldwickEditorCells::refusal(int key, const QString& text) const
{
    // A text that is no number never gets here: the grid refuses it first.
    const bool price = key == 5 || key == 8 || key == 11;
    if (price && !text.trimmed().isEmpty() && ParseEnteredFraction(text) < 0)
        return QStringLiteral("Price cannot be negative!");
    return QString();
}

EditorChange HoldwickEditorCells::SetData(int key, int row, const rt::Variant& value)
{
    EditorChange change;
    clsQuarter* q = QuarterAt(m_trs, m_rowOffset + row);
    if (!q || !editable(key))
        return change;
    if (key == 2) {
        const rt::Date end = m_trs.GetDateFromYearAndQuarter(q->QtrYear, q->QuarterNum);
        if (end > m_trs.LastQuarterDate()) {
            change.message = QStringLiteral("You have just changed the last quarter of data to ") +
                             QuarterName(q->QuarterNum) + QStringLiteral(" of ") + QString::number(q->QtrYear);
            m_trs.setLastQuarterDate(end);
            // The move may have grown the list in front of the quarter.
            m_rowOffset = PositionOf(m_trs, *q) - row;
        }
        q->SetData(QuarterIndex::EPS, value);
        RecomputeTotals(m_trs, m_rowOffset + row, QuarterIndex::EPS);
        // A quarter's EPS counts in its own four-quarter total and the next three, so the trailing
        // EPS and P/E cells of up to four rows change.
        for (int r = row; r <= row + 3 && r <= Rows; ++r) {
            for (int k : {3, 6, 9, 12})
                change.redraw.push_back({k, r});
        }
        return change;
    }
    int year = 0;
    int month = 0;
    priceMonth(key, row, year, month);
    // An emptied price is stored as 0, which getData shows as an empty cell.
    m_trs.prices.SetPrice(year, month, value.isNull() ? rt::Variant(0.0) : value);
    change.redraw.push_back({key + 1, row});
    return change;
}
