// The data entry window's tabs: which one shows, the layout of its table, and the
// year and quarter lists above the tables.

#include "frmData.h"
#include "frmDataLayout.h"

#include "study/clsTRS.h"

#include "frame/MessageService.h"
#include "library/DrawGridField.h"
#include "library/forms/LibraryCombos.h"
#include "ui/clsDataGrid.h"
#include "ui/clsFFGrid.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/clsGraphicRegionManager.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/EntryWidgets.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/forms/PictureBox.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace frmDataLayout;

namespace {

// The "Basic" fields stand this far right of their design places, so that the widest
// caption, "Analysts' EPS Growth Est.(%):", ends left of its field in the fonts here.
constexpr std::int16_t BasicLeftOffset = 150;

// Gives the numbers stored with the list's items, in item order, so that position n belongs to
// item n. An item without a number gives 0, and an empty list gives an empty vector.
std::vector<std::int32_t> itemIds(const QComboBox& combo)
{
    std::vector<std::int32_t> ids;
    for (int i = 0; i < combo.count(); ++i)
        ids.push_back(combo.itemData(i).toInt());
    return ids;
}

} // namespace

// Switches to a tab by hiding all three panels, preparing the wanted one and then showing it.
// Without a model it does nothing, and m_tab keeps its value.
void frmData::showTab(int tab)
{
    if (!m_model)
        return;
    // Must run first, while m_tab and the entry box's parent still belong to the tab being left.
    Accepttext();
    const bool locked = m_model->locked();
    m_basicPanel->hide();
    m_annualPanel->hide();
    m_quarterPanel->hide();
    if (tab == Basic) {
        // The basic fields are laid out once, whereas the two tables are cleared and redrawn, and
        // their lists refilled, at each showing.
        if (!m_built[0])
            layoutBasic();
        m_basicPanel->show();
        m_basicPanel->raise();
        m_tab = tab;
        m_ffGrid->setdataEntry();
    } else if (tab == Quarterly) {
        fillLastQuarters();
        m_cboLastQuarter->setEnabled(!locked);
        // Qt hides a widget when its parent changes, so the box does not appear on the new table
        // until it is shown again.
        m_txtEntry->setParent(m_picQuarter);
        layoutQuarterly();
        m_quarterPanel->show();
        m_quarterPanel->raise();
        // Set before setdataEntry, because the entry box's change handler picks its table by
        // m_tab; with the old value, new text would be filtered by the wrong table or by none.
        m_tab = tab;
        m_quarterGrid->setdataEntry();
    } else {
        fillFiscalYears();
        m_cboLFYE->setEnabled(!locked);
        m_txtEntry->setParent(m_picAnnual);
        layoutAnnual();
        m_annualPanel->show();
        m_annualPanel->raise();
        // Any number other than the basic or quarterly one ends here and is stored as Annual, so
        // m_tab stays valid as an index below.
        m_tab = Annual;
        m_annualGrid->setdataEntry();
    }
    // Region i is tab i + 1. With the annual tab on show, region 1 is disabled and 0 and 2 can be
    // clicked.
    for (int i = 0; i < 3; ++i)
        m_tabMap->setRegionEnable(i, i + 1 != m_tab);
    // Indexed by m_tab - 1, so the annual tab, number 2, gets 1003. The numbers do not rise with
    // the tabs.
    const std::int32_t helpContexts[] = {1004, 1003, 1005};
    setProperty(gelButtonPanel::HelpContextProperty, helpContexts[m_tab - 1]);
    applyLockDisplay();
    repaintPanels();
}

// Fills the two library lists, gives the model their ids and registers each basic field with the
// grid before drawing. The lists come first because the ids are read from their items.
void frmData::layoutBasic()
{
    draw::Canvas& canvas = m_basicPanel->canvas();
    canvas.setBackColor(PanelFace);
    canvas.cls();
    try {
        m_cboExchange->clear();
        FillExchangeCombo(*m_cboExchange);
        m_cboSource->clear();
        FillDataSourceCombo(*m_cboSource);
    } catch (const rt::Error&) {
        // Without a library the lists stay empty.
    }
    // The ids go over in list order, so this has to be repeated whenever the lists are filled
    // anew.
    m_model->setExchangeIds(itemIds(*m_cboExchange));
    m_model->setSourceIds(itemIds(*m_cboSource));
    const bool locked = m_model->locked();
    for (QComboBox* combo : {m_cboExchange, m_cboSource, m_cboYearEndMonth})
        combo->setEnabled(!locked);
    m_ffGrid->RegisterGrid(*m_model, canvas, static_cast<std::int16_t>(BasicFields().size()), *m_entryR, *m_entryL,
                           DrawGridField);
    for (const BasicField& f : BasicFields()) {
        // Stays null for a field without a list. The casts give the branches the common type
        // EntryCombo.
        EntryCombo* combo = nullptr;
        if (f.combo)
            combo = f.id == 4 ? static_cast<EntryCombo*>(m_exchangeEntry.get())
                              : f.id == 5 ? static_cast<EntryCombo*>(m_sourceEntry.get()) : m_monthEntry.get();
        // A display-only field keeps its status in a locked study too; every other field becomes
        // Locked, or has its own status when the study is open.
        const std::int16_t status = f.status == EntryStatus::DisplayOnly ? f.status
                                    : locked                            ? EntryStatus::Locked
                                                                        : f.status;
        m_ffGrid->RegisterFields(f.id, QString::fromLatin1(f.caption), status, f.top,
                                 static_cast<std::int16_t>(f.left + BasicLeftOffset), f.width, FieldHeight,
                                 QString::fromLatin1(f.format), f.justify, f.combo ? 1 : 0, combo);
    }
    m_ffGrid->DrawAllFields();
    // This box lies on the annual panel but gets its first text here. setText does not send
    // editingFinished, so estTaxLeft does not run.
    m_txtEstTax->setText(rt::Format(rt::Variant(m_trs->EstTaxRate), QStringLiteral("##,##0.0")));
    m_built[0] = true;
}

// Clears and redraws at each call, but defines the columns only while m_built[1] is false.
void frmData::layoutAnnual()
{
    draw::Canvas& canvas = m_picAnnual->canvas();
    canvas.setBackColor(PanelFace);
    canvas.cls();
    if (!m_built[1]) {
        m_annualGrid->RegisterGrid(DataEntryModel::AnnualGrid, *m_model, canvas, *m_entry, 10, 10, DrawGridField);
        std::int16_t col = 1;
        for (const ColumnDef& c : AnnualColumns) {
            // Column 1 holds the year labels and is not for entry: it passes 0 and 0 where the
            // others pass rows 1 and 10, and gets no status.
            const bool label = col == 1;
            m_annualGrid->SetFldDef(col, c.width, QString::fromLatin1(c.format), c.left, rt::Variant(c.key),
                                    label ? 0 : 1, label ? 0 : 10, c.align);
            if (!label) {
                // Rows 6 to 10 are required. The lock comes after this, so in a locked study the
                // last status set for rows 1 to 10 is Locked.
                m_annualGrid->SetStatus(col, 6, 10, EntryStatus::Required);
                if (m_model->locked())
                    m_annualGrid->SetStatus(col, 1, 10, EntryStatus::Locked);
            }
            ++col;
        }
        m_built[1] = true;
    }
    m_annualGrid->DrawAllFields();
}

void frmData::layoutQuarterly()
{
    draw::Canvas& canvas = m_picQuarter->canvas();
    canvas.setBackColor(PanelFace);
    canvas.cls();
    if (!m_built[2]) {
        // m_quarterColumns must not exceed 5, the length of QuarterColumns, since the loop below
        // indexes that table with it.
        m_quarterGrid->RegisterGrid(DataEntryModel::QuarterlyGrid, *m_model, canvas, *m_entry,
                                    static_cast<std::int16_t>(m_quarterColumns), 5, DrawGridField);
        for (std::int16_t col = 1; col <= m_quarterColumns; ++col) {
            const ColumnDef& c = QuarterColumns[col - 1];
            const bool label = col == 1;
            m_quarterGrid->SetFldDef(col, c.width, QString::fromLatin1(c.format), c.left, rt::Variant(c.key),
                                     label ? 0 : 1, label ? 0 : 5, c.align);
        }
        // Sales is required in the first and last rows only, EPS in all five. The lock again
        // follows, so that it has the last word.
        m_quarterGrid->SetStatus(2, 1, 1, EntryStatus::Required);
        m_quarterGrid->SetStatus(2, 5, 5, EntryStatus::Required);
        m_quarterGrid->SetStatus(3, 1, 5, EntryStatus::Required);
        if (m_model->locked())
            for (std::int16_t col = 2; col <= m_quarterColumns; ++col)
                m_quarterGrid->SetStatus(col, 1, 5, EntryStatus::Locked);
        // Headings 3 and 4, PTP and TAX $, are visible only when the table has all five columns.
        for (int i = 3; i < m_quarterHeaders.size(); ++i)
            m_quarterHeaders[i]->setVisible(m_quarterColumns == 5);
        m_built[2] = true;
    }
    m_quarterGrid->DrawAllFields();
}

void frmData::fillFiscalYears()
{
    const QSignalBlocker quiet(m_cboLFYE);
    m_cboLFYE->clear();
    for (std::int16_t year : m_model->fiscalYearChoices())
        m_cboLFYE->addItem(QString::number(year), year);
    // Item 1 stands for the present last fiscal year; fiscalYearChosen returns to it when the user
    // declines a change.
    m_cboLFYE->setCurrentIndex(1);
}

void frmData::fiscalYearChosen(int index)
{
    const auto chosen = static_cast<std::int16_t>(m_cboLFYE->itemData(index).toInt());
    if (chosen == m_trs->LastFiscalYearofData())
        return;
    // The message appears only when the model asks for it, and any answer but Yes puts the list
    // back and leaves the data as it was.
    if (m_model->fiscalYearChangeNeedsQuestion() &&
        ShowMessage(m_model->fiscalYearQuestion(chosen), MessageButtons::YesNo, MessageIcon::None,
                    QStringLiteral("Make Sure!")) != MessageAnswer::Yes) {
        m_cboLFYE->setCurrentIndex(1);
        return;
    }
    m_model->changeLastFiscalYear(chosen);
    // The choices depend on the year just set, so the list is refilled before the table is drawn
    // again.
    fillFiscalYears();
    layoutAnnual();
    // Column 2 is the first one for entry, and 10 is the last row.
    m_annualGrid->SetActiveCell(2, 10);
    repaintPanels();
}

void frmData::fillLastQuarters()
{
    const QSignalBlocker quiet(m_cboLastQuarter);
    m_cboLastQuarter->clear();
    for (const DataEntryModel::QuarterChoice& choice : m_model->quarterChoices())
        m_cboLastQuarter->addItem(choice.caption, choice.itemData);
    // Item 2 is the present quarter, which lastQuarterChosen ignores. With fewer than three
    // choices nothing is selected.
    m_cboLastQuarter->setCurrentIndex(m_cboLastQuarter->count() > 2 ? 2 : -1);
    showFiscalNaming();
}

// Copies the model's naming state to the caption and both radio buttons. A selected value other
// than 0 or 1 leaves both unmarked.
void frmData::showFiscalNaming()
{
    const DataEntryModel::FiscalNaming naming = m_model->fiscalNaming();
    m_lblFYEND->setVisible(naming.shown);
    m_lblFYEND->setText(naming.caption);
    const QString captions[] = {naming.choice0, naming.choice1};
    for (int i = 0; i < 2; ++i) {
        const auto at = static_cast<std::size_t>(i);
        clsGrapicCtrls& radio = *m_fiscalEnd[at];
        m_picFiscalEnd[at]->setVisible(naming.shown);
        m_picFiscalEnd[at]->setEnabled(!m_model->locked());
        radio.setCaption(captions[i]);
        radio.setValue(naming.selected == i);
        radio.setEnabled(!m_model->locked());
        radio.show();
    }
}

void frmData::fiscalNamingChosen(int choice)
{
    // True means the naming changed, so the quarter list and the table are built again from the
    // model.
    if (m_model->chooseFiscalNaming(choice)) {
        fillLastQuarters();
        layoutQuarterly();
        repaintPanels();
    }
    // Also runs when the model refuses, which sets the buttons back to the choice it still holds.
    showFiscalNaming();
}

void frmData::lastQuarterChosen(int index)
{
    if (index == 2 || index < 0)
        return;
    // The item's number has to be read before fillLastQuarters empties the list and makes the
    // index meaningless.
    m_model->changeLastQuarter(m_cboLastQuarter->itemData(index).toInt());
    fillLastQuarters();
    layoutQuarterly();
    m_quarterGrid->SetActiveCell(2, 5);
    repaintPanels();
}

void frmData::estTaxLeft()
{
    if (!m_model || m_model->locked())
        return;
    const QString text = m_txtEstTax->text();
    // An accepted rate is written back from the study in the display format, so 35 becomes 35.0;
    // otherwise the text stays as typed.
    if (m_model->setEstTax(text))
        m_txtEstTax->setText(rt::Format(rt::Variant(m_trs->EstTaxRate), QStringLiteral("##,##0.0")));
}
