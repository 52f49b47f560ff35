/*
 * Lets the user pick one of four offered low prices or type another. setParameters must come
 * before the dialog is shown: it reads the candidates and the earlier selection from a collector,
 * and LoadArray opens with the fitting choice. After that choose keeps the radio buttons, the text
 * box, the red frame and OK in step, while otherChanged and otherLeft watch the typed price. The
 * answer goes back through the same collector: okClick stores the price and the choice with
 * "result" True, and reject stores False.
 */
#include "frmLowPrice.h"

#include "study/LowPriceChoice.h"
#include "study/clsTRS.h"

#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

#include <algorithm>

namespace {

// At 15 twips to the pixel, 6075 / 15 = 405 and 3990 / 15 = 266.
constexpr int WindowWidth = 405; // 6075 x 3990 twips
constexpr int WindowHeight = 266;
constexpr int PanelHeight = 79;
constexpr int RowTop = 44;
constexpr int RowHeight = 26;
// The values keep their place from the right edge when the window is wider.
constexpr int ValueMarginRight = WindowWidth - 290;
constexpr int ValueWidth = 84;
// What a title bar takes besides its text: the icon, the window buttons and margins.
constexpr int TitleBarAllowance = 110;

const QString Title = QStringLiteral("Judgment - Potential Low Stock Price Selection");

// The designed width, wider where the title bar would cut the title.
int windowWidth()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    // A title 320 wide needs 320 + 110 = 430 and widens the window; one of 280 needs 390, and the
    // designed 405 stays.
    return std::max(WindowWidth, QFontMetrics(font).horizontalAdvance(Title) + TitleBarAllowance);
}

} // namespace

frmLowPrice::frmLowPrice(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLowPrice"));
    setWindowTitle(Title);
    setFixedSize(windowWidth(), WindowHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    CenterForm(*this);
}

frmLowPrice::~frmLowPrice()
{
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmLowPrice::createControls()
{
    auto* shape = new QWidget(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    // The height is 44 + 5 * 26 + 4 = 178, so the shape ends at 186, just above the button panel
    // that starts at 266 - 79 = 187.
    shape->setGeometry(12, 8, width() - 24, RowTop + 5 * RowHeight + 4);
    DrawRoundedPanel(*this, *shape);

    auto* heading = new QLabel(QStringLiteral("Select a Potential Low Stock Price:"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setGeometry(28, 14, 340, 22);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    for (int i = 0; i < LowPriceChoice::Choices; ++i) {
        auto* option = new DrawnControl(DrawnControl::Kind::Radio, QStringLiteral("optChoice%1").arg(i),
                                        LowPriceChoice::caption(i), this);
        option->setGeometry(32, RowTop + i * RowHeight, 250, 22);
        connect(option, &ButtonPicture::clicked, this, [this, i] { choose(i); });
        m_options[static_cast<std::size_t>(i)] = option;
    }
    // Four price labels for the first four rows; the fifth row holds the text box instead.
    for (int i = 0; i < 4; ++i) {
        auto* price = new QLabel(this);
        price->setObjectName(QStringLiteral("lblPrice%1").arg(i));
        price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        price->setGeometry(width() - ValueMarginRight, RowTop + i * RowHeight, ValueWidth, 22);
        m_prices[static_cast<std::size_t>(i)] = price;
    }
    m_txtOther = new QLineEdit(this);
    m_txtOther->setObjectName(QStringLiteral("txtOther"));
    m_txtOther->setAlignment(Qt::AlignRight);
    m_txtOther->setGeometry(width() - ValueMarginRight, RowTop + 4 * RowHeight, ValueWidth, 22);
    m_txtOther->setEnabled(false);
    m_txtOther->installEventFilter(this);
    // textEdited comes only from typing, unlike textChanged, so the setText calls in this class do
    // not run otherChanged.
    connect(m_txtOther, &QLineEdit::textEdited, this, &frmLowPrice::otherChanged);
    StyleTextBoxes(*this);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("shpSelect"));
    m_frame->setStyleSheet(
        QStringLiteral("QFrame#shpSelect { border: 2px solid red; background: transparent; }"));
    // The frame is raised above the control it surrounds, and without this it would take the
    // clicks meant for the text box.
    m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, width(), PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmLowPrice::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmLowPrice::cancelClick);

    auto* suggest = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_R), this);
    connect(suggest, &QShortcut::activated, this, &frmLowPrice::suggestFromRange);
}

void frmLowPrice::setParameters(clsCollector& parameters)
{
    // Only the address is kept, so the collector has to live until the dialog has closed: okClick
    // and reject still write to it.
    m_parameters = &parameters;
    try {
        // The cast gives null for an object of another class; suggestFromRange tests for that.
        m_trs = std::dynamic_pointer_cast<clsTRS>(parameters.item(QStringLiteral("trs")).object());
        m_givenChoice = rt::CInt(parameters.item(QStringLiteral("LowPriceSelection")));
        m_selected = rt::CSng(parameters.item(QStringLiteral("SelectedLowPrice")));
        std::array<float, 4> candidates{};
        const rt::Variant prices = parameters.item(QStringLiteral("Lowprices"));
        if (prices.isArray()) {
            const rt::VariantArray& list = prices.array();
            // A shorter list leaves the remaining candidates at 0, and entries after the fourth
            // are ignored.
            for (std::size_t i = 0; i < candidates.size() && i < list.size(); ++i)
                candidates[i] = rt::CSng(list[i]);
        }
        LoadArray(candidates);
    } catch (const rt::Error&) {
        // A value that cannot be converted ends the reading, and the dialog opens with four zero
        // candidates. What was read before the error, such as the given choice, still counts.
        LoadArray({});
    }
}

void frmLowPrice::LoadArray(const std::array<float, 4>& candidates)
{
    // okClick takes the price from here, so the stored value does not depend on how the labels
    // format it.
    m_candidates = candidates;
    for (std::size_t i = 0; i < m_prices.size(); ++i)
        m_prices[i]->setText(LowPriceChoice::candidateText(candidates[i]));
    const LowPriceChoice::Opening opening =
        LowPriceChoice::openingChoice(m_givenChoice, m_selected, candidates);
    // choose comes first because it may reset the text box to "0.00" and turns OK off for the
    // other price. The earlier text and the enabled OK have to be set after it.
    choose(opening.choice);
    if (!opening.otherText.isEmpty())
        m_txtOther->setText(opening.otherText);
    m_panel->setOkEnabled(true);
}

void frmLowPrice::choose(int choice)
{
    m_choice = choice;
    // The radio buttons are drawn controls, and this loop is what leaves just one of them checked.
    for (std::size_t i = 0; i < m_options.size(); ++i)
        m_options[i]->setChecked(static_cast<int>(i) == choice);
    const bool other = choice == LowPriceChoice::Other;
    m_txtOther->setEnabled(other);
    if (other) {
        m_txtOther->selectAll();
        // While the dialog is still being prepared, the focus is left alone.
        if (isVisible())
            m_txtOther->setFocus();
        // OK waits for a typed price; otherChanged turns it on again.
        m_panel->setOkEnabled(false);
        frameAround(*m_txtOther);
        return;
    }
    m_txtOther->setText(QStringLiteral("0.00"));
    m_panel->setOkEnabled(true);
    // Only 0 to 3 have a price label; at() throws for any other choice that gets this far.
    frameAround(*m_prices.at(static_cast<std::size_t>(choice)));
}

void frmLowPrice::frameAround(const QWidget& control)
{
    const QRect place = control.geometry();
    // One pixel larger on each side: a box of 84 by 22 gets a frame of 86 by 24.
    m_frame->setGeometry(place.x() - 1, place.y() - 1, place.width() + 2, place.height() + 2);
    m_frame->show();
    m_frame->raise();
}

void frmLowPrice::otherChanged()
{
    if (m_choice != LowPriceChoice::Other)
        return;
    double price = 0;
    // Text that gives no price, as may happen halfway through typing, leaves OK as it is.
    if (!LowPriceChoice::otherPrice(m_txtOther->text(), price))
        return;
    if (price < 0) {
        ShowMessage(QStringLiteral("Negative values are not allowed for low price"));
        m_txtOther->clear();
        m_panel->setOkEnabled(false);
        return;
    }
    m_panel->setOkEnabled(true);
}

void frmLowPrice::otherLeft()
{
    // Runs when the text box loses the focus and puts its text into the standard form, whichever
    // choice is set. The frame and OK follow only when the other price is chosen.
    const QString text = LowPriceChoice::otherBoxText(m_txtOther->text());
    m_txtOther->setText(text);
    if (m_choice != LowPriceChoice::Other)
        return;
    // Compared as text, so what counts is the price as displayed; for "0.00" the frame disappears
    // and OK goes off.
    const bool none = text == QStringLiteral("0.00");
    m_frame->setVisible(!none);
    m_panel->setOkEnabled(!none);
}

void frmLowPrice::suggestFromRange()
{
    m_options[LowPriceChoice::Other]->setChecked(true);
    if (m_trs && m_trs->Avg5yrHighPrice != 0) {
        // Scales WeekHigh52 by the ratio of the average low to the average high: 50 with averages
        // of 30 and 40 gives 50 * 30 / 40 = 37.50. The test above keeps a zero average high from
        // being the divisor.
        const double price =
            double{m_trs->WeekHigh52} * double{m_trs->Avg5yrLowPrice} / double{m_trs->Avg5yrHighPrice};
        m_txtOther->setText(rt::Format(rt::Variant(price), QStringLiteral("#,##0.00")));
    }
    m_txtOther->selectAll();
}

void frmLowPrice::okClick()
{
    double price = 0;
    if (m_choice == LowPriceChoice::Other) {
        // Tested again at OK because the text may have changed without otherChanged judging it; a
        // price that fails leaves the dialog open.
        if (!LowPriceChoice::otherPrice(m_txtOther->text(), price) || price < 0)
            return;
    } else {
        price = m_candidates.at(static_cast<std::size_t>(m_choice));
    }
    m_panel->setOkEnabled(false);
    if (m_parameters) {
        m_parameters->item(QStringLiteral("result"), rt::Variant(true));
        // The price and the choice go under the keys that setParameters reads, so the same
        // collector can open the dialog again on this selection.
        m_parameters->item(QStringLiteral("SelectedLowPrice"), rt::Variant(static_cast<float>(price)));
        m_parameters->item(QStringLiteral("LowPriceSelection"),
                           rt::Variant(static_cast<std::int16_t>(m_choice)));
    }
    accept();
}

void frmLowPrice::cancelClick()
{
    reject();
}

void frmLowPrice::reject()
{
    // Written here and not in cancelClick because QDialog also calls reject for Escape and for
    // closing the window.
    if (m_parameters)
        m_parameters->item(QStringLiteral("result"), rt::Variant(false));
    QDialog::reject();
}

bool frmLowPrice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtOther) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter moves on to the next control; consuming the key keeps it from reaching the
            // dialog, where it could press a default button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Not consumed, since the line edit itself still has to handle losing the focus.
            otherLeft();
        }
    }
    return QDialog::eventFilter(watched, event);
}
