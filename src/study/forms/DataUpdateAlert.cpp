/*
 * Lays out a fixed window with a text, a column of radio choices and a panel with OK, and writes
 * the index of the chosen one into the caller's collection. A click on a picture goes to choose,
 * which records the index, sets the radios and enables OK; okClick then stores the value and
 * closes. Esc goes through reject, which stores the cancel choice instead. m_pictures and
 * m_controls run in parallel: addGraphicControl appends to both, and the constructor puts the
 * choices in first.
 */
#include "DataUpdateAlert.h"

#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

constexpr int WindowWidth = 520;
constexpr int WindowHeight = 380;
constexpr int PanelHeight = 79;
constexpr int TextTop = 14;
constexpr int TextHeight = 92;
constexpr int ChoicesLeft = 36;
// Works out at 140, so choice i starts at 140 + 36 * i. Four choices end at 280, above the panel
// that starts at 301; a fifth would end at 316 and run into it.
constexpr int ChoicesTop = TextTop + TextHeight + 34;
constexpr int ChoiceStep = 36;
constexpr int ChoiceWidth = WindowWidth - 2 * ChoicesLeft;
constexpr int ChoiceHeight = 32;

QLabel* plainLabel(QWidget& parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, &parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    return label;
}

} // namespace

DataUpdateAlert::DataUpdateAlert(clsCollector& parms, const QString& captionPrefix,
                                 const std::vector<QString>& captions, int cancelChoice, const QString& resultKey,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_parms(parms),
      m_cancelChoice(cancelChoice), m_resultKey(resultKey)
{
    setWindowTitle(captionPrefix + rt::CStr(parms.item(QStringLiteral("Name"))));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    // Created before the labels and pictures, so that as their sibling it lies beneath them.
    m_shape = new QWidget(this);
    m_shape->setGeometry(10, 8, WindowWidth - 20, WindowHeight - PanelHeight - 12);
    createText();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        ButtonPicture* picture = addGraphicControl(QStringLiteral("picChoice") + QString::number(i), captions[i],
                                                   clsCtrlBitmaps::RadioButton,
                                                   ChoicesTop + static_cast<int>(i) * ChoiceStep);
        // Each connection captures its own copy of the index, since the loop counter is gone by
        // the time of a click.
        const int index = static_cast<int>(i);
        connect(picture, &ButtonPicture::clicked, this, [this, index] { choose(index); });
    }
    // Set from the captions alone, so that controls a derived window adds later are not taken for
    // choices.
    m_choiceCount = static_cast<int>(captions.size());
    createPanel();
    DrawRoundedPanel(*this, *m_shape);
    StyleLabels(*this);
    CenterForm(*this);
}

// The pictures are child widgets, deleted by the base class only after m_controls has freed the
// controls. Clearing each painter here keeps a picture from holding a pointer to a freed control
// in between.
DataUpdateAlert::~DataUpdateAlert()
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        m_controls[i]->terminate();
        m_pictures[i]->setPainter(nullptr);
    }
    m_panel->terminate();
}

void DataUpdateAlert::createText()
{
    QLabel* info = plainLabel(*this, QStringLiteral("lblInfo"), rt::CStr(m_parms.item(QStringLiteral("InfoText"))));
    info->setGeometry(24, TextTop, WindowWidth - 48, TextHeight);
    // Plain text keeps Qt from reading characters such as < in the update's text as markup.
    info->setTextFormat(Qt::PlainText);
    QLabel* heading = plainLabel(*this, QStringLiteral("lblHeading"), QStringLiteral("How would you like to proceed:"));
    heading->setGeometry(24, TextTop + TextHeight + 6, WindowWidth - 48, 22);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
}

void DataUpdateAlert::createPanel()
{
    m_panel = new gelButtonPanel(this);
    m_panel->leaveEnterAndEscToForm();
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setCancelvisible(false);
    // Matches m_chosen starting at -1: choose enables OK once there is an answer to store.
    m_panel->setOkEnabledInitialState(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &DataUpdateAlert::okClick);
}

ButtonPicture* DataUpdateAlert::addGraphicControl(const QString& name, const QString& caption, int type, int top)
{
    auto* picture = new ButtonPicture(this);
    picture->setObjectName(name);
    picture->setGeometry(ChoicesLeft, top, ChoiceWidth, ChoiceHeight);
    auto* text = new QLabel(caption, picture);
    text->setGeometry(0, 0, ChoiceWidth, ChoiceHeight);
    text->hide();
    auto control = std::make_unique<clsGrapicCtrls>();
    control->InitializeTypeAndScheme(type, 2);
    control->setCanvas(picture);
    // The picture gets a bare pointer while m_controls keeps the ownership. Growing the vector
    // moves only the unique_ptr, so the control's address stays valid.
    picture->setPainter(control.get());
    m_pictures.push_back(picture);
    m_controls.push_back(std::move(control));
    return picture;
}

// Includes the 4 pixel gap below the last choice: with three choices the last one ends at 244 and
// this gives 248.
int DataUpdateAlert::choicesBottom() const
{
    return ChoicesTop + m_choiceCount * ChoiceStep;
}

// Expects an index from 0 to m_choiceCount - 1. Only the choices are set, so further controls keep
// their values. chosenChanged runs once the new state is in place and before the repaint, so what
// a derived window changes there is drawn at once.
void DataUpdateAlert::choose(int index)
{
    m_chosen = index;
    for (int i = 0; i < m_choiceCount; ++i)
        m_controls[static_cast<std::size_t>(i)]->setValue(i == index);
    m_panel->setOkEnabled(true);
    chosenChanged();
    repaintControls();
}

void DataUpdateAlert::repaintControls()
{
    for (const auto& control : m_controls)
        control->show();
}

void DataUpdateAlert::okClick()
{
    // okClick is public and can be called before a choice is made; the window then stays open and
    // nothing is stored.
    if (m_chosen < 0)
        return;
    m_parms.item(m_resultKey, rt::Variant(static_cast<std::int16_t>(m_chosen)));
    accept();
}

// Replaces a choice already clicked: with a cancel choice of 2, clicking choice 0 and pressing Esc
// stores 2. It ends through QDialog::accept, so exec returns Accepted here too, and a caller has
// to tell the outcome by the stored value or chosen().
void DataUpdateAlert::reject()
{
    m_chosen = m_cancelChoice;
    m_parms.item(m_resultKey, rt::Variant(static_cast<std::int16_t>(m_cancelChoice)));
    QDialog::accept();
}

void DataUpdateAlert::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
    // The constructor sets the controls up without calling their show, so they are drawn when the
    // window appears.
    repaintControls();
}

void DataUpdateAlert::keyPressEvent(QKeyEvent* event)
{
    // Esc is taken before the panel sees the key, so it gives the cancel choice whatever the panel
    // does with keys. Other keys reach QDialog only when the panel declines them.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (!m_panel->keyPress(*event))
        QDialog::keyPressEvent(event);
}
