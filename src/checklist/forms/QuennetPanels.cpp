/*
 * Builds the fourteen entry panels of the check list as hidden children of one window, then finds
 * and fills their controls on request. Each build routine makes its panel through panel() and adds
 * fields and choices through addBox and addOptions, which also record the widgets in lists. The
 * lookups box(), option() and group() search those lists, so a control made any other way cannot
 * be found through them. The window owns the widgets by Qt parentage, and the pointers kept here
 * are good only while it lives.
 */
#include "QuennetPanels.h"

#include "checklist/QuennetFigures.h"

#include "platform/draw/Fonts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>

using checklist::Box;
using checklist::BoxId;
using checklist::OptionGroup;

namespace {

constexpr int RuleTop = 18; // 270 twips
constexpr int RuleWidth = 326;
constexpr int BoxHeight = 20;

QFont faceOf(const char* face, float points, bool bold = false)
{
    draw::FontSpec spec;
    spec.name = QString::fromLatin1(face);
    spec.size = points;
    spec.bold = bold;
    return draw::MakeFont(spec);
}

// A caption broken into the lines that fit the width, as a button's caption wraps; the
// unbroken caption stays the button's accessible name.
QString wrapped(const QString& caption, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    const checklist::TextMeasure measure = [&metrics](const QString& t) { return metrics.horizontalAdvance(t); };
    QString rest = caption;
    QStringList lines;
    // SplitLine takes each line off rest, and the loop ends when nothing is left. trimmed() drops
    // the blank at the break, so that no line starts indented.
    while (!rest.isEmpty())
        lines << checklist::SplitLine(rest, width, measure).trimmed();
    return lines.join(QLatin1Char('\n'));
}

// The heading of a panel, over its rule.
class PanelHeading : public QWidget {
public:
    // The widget is 21 pixels high: 18 for the text and 3 for the rule that paintEvent fills at
    // its foot.
    PanelHeading(const QString& text, QWidget* parent) : QWidget(parent)
    {
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("lblHeading"));
        label->setFont(faceOf("Arial", 12, true));
        label->setGeometry(0, 0, RuleWidth, RuleTop);
        setGeometry(4, 0, RuleWidth, RuleTop + 3);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(0, RuleTop, RuleWidth, 3, Qt::black);
    }
};

QLabel* addLabel(QWidget* panel, const QString& text, int x, int y, int width, const QFont* font = nullptr)
{
    auto* label = new QLabel(text, panel);
    if (font)
        label->setFont(*font);
    label->setGeometry(x, y, width, 16);
    return label;
}

} // namespace

// Qt's Tab order follows creation by default, and groups() answers in the order the groups were
// made, so changing the order of these calls, or of the controls within them, can change both.
QuennetPanels::QuennetPanels(QWidget& window) : m_window(window)
{
    buildIdentity();
    buildFigures(2, Box::Sales, 1, 2, QStringLiteral("Past Sales Record"));
    buildFigures(3, Box::Sales, 6, 7, QStringLiteral("Past Sales Record"));
    buildFigures(4, Box::Eps, 1, 2, QStringLiteral("Past Earnings Per Share Record"));
    buildFigures(5, Box::Eps, 6, 7, QStringLiteral("Past Earnings Per Share Record"));
    buildReason();
    buildPastGrowth();
    buildContinue();
    buildPrice();
    buildGrid();
    buildPriceCompare();
    buildSoldAt();
    buildRatio();
    buildConclusion();
}

// Panels have a fixed size, start hidden and sit in m_picdata under their own step number, so slot
// 0 is not filled. Without a background of its own, the panel would let the window show through.
QWidget* QuennetPanels::panel(int step, const QString& heading)
{
    auto* panel = new QWidget(&m_window);
    panel->setObjectName(QStringLiteral("picdata(%1)").arg(step));
    panel->setFixedSize(PanelWidth, PanelHeight);
    panel->setAutoFillBackground(true);
    panel->hide();
    new PanelHeading(heading, panel);
    m_picdata[static_cast<std::size_t>(step)] = panel;
    return panel;
}

QLineEdit* QuennetPanels::addBox(QWidget* panel, BoxId id, const QString& name, int x, int y, int width)
{
    auto* box = new QLineEdit(panel);
    box->setObjectName(name);
    box->setGeometry(x, y, width, BoxHeight);
    // Name, ticker and preparer read as text from the left; the remaining kinds, the year among
    // them, are set to the right like figures.
    if (id.kind != Box::Name && id.kind != Box::Ticker && id.kind != Box::Preparedby)
        box->setAlignment(Qt::AlignRight);
    m_boxes.emplace_back(id, box);
    return box;
}

// A step above 0 sets the buttons side by side, that many pixels apart, with unbroken captions;
// step 0 stacks them and wraps the captions. width is each button's width when stacked, but only
// the last button's when side by side.
void QuennetPanels::addOptions(QWidget* panel, OptionGroup group, const QString& name,
                               const std::vector<QString>& captions, int x, int y, int width, int step)
{
    auto* buttons = new QButtonGroup(panel);
    std::vector<QRadioButton*> list;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(panel);
        // Numbered from 1; the same number serves as the index in the object name, the id in the
        // button group and the argument of option().
        const int index = static_cast<int>(i) + 1;
        button->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(index));
        button->setAccessibleName(captions[i]);
        const QString text = step > 0 ? captions[i] : wrapped(captions[i], button->font(), width - 24);
        button->setText(text);
        const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
        // One line gives 18 pixels and two give 32; stacked buttons leave 2 more, so the next one
        // starts 20 or 34 lower.
        const int height = 4 + 14 * lines;
        const bool across = step > 0;
        // Side by side, each but the last stops short of the next.
        const bool last = i + 1 == captions.size();
        // For rAvg, with x 24, step 90 and width 200, the first button is at 24 and 86 wide, the
        // second at 114 and 200 wide.
        button->setGeometry(across ? x + static_cast<int>(i) * step : x, y, across && !last ? step - 4 : width,
                            height);
        if (!across)
            y += height + 2;
        // Radio buttons under one parent exclude one another by default; a group of their own
        // keeps the sets on one panel apart, such as the four of the conclusion.
        buttons->addButton(button, index);
        list.push_back(button);
    }
    m_options.emplace_back(group, std::move(list));
    m_groups.emplace_back(group, buttons);
}

void QuennetPanels::buildIdentity()
{
    QWidget* p = panel(1, QStringLiteral("Basic Data"));
    const struct {
        Box kind;
        const char* name;
        const char* caption;
    } rows[] = {
        {Box::Name, "txtName", "Company Name:"},
        {Box::Ticker, "txtTicker", "Ticker:"},
        {Box::Year, "txtYear", "Most Current Year:"},
        {Box::Preparedby, "txtPreparedby", "Prepared by:"},
    };
    int y = 30;
    for (const auto& row : rows) {
        // A label is 16 pixels high and a box 20, so 2 pixels down centres the label on its box.
        addLabel(p, QString::fromLatin1(row.caption), 8, y + 2, 120);
        addBox(p, {row.kind}, QString::fromLatin1(row.name), 130, y, row.kind == Box::Name ? 196 : 110);
        y += 29;
    }
}

// Serves steps 2 to 5, each with two columns of one kind. The column number is the box's index for
// box(); the label's slot is the year its caption names, so columns 6 and 7 store their labels in
// slots 5 and 6, where showLabels looks.
void QuennetPanels::buildFigures(int step, Box kind, int first, int second, const QString& heading)
{
    QWidget* p = panel(step, heading);
    const QString name = kind == Box::Sales ? QStringLiteral("txtSales(%1)") : QStringLiteral("txtEPS(%1)");
    std::array<QLabel*, 8>& labels = kind == Box::Sales ? m_lblSales : m_lblEPS;
    int y = 44;
    for (int column : {first, second}) {
        QLabel* label = addLabel(p, QString(), 8, y + 2, 200);
        // The captions name year 1, 2, 5 or 6 back; the boxes hold columns 1, 2, 6 and 7.
        const int named = column > 2 ? column - 1 : column;
        // The sales names differ in case: lblSales for years 1 and 2, lblsales for 5 and 6. A
        // search by object name must spell them so, as Qt compares names exactly.
        label->setObjectName(kind == Box::Sales ? (column > 2 ? QStringLiteral("lblsales%1").arg(named)
                                                              : QStringLiteral("lblSales%1").arg(named))
                                                : QStringLiteral("lblEPS%1").arg(named));
        labels[static_cast<std::size_t>(named)] = label;
        addBox(p, {kind, column}, name.arg(column), 210, y, 100);
        y += 40;
    }
}

void QuennetPanels::buildReason()
{
    QWidget* p = panel(6, QStringLiteral("EPS Growth vs. Sales Growth"));
    QFont bold = faceOf("Arial", 9.75F, true);
    addLabel(p, QStringLiteral("Reason for difference:"), 8, 26, 300, &bold);
    m_growthDiff = new QPlainTextEdit(p);
    m_growthDiff->setObjectName(QStringLiteral("txtGrowthDiff"));
    m_growthDiff->setGeometry(8, 46, 318, 100);
    // Tab would otherwise be typed into the text, and the keyboard could not leave the field by
    // it.
    m_growthDiff->setTabChangesFocus(true);
}

void QuennetPanels::buildPastGrowth()
{
    QWidget* p = panel(7, QStringLiteral("Reasons for Past Growth"));
    const char* captions[] = {"A new product was very successful",
                              "A cyclical business that experienced recovery",
                              "A research program has produced several new products or uses for older products",
                              "Purchased another company",
                              "Has taken a larger share of the business in its field",
                              "Skill of management"};
    int y = 24;
    for (int i = 0; i < 6; ++i) {
        auto* box = new QCheckBox(p);
        box->setObjectName(QStringLiteral("ckReason(%1)").arg(i));
        const QString caption = QString::fromLatin1(captions[i]);
        box->setAccessibleName(caption);
        const QString text = wrapped(caption, box->font(), PanelWidth - 40);
        box->setText(text);
        // 16 pixels for one line, 30 for two; y then grows by the real height, so a caption that
        // wraps pushes those below it down.
        const int height = 2 + 14 * (static_cast<int>(text.count(QLatin1Char('\n'))) + 1);
        box->setGeometry(8, y, PanelWidth - 12, height);
        y += height + 1;
        m_reasons[static_cast<std::size_t>(i)] = box;
    }
}

void QuennetPanels::buildContinue()
{
    QWidget* p = panel(8, QStringLiteral("Will Growth Continue Next 5 Years?"));
    addOptions(p, OptionGroup::rGrowth, QStringLiteral("rGrowth"),
               {QStringLiteral("The factors which produced growth should continue."),
                QStringLiteral("The factors which produced growth should continue but less effectively."),
                QStringLiteral("The factors which produced growth will not continue.")},
               8, 28, PanelWidth - 12, 0);
}

void QuennetPanels::buildPrice()
{
    QWidget* p = panel(9, QStringLiteral("Price Record of the Stock"));
    addLabel(p, QStringLiteral("Present Price $:"), 8, 46, 190);
    addBox(p, {Box::Price}, QStringLiteral("txtPrice"), 210, 44, 100);
    addLabel(p, QStringLiteral("Present Earnings Per Share:"), 8, 86, 190);
    addBox(p, {Box::PresentEPS}, QStringLiteral("txtPresentEPS"), 210, 84, 100);
}

void QuennetPanels::buildGrid()
{
    QWidget* p = panel(10, QStringLiteral("Price Record of the Stock: 5 Year Data"));
    const char* headings[] = {"High Price", "Low Price", "EPS"};
    for (int c = 0; c < 3; ++c) {
        QLabel* heading = addLabel(p, QString::fromLatin1(headings[c]), 80 + 82 * c, 24, 76);
        heading->setAlignment(Qt::AlignCenter);
    }
    for (int row = 0; row < 5; ++row) {
        QLabel* year = addLabel(p, QString(), 8, 44 + 21 * row, 60);
        year->setObjectName(QStringLiteral("lblYears(%1)").arg(row));
        m_lblYears[static_cast<std::size_t>(row)] = year;
    }
    // Numbers run down each column: 0 to 4 high prices, 5 to 9 low prices, 10 to 14 EPS. Index 7
    // is column 7 / 5 = 1 and row 7 % 5 = 2, so it stands at x 162 and y 84, the third low price.
    for (int i = 0; i < 15; ++i)
        addBox(p, {Box::Grid, i}, QStringLiteral("txtData(%1)").arg(i), 80 + 82 * (i / 5), 42 + 21 * (i % 5), 76);
}

void QuennetPanels::buildPriceCompare()
{
    QWidget* p = panel(11, QStringLiteral("Price Record of the Stock: Price Analysis"));
    QFont small = faceOf("Arial", 8.25F);
    addLabel(p, QStringLiteral("The price change compares with Sales and Earnings Growth:"), 8, 30, 320, &small);
    addOptions(p, OptionGroup::rPriceCompare, QStringLiteral("rPriceCompare"),
               {QStringLiteral("favorably"), QStringLiteral("unfavorably")}, 24, 54, 200, 0);
}

void QuennetPanels::buildSoldAt()
{
    QWidget* p = panel(12, QStringLiteral("Price Record of the Stock: Price Analysis"));
    addLabel(p, QStringLiteral("In the past 5 years the stock"), 8, 28, 300);
    // The labels and the two option sets read down the panel as one sentence; each set has its own
    // group, so "has" and "low" can be chosen together.
    addOptions(p, OptionGroup::rStockSales, QStringLiteral("rStockSales"),
               {QStringLiteral("has"), QStringLiteral("has not")}, 24, 48, 80, 90);
    addLabel(p, QStringLiteral("sold at unusually"), 8, 74, 300);
    addOptions(p, OptionGroup::rPriceOpt, QStringLiteral("rPriceOpt"), {QStringLiteral("low"), QStringLiteral("high")},
               24, 94, 80, 90);
    addLabel(p, QStringLiteral("price earnings ratio."), 8, 120, 300);
}

void QuennetPanels::buildRatio()
{
    QWidget* p = panel(13, QStringLiteral("Price Record of the Stock: P/E Ratio"));
    QFont small = faceOf("Arial", 8.25F);
    addLabel(p, QStringLiteral("In relation to past price earnings ratios the stock is currently:"), 8, 22, 326,
             &small);
    addOptions(p, OptionGroup::rRatio, QStringLiteral("rRatio"),
               {QStringLiteral("Selling at a higher ratio"), QStringLiteral("Selling about the same"),
                QStringLiteral("Selling lower")},
               24, 38, 200, 0);
    addLabel(p, QStringLiteral("The average price earnings ratio of the past might be expected to"), 8, 92, 326,
             &small);
    addOptions(p, OptionGroup::rAvg, QStringLiteral("rAvg"),
               {QStringLiteral("continue"), QStringLiteral("or should be adjusted to:")}, 24, 108, 200, 90);
    auto* high = addLabel(p, QStringLiteral("High P/E:"), 24, 132, 56);
    high->setObjectName(QStringLiteral("lblEstHighPE"));
    auto* low = addLabel(p, QStringLiteral("Low P/E:"), 166, 132, 56);
    low->setObjectName(QStringLiteral("lblEstLowPE"));
    // Labels and boxes are kept together so that showAdjustedPE turns all four on or off at once.
    m_adjustedPE = {high, low, addBox(p, {Box::EstHighPE}, QStringLiteral("txtEstHighPE"), 80, 129, 60),
                    addBox(p, {Box::EstLowPE}, QStringLiteral("txtEstLowPE"), 222, 129, 60)};
    // Qt keeps a child that was hidden explicitly out of sight when its parent is shown, so these
    // four stay hidden until showAdjustedPE(true).
    showAdjustedPE(false);
}

void QuennetPanels::buildConclusion()
{
    QWidget* p = panel(14, QStringLiteral("Conclusion"));
    QFont small = faceOf("Arial", 8.25F);
    const struct {
        OptionGroup group;
        const char* name;
        const char* sentence;
        const char* first;
        const char* second;
        const char* end;
    } rows[] = {
        {OptionGroup::rSalesObj, "rSalesObj", "The past sales growth rate", "does", "does not", "meet our objective."},
        {OptionGroup::rEPSobj, "rEPSobj", "The past EPS growth rate", "does", "does not", "meet our objective."},
        {OptionGroup::rConc, "rConc", "Our conclusion has been that possible EPS growth rate", "will", "will not",
         "meet our objective in the coming 5 years."},
        {OptionGroup::rPrice, "rPrice", "The price of the stock is currently", "acceptable", "too high", ""},
    };
    // One top for each row above; a new row needs its own entry here, since the loop runs over
    // rows.
    const int tops[] = {20, 50, 80, 120};
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const auto& row = rows[r];
        const int y = tops[r];
        const bool last = row.group == OptionGroup::rPrice;
        addLabel(p, QString::fromLatin1(row.sentence), 8, y, 326, last ? nullptr : &small);
        addOptions(p, row.group, QString::fromLatin1(row.name),
                   {QString::fromLatin1(row.first), QString::fromLatin1(row.second)}, 16, y + 14, 90, 80);
        if (!last) {
            // The longest ending takes two lines.
            QLabel* end = addLabel(p, QString::fromLatin1(row.end), 180, y + 15, 150, &small);
            end->setWordWrap(true);
            end->resize(150, 28);
            end->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }
}

// Kind and index must both match: {Box::Sales, 6} finds the box named txtSales(6), while an index
// that was not built gives null.
QLineEdit* QuennetPanels::box(BoxId id) const
{
    for (const auto& [boxId, edit] : m_boxes)
        if (boxId.kind == id.kind && boxId.index == id.index)
            return edit;
    return nullptr;
}

// index counts from 1; 0, a number past the last button or a group that was not built gives null.
QRadioButton* QuennetPanels::option(OptionGroup group, int index) const
{
    for (const auto& [g, buttons] : m_options)
        if (g == group && index >= 1 && index <= static_cast<int>(buttons.size()))
            return buttons[static_cast<std::size_t>(index - 1)];
    return nullptr;
}

QButtonGroup* QuennetPanels::group(OptionGroup group) const
{
    for (const auto& [g, buttons] : m_groups)
        if (g == group)
            return buttons;
    return nullptr;
}

std::vector<OptionGroup> QuennetPanels::groups() const
{
    std::vector<OptionGroup> list;
    for (const auto& entry : m_groups)
        list.push_back(entry.first);
    return list;
}

void QuennetPanels::showLabels(const checklist::StepLabels& labels)
{
    // buildFigures fills only slots 1, 2, 5 and 6 of each array, so just these are written.
    m_lblSales[1]->setText(labels.lblSales1);
    m_lblSales[2]->setText(labels.lblSales2);
    m_lblSales[5]->setText(labels.lblsales5);
    m_lblSales[6]->setText(labels.lblsales6);
    m_lblEPS[1]->setText(labels.lblEPS1);
    m_lblEPS[2]->setText(labels.lblEPS2);
    m_lblEPS[5]->setText(labels.lblEPS5);
    m_lblEPS[6]->setText(labels.lblEPS6);
    for (std::size_t i = 0; i < m_lblYears.size(); ++i)
        m_lblYears[i]->setText(labels.lblYears[i]);
}

void QuennetPanels::showAdjustedPE(bool shown)
{
    for (QWidget* part : m_adjustedPE)
        part->setVisible(shown);
}

// Checks the button whose id is index and clears the rest; an index that no button has, such as 0,
// leaves the whole group unanswered. setChecked sends toggled but not clicked, so a listener to
// clicked does not hear of it. The group must be one that addOptions made.
void QuennetPanels::showChosen(OptionGroup g, int index)
{
    QButtonGroup* buttons = group(g);
    // An exclusive group never lets every button go off.
    buttons->setExclusive(false);
    for (QAbstractButton* button : buttons->buttons())
        button->setChecked(buttons->id(button) == index);
    // Turned on again so that the user's next choice clears the one before.
    buttons->setExclusive(true);
}
