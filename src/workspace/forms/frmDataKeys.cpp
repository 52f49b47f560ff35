// The data entry window's keys and mouse on its panels.

#include "frmData.h"
#include "frmDataLayout.h"

#include "ui/clsDataGrid.h"
#include "ui/clsFFGrid.h"

#include "platform/forms/PictureBox.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

using namespace frmDataLayout;

namespace {

constexpr int PriceDateField = 13;

} // namespace

// Keys come first and are swallowed once handled, so Qt does not also move the focus on Tab or
// press a default button on Enter. Mouse events are passed on to the panel even after a grid has
// used them.
bool frmData::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && keyPressed(watched, static_cast<const QKeyEvent&>(*event)))
        return true;
    // Widgets carrying a "fieldId" property tell the grid which field is active when they get the
    // focus by themselves.
    if (event->type() == QEvent::FocusIn && m_ffGrid && m_built[0]) {
        const QVariant field = watched->property("fieldId");
        if (field.isValid())
            m_ffGrid->GotFocusCombo(static_cast<std::int16_t>(field.toInt()));
    }
    if (mouseOnPanel(watched, event))
        return false;
    return QDialog::eventFilter(watched, event);
}

bool frmData::mouseOnPanel(QObject* watched, QEvent* event)
{
    const bool basic = watched == m_basicPanel;
    // Null for any widget but the two table pictures; together with the basic flag this decides
    // which grid gets the event.
    clsDataGrid* table = watched == m_picAnnual ? m_annualGrid.get() : watched == m_picQuarter ? m_quarterGrid.get()
                                                                                                : nullptr;
    if (!basic && !table)
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;
    // Qt gives pixels, while the grids are called with twips.
    const QPointF at = static_cast<QMouseEvent*>(event)->position() * TwipsPerPixel;
    auto* widget = static_cast<QWidget*>(watched);
    if (type == QEvent::MouseButtonPress) {
        basic ? m_ffGrid->mousedown(at.x(), at.y()) : table->mousedown(at.x(), at.y());
    } else if (type == QEvent::MouseButtonRelease) {
        // The grid learns of the release before the click, and the panels are repainted after
        // both.
        basic ? m_ffGrid->mouseup(at.x(), at.y()) : table->mouseup(at.x(), at.y());
        basic ? m_ffGrid->click() : table->click();
        repaintPanels();
    } else {
        const bool ibeam = basic ? m_ffGrid->mousemove(at.x(), at.y()) : table->mousemove(at.x(), at.y());
        widget->setCursor(ibeam ? Qt::IBeamCursor : Qt::ArrowCursor);
    }
    return true;
}

bool frmData::keyPressed(QObject* watched, const QKeyEvent& key)
{
    if (!m_model)
        return false;
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    const int code = key.key();
    const bool tab = code == Qt::Key_Tab || code == Qt::Key_Backtab;
    const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
    // The tax box belongs to no grid, so its keys are handled here. Tab and Enter store it and go
    // back to the entry box; Enter without Shift then also moves the annual grid on. Other keys
    // are left to the box.
    if (watched == m_txtEstTax) {
        if (tab || enter) {
            estTaxLeft();
            m_txtEntry->setFocus();
            m_txtEntry->selectAll();
            if (enter && !shift)
                m_annualGrid->ReturnPressed(false);
            repaintPanels();
            return true;
        }
        return false;
    }
    // Ctrl+Tab and Ctrl+Shift+Tab step through the tabs, as a click on their captions does.
    if (tab && (key.modifiers() & Qt::ControlModifier)) {
        // Going back one tab is going forward two of three. From Basic backwards: (1 - 1 + 2) % 3
        // + 1 = 3, Quarterly; from Quarterly forwards: (3 - 1 + 1) % 3 + 1 = 1, Basic.
        const int step = shift || code == Qt::Key_Backtab ? 2 : 1;
        showTab((m_tab - 1 + step) % 3 + 1);
        return true;
    }
    if (watched == m_txtEntryR && m_tab == Basic && m_ffGrid->ActiveFieldId() == PriceDateField && priceDateKey(key))
        return true;
    if (code == Qt::Key_Z && (key.modifiers() & Qt::ControlModifier)) {
        if (m_tab == Basic)
            m_ffGrid->RestoreOriginalValue();
        else
            (m_tab == Annual ? m_annualGrid : m_quarterGrid)->RestoreOriginalValue();
        repaintPanels();
        return true;
    }
    if (!tab && !enter)
        return false;
    if (m_tab == Basic) {
        // On the basic tab Enter moves as Tab does, and Shift reverses either.
        m_ffGrid->TabPressed(shift || code == Qt::Key_Backtab);
    } else if (m_tab == Annual) {
        const clsDataGrid::Cell cell = m_annualGrid->activeCell();
        // Enter in this one cell leads out of the grid to the tax box. The grid's own move is
        // skipped, so the text is committed here by hand.
        if (enter && !shift && cell.col == 9 && cell.row == 10) {
            m_annualGrid->Accepttext();
            m_txtEstTax->setFocus();
            m_txtEstTax->selectAll();
        } else if (tab) {
            m_annualGrid->TabPressed(shift || code == Qt::Key_Backtab);
        } else {
            m_annualGrid->ReturnPressed(shift);
        }
    } else {
        tab ? m_quarterGrid->TabPressed(shift || code == Qt::Key_Backtab) : m_quarterGrid->ReturnPressed(shift);
    }
    repaintPanels();
    return true;
}

// Up and Down step the date by a day, Page Up and Page Down by a month, and Home sets today. True
// means the key is used up, even when the text is no valid date and stays as it was.
bool frmData::priceDateKey(const QKeyEvent& key)
{
    const int code = key.key();
    if (code != Qt::Key_Up && code != Qt::Key_Down && code != Qt::Key_PageUp && code != Qt::Key_PageDown &&
        code != Qt::Key_Home)
        return false;
    QDate date;
    if (code == Qt::Key_Home) {
        date = QDate::currentDate();
    } else {
        date = QDate::fromString(m_txtEntryR->text(), QStringLiteral("MM/dd/yyyy"));
        if (!date.isValid())
            return true;
        if (code == Qt::Key_Up || code == Qt::Key_Down)
            date = date.addDays(code == Qt::Key_Up ? 1 : -1);
        else
            date = date.addMonths(code == Qt::Key_PageUp ? 1 : -1);
    }
    m_txtEntryR->setText(date.toString(QStringLiteral("MM/dd/yyyy")));
    return true;
}
