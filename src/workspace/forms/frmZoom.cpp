/*
 * Lets the user set a zoom percentage with an editable list and a slider that follow each other.
 * The caller puts its record in istr_pass after construction; the first show event copies it into
 * the controls, and OK or Cancel writes the answer back. Both endings pass through done, which
 * drops the record, so anything meant for the caller has to be written before the base class's
 * accept or reject is called.
 */
#include "frmZoom.h"

#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/PageZoom.h"

#include "platform/runtime/Convert.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

constexpr int WindowWidth = 300;
constexpr int WindowHeight = 176;
constexpr int PanelHeight = 79; // the dialog button panel's design height
constexpr int SliderStartValue = 100;
// The list offers 160 down to 60 in steps of 10, eleven entries; values from 40 to 200 outside it
// can be typed or set with the slider.
constexpr int ListHighest = 160;
constexpr int ListLowest = 60;
constexpr int ListStep = 10;
constexpr int SliderLargeStep = 10;

const QString FullScreen = QStringLiteral("Full Screen");

} // namespace

frmZoom::frmZoom(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZoom"));
    setWindowTitle(QStringLiteral("Select Zoom Percent"));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    StyleLabels(*this);
    CenterForm(*this);
}

frmZoom::~frmZoom()
{
    // The dialog's own teardown takes the focus from the combo box, which then reports an
    // activation: by then this window is no longer whole.
    disconnect(m_cboZoomFactor, nullptr, this, nullptr);
    disconnect(m_hScroll1, nullptr, this, nullptr);
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmZoom::createControls()
{
    m_lblZoomTo = new QLabel(QStringLiteral("Zoom To:"), this);
    m_lblZoomTo->setObjectName(QStringLiteral("lblZoomTo"));
    m_lblZoomTo->setGeometry(40, 24, 70, 22);

    m_cboZoomFactor = new QComboBox(this);
    m_cboZoomFactor->setObjectName(QStringLiteral("cboZoomFactor"));
    m_cboZoomFactor->setEditable(true);
    // Text typed and confirmed with Enter is not added to the list.
    m_cboZoomFactor->setInsertPolicy(QComboBox::NoInsert);
    for (int zoom = ListHighest; zoom >= ListLowest; zoom -= ListStep)
        m_cboZoomFactor->addItem(ZoomText(zoom));
    // Adding the first item to an empty combo box makes it current; this clears it again, so the
    // box does not open showing the 160 entry.
    m_cboZoomFactor->setCurrentIndex(-1);
    m_cboZoomFactor->setGeometry(116, 22, 140, 24);
    m_cboZoomFactor->lineEdit()->installEventFilter(this);
    connect(m_cboZoomFactor, &QComboBox::activated, this, &frmZoom::listEntryChosen);

    m_hScroll1 = new QScrollBar(Qt::Horizontal, this);
    m_hScroll1->setObjectName(QStringLiteral("HScroll1"));
    m_hScroll1->setRange(MinimumZoom, MaximumZoom);
    m_hScroll1->setPageStep(SliderLargeStep);
    // Set before the connection below, so the starting 100 is not written into the box.
    m_hScroll1->setValue(SliderStartValue);
    m_hScroll1->setGeometry(40, 60, 216, 18);
    connect(m_hScroll1, &QScrollBar::valueChanged, this, &frmZoom::sliderMoved);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmZoom::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmZoom::cancelClick);
}

void frmZoom::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later show events of the same opening must not run activate again: it clears strResult, and
    // it would overwrite what the user has entered since. done resets the flag for the next
    // opening.
    if (!m_activated)
        activate();
    m_activated = true;
}

void frmZoom::activate()
{
    if (!istr_pass)
        return;
    if (istr_pass->strResult == FullScreen) {
        m_cboZoomFactor->setEditText(FullScreen);
    } else if (istr_pass->intResult != 0) {
        // An intResult of 0 means no preset and leaves the box empty.
        m_cboZoomFactor->setEditText(ZoomText(istr_pass->intResult));
        // A stored zoom outside the slider's range leaves the slider at its end but the
        // box showing the zoom.
        const QSignalBlocker quiet(m_hScroll1);
        // For 250 the slider stops at 200; with signals on, sliderMoved would then replace the 250
        // in the box with 200.
        m_hScroll1->setValue(istr_pass->intResult);
    }
    // Emptied so that after OK a text in strResult can only be a named size entered now, not the
    // preset.
    istr_pass->strResult.clear();
}

void frmZoom::listEntryChosen(int index)
{
    // Moving the slider calls sliderMoved, which writes the same percentage into the box. That
    // ends the exchange, because setEditText does not emit activated.
    m_hScroll1->setValue(static_cast<int>(rt::Val(m_cboZoomFactor->itemText(index))));
}

void frmZoom::sliderMoved(int value)
{
    m_cboZoomFactor->setEditText(ZoomText(value));
}

// Both limits are allowed and the test precedes any rounding: 40 and 200 pass, 39.9 and 200.4 are
// refused.
QString frmZoom::refusalOf(double percent)
{
    if (percent < MinimumZoom)
        return QStringLiteral("The zoom factor must be 40% or greater");
    if (percent > MaximumZoom)
        return QStringLiteral("The zoom factor must be 200% or less");
    return {};
}

void frmZoom::okClick()
{
    const QString text = m_cboZoomFactor->currentText();
    const double leading = rt::Val(text);
    // A plain number is checked as a number; any other text by its leading number, so
    // that "250%" or "-50%" never reach the page size. A leading 0 names a size.
    QString refusal;
    // "Full Screen" is not numeric and has the leading number 0, so it skips both tests; a plain
    // "0" is numeric and is refused as below 40.
    if (rt::IsNumeric(text))
        refusal = refusalOf(rt::CDbl(rt::Variant(text)));
    if (refusal.isEmpty() && leading != 0)
        refusal = refusalOf(leading);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        // The dialog stays open with the text as entered, and the record is untouched.
        return;
    }
    if (istr_pass) {
        if (leading == 0)
            istr_pass->strResult = text;
        else
            istr_pass->intResult = rt::CInt(rt::Variant(leading));
        istr_pass->blnResult = true;
    }
    accept();
}

void frmZoom::cancelClick()
{
    reject();
}

void frmZoom::reject()
{
    // Must precede QDialog::reject, which calls done and so releases the record. Cancel, Escape
    // and the title bar's close button all come through here.
    if (istr_pass)
        istr_pass->blnResult = false;
    QDialog::reject();
}

void frmZoom::done(int code)
{
    istr_pass.reset();
    m_activated = false;
    QDialog::done(code);
}

bool frmZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_cboZoomFactor->lineEdit() && event->type() == QEvent::FocusIn)
        SelectAllText(*m_cboZoomFactor->lineEdit());
    // The focus event is passed on rather than consumed, so the line edit still handles it.
    return QDialog::eventFilter(watched, event);
}
