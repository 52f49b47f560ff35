/*
 * Builds the check boxes and radio buttons that choose what the graph shows, and keeps the choices
 * between runs. createGraphOptions reads the stored choices into the buttons and ties each button
 * to a click handler. A handler writes the new state to the settings first and emits its signal
 * afterwards, so a listener that reads the settings finds the new value. The getters read the
 * buttons rather than the settings, and m_created guards them and setCaptionColours while the
 * button pointers are still null.
 */
#include "RovaAGraphOptions.h"

#include "frame/Settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString Section = QStringLiteral("ROVAAGRAPH");

// The key starts with the zero-based place of the button, so the first item is stored under
// "0GraphItems". Reordering the buttons would attach stored choices to the wrong captions.
QString itemKey(int index)
{
    return QString::number(index) + QStringLiteral("GraphItems");
}

QString showKey(int index)
{
    return QString::number(index) + QStringLiteral("ShowLine");
}

// The comparison is exact: "true", "1" or an empty text all count as off. flagText writes the
// matching spelling.
bool storedTrue(const QString& key)
{
    return GetIniSetting(Section, key) == QStringLiteral("True");
}

QString flagText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// The colour goes into the style sheet as hex text, pure red as "color: #ff0000;", and replaces
// the style sheet the button had.
void colourCaption(QAbstractButton& button, draw::Colour colour)
{
    button.setStyleSheet(QStringLiteral("color: %1;").arg(draw::ToQColor(colour).name()));
}

} // namespace

RovaAGraphOptions::RovaAGraphOptions(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

QWidget* RovaAGraphOptions::group(const QString& caption, const std::initializer_list<QAbstractButton*>& buttons)
{
    auto* box = new QFrame(this);
    box->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    auto* title = new QLabel(caption, box);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    // Two buttons a row, so that the panel fits a window of a letter page's width.
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(8);
    rows->setVerticalSpacing(0);
    int index = 0;
    for (QAbstractButton* button : buttons) {
        // The buttons are made without a parent; from here the box owns and deletes them.
        button->setParent(box);
        // Fills row by row: the third button has index 2 and lands in row 1, column 0.
        rows->addWidget(button, index / 2, index % 2);
        ++index;
    }
    layout->addLayout(rows);
    layout->addStretch();
    return box;
}

void RovaAGraphOptions::createGraphOptions()
{
    // A second run would make a second set of buttons and overwrite the pointers to the first.
    if (m_created)
        return;
    const std::array<const char*, 4> items = {"Sales", "Earnings", "PreTax Profit", "% PreTax Profit/Sales"};
    const std::array<const char*, 4> show = {"Sales Growth Line", "EPS Growth Line", "Zero Growth Line",
                                             "Limit 50% Growth"};
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m_items[k] = new QCheckBox(QString::fromLatin1(items[k]));
        m_items[k]->setChecked(storedTrue(itemKey(i)));
        // Connected to clicked, which setChecked does not emit, so loading a stored state neither
        // writes it back nor asks for a repaint.
        connect(m_items[k], &QCheckBox::clicked, this, [this, i] { itemClicked(i); });
        m_show[k] = new QCheckBox(QString::fromLatin1(show[k]));
        m_show[k]->setChecked(storedTrue(showKey(i)));
        connect(m_show[k], &QCheckBox::clicked, this, [this, i] { showClicked(i); });
    }
    m_source[0] = new QRadioButton(QStringLiteral("Quarterly"));
    m_source[1] = new QRadioButton(QStringLiteral("Trailing 4 Qtrs"));
    auto* sources = new QButtonGroup(this);
    // Anything but "1", spaces aside, means quarterly, so one of the two sources is checked at the
    // start whatever is stored.
    const int stored = GetIniSetting(Section, QStringLiteral("DataSet")).trimmed() == QStringLiteral("1") ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        sources->addButton(m_source[static_cast<std::size_t>(i)], i);
        m_source[static_cast<std::size_t>(i)]->setChecked(i == stored);
        connect(m_source[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { sourceClicked(i); });
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(group(QStringLiteral("Select Items to Graph:"), {m_items[0], m_items[1], m_items[2], m_items[3]}));
    layout->addWidget(group(QStringLiteral("Using which data:"), {m_source[0], m_source[1]}));
    layout->addWidget(group(QStringLiteral("Show:"), {m_show[0], m_show[1], m_show[2], m_show[3]}));
    layout->addStretch();
    // Set last, once every pointer the getters follow is filled.
    m_created = true;
}

// A call before createGraphOptions is dropped, not remembered, so the colours must be set after
// it. The fourth item and the last two guide lines keep their default colour.
void RovaAGraphOptions::setCaptionColours(draw::Colour sales, draw::Colour eps, draw::Colour profit)
{
    if (!m_created)
        return;
    colourCaption(*m_items[0], sales);
    colourCaption(*m_show[0], sales);
    colourCaption(*m_items[1], eps);
    colourCaption(*m_show[1], eps);
    colourCaption(*m_items[2], profit);
}

std::array<bool, 4> RovaAGraphOptions::itemsToGraph() const
{
    std::array<bool, 4> on{};
    for (std::size_t i = 0; i < on.size(); ++i)
        on[i] = m_created && m_items[i]->isChecked();
    return on;
}

// Before the buttons exist the answer is quarterly, the same choice an empty setting gives.
std::array<bool, 2> RovaAGraphOptions::dataSource() const
{
    if (!m_created)
        return {true, false};
    return {m_source[0]->isChecked(), m_source[1]->isChecked()};
}

std::array<bool, 4> RovaAGraphOptions::toShow() const
{
    std::array<bool, 4> on{};
    for (std::size_t i = 0; i < on.size(); ++i)
        on[i] = m_created && m_show[i]->isChecked();
    return on;
}

void RovaAGraphOptions::itemClicked(int index)
{
    PutIniSetting(Section, itemKey(index), flagText(m_items[static_cast<std::size_t>(index)]->isChecked()));
    if (index < 3)
        Q_EMIT repaintAsked();
    else
        Q_EMIT rebuildAsked();
}

void RovaAGraphOptions::showClicked(int index)
{
    PutIniSetting(Section, showKey(index), flagText(m_show[static_cast<std::size_t>(index)]->isChecked()));
    Q_EMIT rebuildAsked();
}

// A radio button also reports a click when it is already chosen; the same value is then stored
// again and another rebuild asked for.
void RovaAGraphOptions::sourceClicked(int index)
{
    PutIniSetting(Section, QStringLiteral("DataSet"), QString::number(index));
    Q_EMIT rebuildAsked();
}
