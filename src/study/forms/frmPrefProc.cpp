/*
 * Works out an earnings figure from rows that each use a default or a typed override, and lets the
 * user choose between that result, the projected EPS and one typed as Other. The arithmetic and
 * the chosen state live in the PrefProcCalculator; the dialog passes it each change and then calls
 * refresh(), which copies the results back to the labels. Typed text goes in through entryLeft,
 * which writes back the text the calculator keeps. The study's values are applied from okClick
 * alone.
 */
#include "frmPrefProc.h"

#include "study/clsTRS.h"

#include "frame/MessageService.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace {

constexpr int Width = 760;
constexpr int Height = 470;
constexpr int RowTop = 40;
constexpr int RowHeight = 28;
constexpr int CaptionWidth = 300;
constexpr int DefaultLeft = 330;
constexpr int OptionsLeft = 410;
constexpr int BoxLeft = 560;
constexpr int ResultLeft = 630;

// The captions are looked up by row number, so their order must follow the calculator's row
// constants.
const char* const RowCaptions[PrefProcCalculator::Rows] = {
    "Projected 5 Year Sales @:", "Less Expenses(5 Yr Avg % Pre Tax Profit Margin):",
    "Less Taxes(Last yr. Tax Rate ):", "Less Preferred Dividends (Current Pref'd Div):",
    "Divided by Shares Outs. (Current Sh's. Outs.(M)):"};

QLabel* textAt(QWidget* parent, const QString& text, QRect place, Qt::Alignment align = Qt::AlignLeft)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// With the shares as row 4, rows 0 to 3 stand at 40, 68, 96 and 124, the total at 40 + 4 * 28 =
// 152 and the shares at 180. createRows places the total with the same 4, so the two must change
// together.
int rowY(int row)
{
    // The total earnings row stands between the dividends and the shares.
    return RowTop + (row < PrefProcCalculator::SharesRow ? row : row + 1) * RowHeight;
}

} // namespace

// The base class gets an empty title because the caption comes from the calculator, which is built
// after it. createRows must run before createSelection, whose closing choose() calls refresh() and
// so writes to the row labels.
frmPrefProc::frmPrefProc(clsTRS& trs, int mode, QWidget* parent)
    : JudgementDialog("frmPrefProc", QString(), Width, Height, parent), m_trs(trs), m_calc(trs, mode)
{
    setWindowTitle(m_calc.caption());
    addPanelShape(8, 200);
    createRows();
    createSelection();
    createHistory();
    StyleLabels(*this);
    finishLayout();
    refresh();
    showHistory(PrefProcCalculator::SalesRow);
}

void frmPrefProc::createRows()
{
    textAt(this, QStringLiteral("Default"), QRect(DefaultLeft, 14, 70, 22), Qt::AlignRight);
    textAt(this, QStringLiteral("Override"), QRect(BoxLeft, 14, 60, 22), Qt::AlignRight);
    for (int r = 0; r < PrefProcCalculator::Rows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const int y = rowY(r);
        QLabel* caption = textAt(this, QString::fromLatin1(RowCaptions[r]), QRect(24, y, CaptionWidth, 22));
        caption->setObjectName(QStringLiteral("capRow%1").arg(r));
        // The preferred dividend row has no history to show, and its greyed caption says so;
        // showHistory passes over the same row.
        caption->setEnabled(r != PrefProcCalculator::PrefDivRow);
        caption->installEventFilter(this);
        textAt(this, m_calc.defaultText(r), QRect(DefaultLeft, y, 70, 22), Qt::AlignRight)
            ->setObjectName(QStringLiteral("capDefault%1").arg(r));
        // All the radio buttons share one parent, so each row needs its own group; otherwise a
        // choice in one row would clear the choice in another.
        auto* group = new QButtonGroup(this);
        m_default[i] = new QRadioButton(QStringLiteral("Default"), this);
        m_default[i]->setGeometry(OptionsLeft, y, 70, 22);
        m_override[i] = new QRadioButton(QStringLiteral("Override"), this);
        m_override[i]->setGeometry(OptionsLeft + 70, y, 76, 22);
        group->addButton(m_default[i]);
        group->addButton(m_override[i]);
        const PrefProcCalculator::Row& row = m_calc.row(r);
        (row.useOverride ? m_override[i] : m_default[i])->setChecked(true);
        // clicked comes from the user and not from setChecked, so setting the starting state above
        // doesn't call chooseOverride.
        connect(m_override[i], &QRadioButton::clicked, this, [this, r] { chooseOverride(r, true); });
        connect(m_default[i], &QRadioButton::clicked, this, [this, r] { chooseOverride(r, false); });
        m_boxes[i] = new QLineEdit(row.overrideText, this);
        m_boxes[i]->setObjectName(QStringLiteral("txtOverride%1").arg(r));
        m_boxes[i]->setAlignment(Qt::AlignRight);
        m_boxes[i]->setGeometry(BoxLeft, y, 60, 22);
        // The box is open only while its row uses the override, and entryLeft relies on this to
        // skip the rows on default.
        m_boxes[i]->setEnabled(row.useOverride);
        m_boxes[i]->installEventFilter(this);
        gelButtonPanel::keepEnter(*m_boxes[i]);
        m_results[i] = textAt(this, QString(), QRect(ResultLeft, y, 100, 22), Qt::AlignRight);
    }
    QLabel* total = textAt(this, QStringLiteral("Projected 5 Yr Total Earnings:"),
                           QRect(24, RowTop + 4 * RowHeight, CaptionWidth, 22));
    total->setEnabled(false);
    m_total = textAt(this, QString(), QRect(ResultLeft, RowTop + 4 * RowHeight, 100, 22), Qt::AlignRight);
}

void frmPrefProc::createSelection()
{
    // The three choices stand at 246, 274 and 302, and the analysts' estimate below them at 330.
    const int top = 220;
    textAt(this, QStringLiteral("Make Earnings Per Share Selection Here:"), QRect(24, top, 300, 22));
    textAt(this, QStringLiteral("EPS $"), QRect(330, top, 80, 22), Qt::AlignRight);
    textAt(this, QStringLiteral("EPS % Growth"), QRect(420, top, 100, 22), Qt::AlignRight);
    static const char* const captions[3] = {"EPS by \"Preferred Procedure\":", "Projected EPS:", "Other:"};
    for (int c = 0; c < 3; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int y = top + 26 + c * RowHeight;
        m_choices[i] = new QRadioButton(QString::fromLatin1(captions[c]), this);
        m_choices[i]->setObjectName(QStringLiteral("optChoice%1").arg(c));
        m_choices[i]->setGeometry(24, y, 290, 22);
        // choose() does the checking and unchecking itself. Without automatic exclusion a click on
        // the checked button would clear it, but choose() then checks it again.
        m_choices[i]->setAutoExclusive(false);
        connect(m_choices[i], &QRadioButton::clicked, this, [this, c] { choose(c); });
        m_choiceEPS[i] = textAt(this, QString(), QRect(330, y, 80, 22), Qt::AlignRight);
        m_choiceGrowth[i] = textAt(this, QString(), QRect(420, y, 100, 22), Qt::AlignRight);
    }
    m_otherEPS = new QLineEdit(QStringLiteral("0.00"), this);
    m_otherEPS->setObjectName(QStringLiteral("txtOtherEPS"));
    m_otherEPS->setAlignment(Qt::AlignRight);
    m_otherEPS->setGeometry(330, top + 26 + 2 * RowHeight, 80, 22);
    m_otherEPS->setEnabled(false);
    m_otherEPS->installEventFilter(this);
    gelButtonPanel::keepEnter(*m_otherEPS);
    // The entry box lies exactly where this label does, at 330, 302, so the label is hidden;
    // refresh() frames the box in its place.
    m_choiceEPS[2]->hide();
    const int y = top + 26 + 3 * RowHeight;
    textAt(this, QStringLiteral("Analysts' Estimate:"), QRect(44, y, 270, 22));
    textAt(this, m_calc.analystsText(), QRect(330, y, 80, 22), Qt::AlignRight);
    m_frame = new QFrame(this);
    m_frame->setStyleSheet(QStringLiteral("border: 2px solid red; background: transparent;"));
    // The frame lies on top of the chosen value, so it must let clicks through, or the Other box
    // could not be reached with the mouse.
    m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    // This needs the frame and all three choices in place, because it ends in refresh(), which
    // moves the frame.
    choose(PrefProcCalculator::Projected);
}

void frmPrefProc::createHistory()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("Shape2"));
    area->setGeometry(560, 216, 186, 170);
    DrawRoundedPanel(*this, *area);
    m_historyTitle = textAt(this, QString(), QRect(566, 218, 176, 18), Qt::AlignCenter);
    // Ten lines of 14 pixels run from 236 to 376, inside the panel that ends at 386. A change to
    // the count must be made in showHistory too.
    for (int i = 0; i < 10; ++i) {
        m_historyYears[static_cast<std::size_t>(i)] =
            textAt(this, QString(), QRect(576, 236 + i * 14, 70, 14));
        m_historyValues[static_cast<std::size_t>(i)] =
            textAt(this, QString(), QRect(646, 236 + i * 14, 84, 14), Qt::AlignRight);
    }
    for (QLabel* label : m_historyYears)
        label->setStyleSheet(QStringLiteral("color: black"));
    for (QLabel* label : m_historyValues)
        label->setStyleSheet(QStringLiteral("color: black"));
    m_historyTitle->setStyleSheet(QStringLiteral("color: black"));
}

// One changed entry can alter every figure below it as well as what may be chosen, so all of it is
// read again from the calculator after each change. Nothing is worked out here.
void frmPrefProc::refresh()
{
    for (int r = 0; r < PrefProcCalculator::Rows; ++r)
        m_results[static_cast<std::size_t>(r)]->setText(m_calc.resultText(r));
    m_total->setText(m_calc.totalText());
    m_choiceEPS[0]->setText(m_calc.epsText());
    m_choiceGrowth[0]->setText(m_calc.growthText());
    m_choiceEPS[1]->setText(m_calc.projectedEPSText());
    m_choiceGrowth[1]->setText(m_calc.projectedGrowthText());
    m_choiceGrowth[2]->setText(m_calc.otherGrowthText());
    m_choices[0]->setEnabled(m_calc.preferredSelectable());
    buttonPanel().setOkEnabled(m_calc.okEnabled());
    // Mode 0 frames the chosen EPS, mode 1 the chosen growth.
    const auto i = static_cast<std::size_t>(m_calc.choice());
    const QWidget* framed = m_calc.mode() == PrefProcCalculator::EstimateEPS
                                ? (i == 2 ? static_cast<QWidget*>(m_otherEPS) : m_choiceEPS[i])
                                : static_cast<QWidget*>(m_choiceGrowth[i]);
    const QRect place = framed->geometry();
    // Two pixels are added on each side, so that the border surrounds the value and doesn't cover
    // it: a label at 330, 246 of 80 x 22 gets a frame at 328, 244 of 84 x 26.
    m_frame->setGeometry(place.adjusted(-2, -2, 2, 2));
    m_frame->raise();
}

void frmPrefProc::chooseOverride(int row, bool useOverride)
{
    QLineEdit& box = overrideBox(row);
    // The box is enabled before setFocus() below, as a disabled widget takes no focus. Going back
    // to the default closes the box but leaves its text there for a later return.
    box.setEnabled(useOverride);
    m_calc.setUseOverride(row, useOverride);
    if (useOverride) {
        box.selectAll();
        box.setFocus();
    }
    refresh();
}

void frmPrefProc::choose(int choice)
{
    for (int c = 0; c < 3; ++c)
        m_choices[static_cast<std::size_t>(c)]->setChecked(c == choice);
    // The calculator learns the choice before the Other box is disabled. If that makes the box
    // lose focus, entryLeft already sees the new choice and leaves the old entry alone.
    m_calc.setChoice(choice);
    const bool other = choice == PrefProcCalculator::Other;
    m_otherEPS->setEnabled(other);
    if (other) {
        m_otherEPS->selectAll();
        m_otherEPS->setFocus();
    } else {
        // Leaving Other clears the box back to its starting text, so no typed figure stays beside
        // a choice that doesn't use it.
        m_otherEPS->setText(QStringLiteral("0.00"));
    }
    refresh();
}

void frmPrefProc::showHistory(int row)
{
    if (row == PrefProcCalculator::PrefDivRow)
        return;
    const PrefProcCalculator::History history = m_calc.history(row);
    m_historyTitle->setText(history.title);
    // All ten lines are written each time, so nothing of the row shown before is left over.
    for (std::size_t i = 0; i < 10; ++i) {
        m_historyYears[i]->setText(history.years[i]);
        m_historyValues[i]->setText(history.values[i]);
    }
}

void frmPrefProc::entryLeft(QLineEdit& entry)
{
    if (&entry == m_otherEPS) {
        // An entry counts only while Other is chosen; otherwise its text is ignored without a
        // message.
        if (m_calc.choice() != PrefProcCalculator::Other)
            return;
        if (!m_calc.setOtherEPS(entry.text()))
            ShowMessage(
                QStringLiteral("Growth rate cannot be calculated from a negative last year EPS.  Change the "
                               "starting point of the trend"));
        // Done after a refused value too, so the box shows what the calculator holds and not what
        // was typed.
        entry.setText(m_calc.otherEPSText());
        refresh();
        return;
    }
    for (int r = 0; r < PrefProcCalculator::Rows; ++r) {
        // A disabled box belongs to a row on its default, and its text must not reach the
        // calculator.
        if (&entry == &overrideBox(r) && entry.isEnabled()) {
            m_calc.setOverrideText(r, entry.text());
            // The text is read back because the calculator may keep it in another form than it was
            // typed.
            entry.setText(m_calc.row(r).overrideText);
            refresh();
        }
    }
}

bool frmPrefProc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isEntryBox(watched)) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves on; leaving the box takes its value.
            focusNextChild();
            // The key is used up here, so it reaches neither the box nor the dialog's own handling
            // of Enter.
            return true;
        }
    }
    // A row's history appears when its box gets the focus or is clicked, or when its caption is
    // clicked. The event isn't used up: it goes on to the base class, so the box still reacts as
    // usual.
    const bool focus = event->type() == QEvent::FocusIn;
    const bool click = event->type() == QEvent::MouseButtonRelease;
    if (focus || click) {
        for (int r = 0; r < PrefProcCalculator::Rows; ++r) {
            const QWidget* box = m_boxes[static_cast<std::size_t>(r)];
            if (watched == box || (click && watched->objectName() == QStringLiteral("capRow%1").arg(r)))
                showHistory(r);
        }
    }
    return JudgementDialog::eventFilter(watched, event);
}

bool frmPrefProc::isEntryBox(const QObject* watched) const
{
    // The boxes are compared by address, so any new entry box has to be added here for Enter to
    // move on from it.
    return watched == m_otherEPS || std::find(m_boxes.begin(), m_boxes.end(), watched) != m_boxes.end();
}

void frmPrefProc::okClick()
{
    // The button's state isn't relied on alone: a call that comes by another way, while the
    // figures don't allow OK, does nothing.
    if (!m_calc.okEnabled())
        return;
    // Both buttons are shut before apply() runs, so a second click can't start it again or cancel
    // halfway. They stay shut, as the dialog closes right after.
    buttonPanel().setOkEnabled(false);
    buttonPanel().setCancelEnabled(false);
    // What apply() answers is kept in the dialog, so it can still be read after accept() has
    // closed the window.
    m_changed = m_calc.apply();
    accept();
}
