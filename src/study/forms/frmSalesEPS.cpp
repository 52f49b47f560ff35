/*
 * Edits two growth percentages of a study, sales and EPS. A growth that is null, empty or not a
 * number counts as no judgement and shows as a blank entry. OK and the Preferred Procedure button
 * both go through apply(), which tidies the two texts and then compares them with the study,
 * noting a write in m_changed.
 */
#include "frmSalesEPS.h"

#include "study/StudyWindows.h"
#include "study/clsTRS.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

QString growthText(const rt::Variant& growth)
{
    if (growth.isNull() || growth.isEmpty() || !rt::IsNumeric(growth))
        return QString();
    return rt::Format(growth, QStringLiteral("##0.0"));
}

// std::round takes halves away from zero: 7.126 becomes 712.6, then 713, then 7.13.
double hundredths(double value)
{
    return std::round(value * 100) / 100;
}

} // namespace

frmSalesEPS::frmSalesEPS(clsTRS& trs, int firstField, QWidget* parent)
    : JudgementDialog("frmSalesEPS", QStringLiteral("Judgment  - Estimate Sales and Earnings Growth"), 420,
                      250, parent),
      m_trs(trs), m_firstField(firstField)
{
    addPanelShape(10, 150);
    m_sales = addEntry("txtSales", QStringLiteral("Estimated Future Sales Growth (%):"), 24);
    m_eps = addEntry("txtEPS", QStringLiteral("Estimated Future EPS Growth(%):"), 56);
    auto* caption = new QLabel(QStringLiteral("Analysts' EPS Growth Rate Est.:"), this);
    caption->setObjectName(QStringLiteral("lblAnalystsCaption"));
    caption->setGeometry(28, 88, 250, 24);
    m_analysts = new QLabel(this);
    m_analysts->setObjectName(QStringLiteral("lblAnalysts"));
    m_analysts->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_analysts->setGeometry(286, 88, 80, 24);
    auto* prefProc = new QPushButton(QStringLiteral("Preferred Procedure"), this);
    prefProc->setObjectName(QStringLiteral("cmdPrefProc"));
    prefProc->setGeometry(130, 122, 160, 28);
    prefProc->setAutoDefault(false);
    connect(prefProc, &QPushButton::clicked, this, &frmSalesEPS::preferredProcedureClick);
    finishLayout();
}

void frmSalesEPS::showEvent(QShowEvent* event)
{
    m_sales->setText(growthText(m_trs.ProjSalesGrowth));
    m_eps->setText(growthText(m_trs.ProjEPSGrowth));
    // The growths above are reloaded on each show; the analysts' figure and the first focus are
    // set once.
    if (!m_activated) {
        m_activated = true;
        m_analysts->setText(rt::Format(rt::Variant(m_trs.ACE_EarningsGrowthRate), QStringLiteral("##0.0")) +
                            QStringLiteral("%"));
        if (m_firstField == 5)
            m_eps->setFocus();
        else
            m_sales->setFocus();
        m_sales->selectAll();
    }
    JudgementDialog::showEvent(event);
}

void frmSalesEPS::entryLeft(QLineEdit& entry)
{
    double number = 0;
    // Text that EntryNumber refuses is blanked, which applyEntry then takes as no judgement.
    entry.setText(EntryNumber(entry, number) ? rt::Format(rt::Variant(number), QStringLiteral("##0.0"))
                                             : QString());
}

void frmSalesEPS::applyEntry(const QLineEdit& entry, rt::Variant& growth)
{
    const QString text = entry.text().trimmed();
    const bool judged = !growth.isNull() && !growth.isEmpty() && rt::IsNumeric(growth);
    if (text.isEmpty()) {
        // Clearing an entry withdraws a stored judgement; where there was none, nothing counts as
        // changed.
        if (judged) {
            growth = rt::Variant::null();
            m_changed = true;
        }
        return;
    }
    // With 12.5 stored and 12.5 typed, both sides give 12.5 and the study is left alone; 13 typed
    // is written.
    const double typed = rt::Val(text);
    // Both sides at two decimals: the stored growth cut to them would differ from its
    // own unedited text.
    if (!judged || hundredths(typed) != hundredths(rt::CDbl(growth))) {
        growth = typed;
        m_changed = true;
    }
}

void frmSalesEPS::apply()
{
    // Run here too, so that a box that still has the focus is tidied before its text is read.
    entryLeft(*m_sales);
    entryLeft(*m_eps);
    applyEntry(*m_sales, m_trs.ProjSalesGrowth);
    applyEntry(*m_eps, m_trs.ProjEPSGrowth);
}

void frmSalesEPS::okClick()
{
    apply();
    accept();
}

void frmSalesEPS::preferredProcedureClick()
{
    // Comes first because the calculator works on the same study and has to find the typed growths
    // there.
    apply();
    // A false result keeps a change that apply() has already noted.
    if (studyWindows().prefProc(m_trs, 1))
        m_changed = true;
    accept();
}
