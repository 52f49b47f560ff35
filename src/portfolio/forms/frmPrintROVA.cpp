/*
 * Builds the print options dialog from drawn check boxes and radio buttons and writes the user's
 * choices into the caller's bag; it prints nothing itself. Each choice is a clickable picture
 * paired with a painter object that holds its value, and the two are kept in arrays under the same
 * index. Clicks change the painters' values, OK is enabled from the check boxes, and okClick
 * copies everything into the bag. The caller can give the page numbers through setPages; until
 * then the range is open up to the largest 16-bit number.
 */
#include "frmPrintROVA.h"

#include "frame/DialogProcedures.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/cButtonRoundRect.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace {

constexpr int WindowWidth = 360;
constexpr int WindowHeight = 340;
constexpr int PanelHeight = 79; // the dialog button panel's design height
constexpr int ChoiceLeft = 40;
constexpr int ChoiceTop = 40;
constexpr int ChoiceWidth = 160;
constexpr int ChoiceHeight = 22;
constexpr int ChoiceStep = 26;
constexpr int ButtonLeft = 218;
constexpr int ButtonWidth = 110;
constexpr int ButtonHeight = 30;
constexpr std::int16_t PrinterSetupFlags = 64;
// The 5 is the number of check box rows, so the range starts at 40 + 5 * 26 + 6 = 176. Another
// output would need this number and the window's height changed too.
constexpr int RangeTop = ChoiceTop + 5 * ChoiceStep + 6;
constexpr int RangeRowHeight = 22;
constexpr int PageBoxWidth = 56;
// Until the window tells its page count, a range may reach any page.
constexpr std::int16_t AnyPage = std::numeric_limits<std::int16_t>::max();

// Captions and Keys are both indexed by Output, so their order must follow the enum and a new
// output needs an entry in each.
const char* const Captions[] = {"ROVA", "Trend Report", "Portfolio Summary", "Defense Report", "Offense Report"};
const char* const Keys[] = {"PrintROVA", "PrintTrend", "PrintSummary", "PrintDefense", "PrintOffense"};

} // namespace

frmPrintROVA::frmPrintROVA(clsCollector& parms, QWidget* parent)
    : QDialog(parent), m_parms(parms), m_mostPages(AnyPage)
{
    setObjectName(QStringLiteral("frmPrintROVA"));
    setWindowTitle(QStringLiteral("Portfolio Print Options"));
    setFixedSize(WindowWidth, WindowHeight);
    // Has to come before createControls, because the painters made there pick up the window's
    // background.
    PaintFormBackground(*this);
    createControls();
    RegisterFormLoad(*this);
    StyleLabels(*this);
    // The answer starts as False and only okClick changes it, so Cancel, Escape and the window's
    // close button all leave a no behind.
    m_parms.item(QStringLiteral("result"), false);
    refreshOk();
    CenterForm(*this);
}

frmPrintROVA::~frmPrintROVA()
{
    // The pictures are child widgets, deleted by the base class only after this class's members
    // are gone. Each is therefore detached from its painter here, or it would keep a pointer to a
    // destroyed object.
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        m_checks[i]->terminate();
        m_pictures[i]->setPainter(nullptr);
    }
    for (std::size_t i = 0; i < m_ranges.size(); ++i) {
        m_ranges[i]->terminate();
        m_rangePictures[i]->setPainter(nullptr);
    }
    m_setupPainter->terminate();
    m_setup->setPainter(nullptr);
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmPrintROVA::createControls()
{
    m_shape = new QWidget(this);
    m_shape->setObjectName(QStringLiteral("Shape1"));
    // Reaches from 6 down to 255, which takes in the last range row, ending at 250, and stays
    // clear of the button panel that begins at 261.
    m_shape->setGeometry(24, 6, WindowWidth - 48, WindowHeight - PanelHeight - 12);
    // The painters take their background from the window as it is when they are made.
    DrawRoundedPanel(*this, *m_shape);
    // Dark text on the light panel.
    auto* label = new QLabel(QStringLiteral("Check the form(s) you want printed"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(ChoiceLeft, 12, WindowWidth - 2 * ChoiceLeft, 22);
    for (int i = 0; i < Outputs; ++i)
        createChoice(static_cast<Output>(i), QString::fromLatin1(Captions[i]));

    m_setup = new ButtonPicture(this);
    m_setup->setObjectName(QStringLiteral("cmdPrinterSetup"));
    m_setup->setGeometry(ButtonLeft, ChoiceTop + ChoiceStep, ButtonWidth, ButtonHeight);
    auto* caption = new QLabel(QStringLiteral("Printer Setup"), m_setup);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(0, 0, ButtonWidth, ButtonHeight);
    m_setupPainter = std::make_unique<cButtonRoundRect>();
    m_setup->setPainter(m_setupPainter.get());
    m_setupPainter->setCanvas(m_setup);
    m_setupPainter->show();
    connect(m_setup, &ButtonPicture::clicked, this, &frmPrintROVA::printerSetupClick);
    // After the button beside the choices, so that the keyboard reaches it before the range.
    createPageRange();

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    // OK starts disabled, since no box has been ticked yet. refreshOk uses this panel, so it must
    // not run before the panel has been created.
    m_panel->setOkEnabledInitialState(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmPrintROVA::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::reject);
}

void frmPrintROVA::createChoice(Output output, const QString& caption)
{
    const auto index = static_cast<std::size_t>(output);
    auto* picture = new ButtonPicture(this);
    picture->setObjectName(QStringLiteral("picChoice%1").arg(index));
    // The index gives the row: Defense, with index 3, stands at 40 + 3 * 26 = 118.
    picture->setGeometry(ChoiceLeft, ChoiceTop + static_cast<int>(index) * ChoiceStep, ChoiceWidth, ChoiceHeight);
    auto* text = new QLabel(caption, picture);
    text->setObjectName(QStringLiteral("lblChoice%1").arg(index));
    text->setGeometry(0, 0, picture->width(), picture->height());
    connect(picture, &ButtonPicture::clicked, this, [this, output] { choiceClick(output); });
    auto check = std::make_unique<clsGrapicCtrls>();
    check->InitializeTypeAndScheme(clsCtrlBitmaps::CheckBox, 2);
    check->setCanvas(picture);
    picture->setPainter(check.get());
    // The painter and the picture are set separately: one governs how the box is drawn, the other
    // whether it takes clicks.
    check->setEnabled(offered(output));
    picture->setEnabled(offered(output));
    m_pictures[index] = picture;
    // Moving the pointer into the array leaves the object where it is, so the address already
    // given to the picture stays valid.
    m_checks[index] = std::move(check);
}

void frmPrintROVA::createPageRange()
{
    // Dark text on the light panel, as the heading above.
    auto* heading = new QLabel(QStringLiteral("Page Range"), this);
    heading->setObjectName(QStringLiteral("LabelPageRange"));
    heading->setGeometry(ChoiceLeft, RangeTop, ChoiceWidth, RangeRowHeight);
    // The heading stands at 176, "All" and "Current Page" share the row at 202, and the typed
    // pages follow at 228.
    const int firstRow = RangeTop + ChoiceStep;
    const int secondRow = firstRow + ChoiceStep;
    const int boxLeft = ChoiceLeft + 80;
    createRange(AllPages, QStringLiteral("All"), QRect(ChoiceLeft, firstRow, 64, RangeRowHeight));
    createRange(CurrentPage, QStringLiteral("Current Page"), QRect(boxLeft, firstRow, 130, RangeRowHeight));
    createRange(SomePages, QStringLiteral("Pages:"), QRect(ChoiceLeft, secondRow, 76, RangeRowHeight));
    m_pageFrom = createPageBox(QStringLiteral("txtPageFrom"), QRect(boxLeft, secondRow, PageBoxWidth, RangeRowHeight));
    auto* to = new QLabel(QStringLiteral("to"), this);
    to->setObjectName(QStringLiteral("LabelPageTo"));
    to->setAlignment(Qt::AlignCenter);
    constexpr int ToWidth = 28;
    to->setGeometry(boxLeft + PageBoxWidth, secondRow, ToWidth, RangeRowHeight);
    m_pageTo = createPageBox(QStringLiteral("txtPageTo"),
                             QRect(boxLeft + PageBoxWidth + ToWidth, secondRow, PageBoxWidth, RangeRowHeight));
    // The range never runs backwards: the other box follows.
    connect(m_pageFrom, &QSpinBox::valueChanged, this, [this](int page) {
        // The two handlers call each other but settle at once. With 2 to 5 shown, entering 7 as
        // the first page sets the second to 7; its handler finds 7 not greater than 7 and stops.
        if (m_pageTo->value() < page)
            m_pageTo->setValue(page);
    });
    connect(m_pageTo, &QSpinBox::valueChanged, this, [this](int page) {
        if (m_pageFrom->value() > page)
            m_pageFrom->setValue(page);
    });
    m_ranges[AllPages]->setValue(true);
    // Comes last because it goes through all the radio buttons and enables or disables both page
    // boxes, so all of them must exist by now.
    rangeClick(AllPages);
}

void frmPrintROVA::createRange(Range range, const QString& caption, const QRect& area)
{
    const auto index = static_cast<std::size_t>(range);
    auto* picture = new ButtonPicture(this);
    picture->setObjectName(QStringLiteral("picRange%1").arg(index));
    picture->setGeometry(area);
    auto* text = new QLabel(caption, picture);
    text->setGeometry(0, 0, area.width(), area.height());
    connect(picture, &ButtonPicture::clicked, this, [this, range] { rangeClick(range); });
    auto radio = std::make_unique<clsGrapicCtrls>();
    radio->InitializeTypeAndScheme(clsCtrlBitmaps::RadioButton, 2);
    radio->setCanvas(picture);
    picture->setPainter(radio.get());
    m_rangePictures[index] = picture;
    m_ranges[index] = std::move(radio);
}

QSpinBox* frmPrintROVA::createPageBox(const QString& name, const QRect& area)
{
    auto* box = new QSpinBox(this);
    box->setObjectName(name);
    box->setGeometry(area);
    // The limit is whatever m_mostPages holds at this time; setPages lowers both boxes later.
    box->setRange(1, m_mostPages);
    box->setValue(1);
    return box;
}

void frmPrintROVA::setPages(std::int16_t currentPage, std::int16_t mostPages)
{
    // A count of zero or less becomes 1, which also keeps the bounds of the clamp below in order.
    // A current page of 9 in a report of 4 pages becomes 4.
    m_mostPages = std::max<std::int16_t>(mostPages, 1);
    m_currentPage = std::clamp<std::int16_t>(currentPage, 1, m_mostPages);
    m_pageFrom->setMaximum(m_mostPages);
    m_pageTo->setMaximum(m_mostPages);
    // Suggests everything up to the last page: after setPages(3, 12) on a new dialog the boxes
    // read 1 to 12, while the current page is remembered as 3.
    m_pageTo->setValue(m_mostPages);
}

bool frmPrintROVA::rangeValue(Range range) const
{
    return m_ranges.at(static_cast<std::size_t>(range))->Value();
}

void frmPrintROVA::rangeClick(Range range)
{
    // Every button is set, not just the clicked one, so exactly one stays on, and clicking the one
    // already on does not clear it.
    for (std::size_t i = 0; i < m_ranges.size(); ++i) {
        m_ranges[i]->setValue(i == static_cast<std::size_t>(range));
        m_ranges[i]->show();
    }
    // The boxes keep their numbers while disabled, so the typed pages return when "Pages:" is
    // chosen again.
    m_pageFrom->setEnabled(range == SomePages);
    m_pageTo->setEnabled(range == SomePages);
}

std::pair<std::int16_t, std::int16_t> frmPrintROVA::chosenPages() const
{
    if (rangeValue(CurrentPage))
        return {m_currentPage, m_currentPage};
    if (rangeValue(SomePages))
        return {static_cast<std::int16_t>(m_pageFrom->value()), static_cast<std::int16_t>(m_pageTo->value())};
    // All pages is the remaining case. If setPages was never called this gives 1 to 32767, so the
    // caller must be ready for a last page beyond the report's end.
    return {1, m_mostPages};
}

bool frmPrintROVA::offered(Output output) const
{
    // Outputs is the count and not a choice, so it is refused along with anything beyond it.
    return output >= Evaluation && output < Outputs;
}

bool frmPrintROVA::choiceValue(Output output) const
{
    return m_checks.at(static_cast<std::size_t>(output))->Value();
}

void frmPrintROVA::choiceClick(Output output)
{
    if (!offered(output))
        return;
    clsGrapicCtrls& check = *m_checks.at(static_cast<std::size_t>(output));
    // The value must change before the box is drawn and before OK is worked out from it.
    check.click();
    check.show();
    refreshOk();
}

void frmPrintROVA::refreshOk()
{
    bool any = false;
    // Works from all boxes anew instead of counting clicks, so clearing the last tick disables OK
    // again.
    for (const auto& check : m_checks)
        any = any || check->Value();
    m_panel->setOkEnabled(any);
}

void frmPrintROVA::okClick()
{
    const auto [from, to] = chosenPages();
    m_parms.item(QStringLiteral("PageFrom"), from);
    m_parms.item(QStringLiteral("PageTo"), to);
    // Every key is written, ticked or not, so values left in the bag from an earlier use cannot
    // survive.
    for (int i = 0; i < Outputs; ++i)
        m_parms.item(QString::fromLatin1(Keys[i]), choiceValue(static_cast<Output>(i)));
    // Set after all the other entries, so a failure while writing them leaves the answer at False.
    m_parms.item(QStringLiteral("result"), true);
    accept();
}

void frmPrintROVA::printerSetupClick()
{
    ShowPrinterDialog(PrinterSetupFlags);
}

void frmPrintROVA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The panel, the boxes and the radio buttons are drawn again each time the dialog appears, so
    // they match their current values.
    m_panel->refresh();
    for (auto& check : m_checks)
        check->show();
    for (auto& range : m_ranges)
        range->show();
}

