/*
 * Edits the four printer margins as texts and saves them on OK. The constructor creates the boxes
 * before it fills them from ShownMargins. Typing passes through MarginTextAfterChange and leaving
 * a box through MarginTextOnLeave, so the texts are corrected in place.
 */
#include "frmMargins.h"

#include "FormStyle.h"
#include "gelButtonPanel.h"

#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Fifteen twips make one pixel here: 4680 / 15 = 312 and 3735 / 15 = 249.
constexpr int WindowWidth = 312;  // 4680 twips
constexpr int WindowHeight = 249; // 3735 twips
constexpr int PanelHeight = 79;
constexpr int RowTop = 16;
constexpr int RowHeight = 36;

const std::array<const char*, MarginCount> Captions{"Left Margin:", "Right Margin:", "Top Margin:", "Bottom Margin:"};

} // namespace

frmMargins::frmMargins(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMargins"));
    setWindowTitle(QStringLiteral("Adjust Printer Margins"));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    // Needs m_shape, so createControls has to come first.
    DrawRoundedPanel(*this, *m_shape);
    StyleLabels(*this);
    const MarginTexts shown = ShownMargins();
    for (std::size_t i = 0; i < MarginCount; ++i)
        m_texts[i]->setText(shown[i]);
    m_panel->setOkEnabled(true);
}

frmMargins::~frmMargins()
{
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmMargins::createControls()
{
    QFont labelFont(QStringLiteral("Arial"), 12);
    QFont textFont(QStringLiteral("Liberation Sans"), 12);
    m_shape = new QWidget(this);
    m_shape->setObjectName(QStringLiteral("Shape1"));
    m_shape->setGeometry(10, 6, WindowWidth - 20, RowTop + MarginCount * RowHeight - 4);
    for (int i = 0; i < MarginCount; ++i) {
        const int top = RowTop + i * RowHeight;
        auto* label = new QLabel(QString::fromLatin1(Captions[static_cast<std::size_t>(i)]), this);
        label->setFont(labelFont);
        label->setGeometry(24, top, 130, 28);
        auto* text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("txtMargin%1").arg(i));
        text->setFont(textFont);
        text->setGeometry(160, top, 64, 28);
        text->installEventFilter(this);
        // textEdited is emitted for the user's typing and not for setText, so the correction made
        // in the handler does not call it again.
        connect(text, &QLineEdit::textEdited, this, [this, i] { textEdited(i); });
        m_texts[static_cast<std::size_t>(i)] = text;
        auto* inches = new QLabel(QStringLiteral("Inches"), this);
        inches->setFont(labelFont);
        inches->setGeometry(232, top, 70, 28);
    }
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmMargins::okClicked);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmMargins::reject);
}

void frmMargins::textEdited(int index)
{
    QLineEdit& text = marginText(index);
    const QString kept = MarginTextAfterChange(text.text());
    // setText moves the cursor to the end, so it runs only when the text really has to change.
    if (kept != text.text())
        text.setText(kept);
}

bool frmMargins::eventFilter(QObject* watched, QEvent* event)
{
    auto* text = qobject_cast<QLineEdit*>(watched);
    // The zero timer selects after the focus event and a click that caused it are handled;
    // otherwise the click would clear the selection again.
    if (text && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, text, &QLineEdit::selectAll);
    else if (text && event->type() == QEvent::FocusOut)
        text->setText(MarginTextOnLeave(text->text()));
    return QDialog::eventFilter(watched, event);
}

void frmMargins::okClicked()
{
    // A second press cannot start another save while this one runs.
    m_panel->setOkEnabled(false);
    MarginTexts texts;
    // OK can arrive while a box still has the focus, so the rule for leaving a box is applied here
    // as well.
    for (std::size_t i = 0; i < MarginCount; ++i)
        texts[i] = MarginTextOnLeave(m_texts[i]->text());
    SaveMargins(texts);
    accept();
}
