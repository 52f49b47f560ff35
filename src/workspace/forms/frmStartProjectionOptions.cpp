/*
 * Offers three start points as drawn radio buttons and writes the chosen index to the study on OK.
 * Each button is a clsGrapicCtrls set as the painter of a ButtonPicture; a click on the picture
 * calls choose, which sets the value of every button and shows them again. The choice stays in
 * m_chosen until okClick, so Cancel can go straight to QDialog::reject. The study is held by
 * reference and must outlive the dialog.
 */
#include "frmStartProjectionOptions.h"

#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "study/clsTRS.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QLabel>

namespace {

constexpr int WindowWidth = 360;
constexpr int WindowHeight = 250;
constexpr int PanelHeight = 79;
constexpr int ButtonLeft = 40;
constexpr int ButtonTop = 60;
// Rows start at 60, 88 and 116; the last ends at 138, inside the rounded panel, which reaches down
// to 8 + 159 = 167.
constexpr int ButtonStep = 28;
constexpr int ButtonWidth = 260;
constexpr int ButtonHeight = 22;

const std::array<QString, 3> Captions{QStringLiteral("Last annual data"), QStringLiteral("Last quarterly data"),
                                      QStringLiteral("End of Trend Line")};

} // namespace

frmStartProjectionOptions::frmStartProjectionOptions(clsTRS& trs, QWidget* parent)
    : QDialog(parent), m_trs(trs), m_chosen(trs.StartProjFromPoint())
{
    setObjectName(QStringLiteral("frmStartProjectionOptions"));
    setWindowTitle(QStringLiteral("Beginning Projection Line Options"));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    createControls();
    DrawRoundedPanel(*this, *m_shape);
    StyleLabels(*this);
    RegisterFormLoad(*this);
    CenterForm(*this);
    choose(m_chosen);
}

frmStartProjectionOptions::~frmStartProjectionOptions()
{
    // The buttons are members and go before the child pictures, which QWidget's destructor deletes
    // later. Clearing the painters keeps the pictures from holding pointers to destroyed buttons.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->terminate();
        m_pictures[i]->setPainter(nullptr);
    }
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmStartProjectionOptions::createControls()
{
    m_shape = new QWidget(this);
    m_shape->setGeometry(10, 8, WindowWidth - 20, WindowHeight - PanelHeight - 12);
    auto* prompt = new QLabel(QStringLiteral("Select where you would like your projection line to start from:"), this);
    prompt->setObjectName(QStringLiteral("lblPrompt"));
    prompt->setWordWrap(true);
    prompt->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    prompt->setGeometry(24, 14, WindowWidth - 48, 40);
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        auto* picture = new ButtonPicture(this);
        picture->setObjectName(QStringLiteral("picLabel") + QString::number(i));
        picture->setGeometry(ButtonLeft, ButtonTop + static_cast<int>(i) * ButtonStep, ButtonWidth, ButtonHeight);
        auto* caption = new QLabel(Captions[i], picture);
        caption->setGeometry(0, 0, ButtonWidth, ButtonHeight);
        caption->hide();
        auto button = std::make_unique<clsGrapicCtrls>();
        button->InitializeTypeAndScheme(clsCtrlBitmaps::RadioButton, 2);
        button->setCanvas(picture);
        // The picture gets a plain pointer; ownership moves into m_buttons below, which leaves the
        // address unchanged.
        picture->setPainter(button.get());
        const int index = static_cast<int>(i);
        connect(picture, &ButtonPicture::clicked, this, [this, index] { choose(index); });
        m_pictures[i] = picture;
        m_buttons[i] = std::move(button);
    }
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmStartProjectionOptions::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::reject);
}

void frmStartProjectionOptions::choose(int index)
{
    // The study's stored value comes through here from the constructor, so an index such as -1 or
    // 3 falls back to 0 and the loop marks exactly one button.
    if (index < 0 || index >= static_cast<int>(m_buttons.size()))
        index = 0;
    m_chosen = index;
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setValue(static_cast<int>(i) == index);
    showButtons();
}

void frmStartProjectionOptions::showButtons()
{
    for (const auto& button : m_buttons)
        button->show();
}

void frmStartProjectionOptions::okClick()
{
    // The start has to be stored first, because SetProjEPS derives the projected EPS from it; the
    // growth rate is passed back in unchanged.
    m_trs.setStartProjFromPoint(static_cast<std::int16_t>(m_chosen));
    m_trs.SetProjEPS(m_trs.ProjEPSGrowth);
    accept();
}

void frmStartProjectionOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
    showButtons();
}

