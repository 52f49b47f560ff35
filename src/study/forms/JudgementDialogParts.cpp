/*
 * Builds the frame of a judgement dialog: the foot panel, whose buttons lead to okClick and
 * cancelClick, and rows of a label and an entry. Each entry made by addEntry sends its events
 * through eventFilter, which selects the text on arrival and calls entryLeft on leaving.
 * finishLayout belongs after the rows, as it styles the dialog's text boxes.
 */
#include "JudgementDialogParts.h"

#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

JudgementDialog::JudgementDialog(const char* name, const QString& caption, int width, int height,
                                 QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setFixedSize(width, height);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setGeometry(0, height - PanelHeight, width, PanelHeight);
    // okClick is pure virtual here; the lambda calls it at click time, when the derived dialog is
    // complete.
    connect(m_panel, &gelButtonPanel::OkClicked, this, [this] { okClick(); });
    connect(m_panel, &gelButtonPanel::CancelClicked, this, [this] { cancelClick(); });
}

JudgementDialog::~JudgementDialog()
{
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void JudgementDialog::addPanelShape(int top, int height)
{
    auto* shape = new QWidget(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setGeometry(12, top, width() - 24, height);
    DrawRoundedPanel(*this, *shape);
}

QLineEdit* JudgementDialog::addEntry(const char* name, const QString& caption, int top, int captionWidth)
{
    auto* label = new QLabel(caption, this);
    // Skips a three-letter prefix, so an entry named txtHigh gets the label lblHigh. The name must
    // have at least three characters.
    label->setObjectName(QStringLiteral("lbl") + QLatin1String(name + 3));
    label->setGeometry(28, top, captionWidth, 24);
    auto* entry = new QLineEdit(this);
    entry->setObjectName(QLatin1String(name));
    entry->setAlignment(Qt::AlignRight);
    entry->setGeometry(28 + captionWidth + 8, top, 80, 24);
    entry->installEventFilter(this);
    return entry;
}

void JudgementDialog::finishLayout()
{
    StyleTextBoxes(*this);
    CenterForm(*this);
}

bool JudgementDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* entry = qobject_cast<QLineEdit*>(watched)) {
        // The selection waits for the event loop, because a mouse press that brought the focus
        // would otherwise clear it again. With the entry as context, the call is dropped if the
        // entry is deleted first.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, entry, [entry] { entry->selectAll(); });
        else if (event->type() == QEvent::FocusOut)
            entryLeft(*entry);
    }
    return QDialog::eventFilter(watched, event);
}

// Text can pass IsNumeric and still fail to convert, so an error from CDbl also answers false.
// number is assigned only on success and otherwise keeps its former value.
bool EntryNumber(const QLineEdit& entry, double& number)
{
    const QString text = entry.text();
    if (!rt::IsNumeric(text))
        return false;
    try {
        number = rt::CDbl(rt::Variant(text));
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}
