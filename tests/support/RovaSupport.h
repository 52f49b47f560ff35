#pragma once

#include "HoldwickSupport.h"

#include "workspace/WorksheetPage.h"

#include "records/clsQuarter.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

class RovaHost : public WorksheetHost {
public:
    bool UseFutureEarnings() const override { return false; }
    void setBlnDirty(bool changed) override { dirty = changed; }
    bool dirty = false;
};

// The study's quarter list made to reach back to the first quarter of the year.
inline void ReachBackTo(clsTRS& trs, int year)
{
    const rt::Date last = trs.LastQuarterDate();
    trs.setLastQuarterDate(trs.GetDateFromYearAndQuarter(year + 1, 4));
    trs.setLastQuarterDate(last);
}

inline clsQuarter& QuarterOf(clsTRS& trs, int year, int quarter)
{
    clsQuarter* found = trs.quarters.find(QString::number(year * 10 + quarter));
    if (!found)
        throw std::runtime_error("quarter not held");
    return *found;
}

// Every quarter from 1995 to 2004 with sales 100, EPS 1, pre-tax profit 10 and tax
// dollars 4 (a tax rate of 40 %), so that every change is 0 unless a test changes it.
inline std::unique_ptr<clsTRS> SteadyQuarters(int firstYear = 1995)
{
    auto trs = BareStudy();
    ReachBackTo(*trs, firstYear);
    for (int year = firstYear; year <= 2004; ++year) {
        for (int q = 1; q <= 4; ++q) {
            clsQuarter& quarter = QuarterOf(*trs, year, q);
            quarter.SetData(0, rt::Variant(100.0));
            quarter.SetData(1, rt::Variant(1.0));
            quarter.SetData(2, rt::Variant(10.0));
            quarter.SetData(3, rt::Variant(4.0));
        }
    }
    return trs;
}

// The printed texts of the recorded calls whose line matches the pattern.
inline QStringList PrintedTexts(const QStringList& calls, const QString& pattern = QString())
{
    static const QRegularExpression text(QStringLiteral("^Print \"([^\"]*)\""));
    const QRegularExpression wanted(pattern);
    QStringList texts;
    for (const QString& call : calls) {
        const QRegularExpressionMatch m = text.match(call);
        if (m.hasMatch() && (pattern.isEmpty() || wanted.match(call).hasMatch()))
            texts << m.captured(1);
    }
    return texts;
}
