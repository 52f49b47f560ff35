/*
 * Runs a form of freely placed fields, each edited either in one of two shared entry boxes or in a
 * combo of its own. RegisterGrid comes first, then RegisterFields in tab order; positions count
 * from 1 in that order and 0 means no active field, while the owner knows the fields by id. Tab,
 * click and a combo taking the focus first run DetectAndRecordDataChanged on the old field. After
 * that m_active changes, and for Tab and click ShowEntryBox loads and shows what the new field
 * needs. StoreEntry hands a changed value to the owner and repaints the field from the owner's
 * answer.
 */
#include "clsFFGrid.h"

#include "StatusBoxes.h"

#include "frame/DateProcedures.h"
#include "frame/MessageService.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

namespace {

const QString DateFormat = QStringLiteral("mm/dd/yyyy");
constexpr double CaptionGap = 30;

// Decides where Tab may stop and which field setdataEntry activates first.
bool navigable(std::int16_t status)
{
    return status != EntryStatus::DisplayOnly && status != EntryStatus::Hidden;
}

void fieldFont(draw::Canvas& canvas)
{
    canvas.setFontName(QStringLiteral("Ms Sans Serif"));
    canvas.setFontSize(9);
    canvas.setFontBold(false);
}

} // namespace

std::int16_t clsFFGrid::ActiveFieldId() const
{
    // Positions count from 1 and the vector from 0, hence the - 1; without an active field the id
    // is -1.
    return m_active > 0 ? m_fields.at(m_active - 1).id : std::int16_t(-1);
}

void clsFFGrid::RegisterGrid(FreeFormOwner& owner, draw::Canvas& canvas, std::int16_t count, EntryBox& fieldR,
                             EntryBox& fieldL, GridFieldPainter painter)
{
    m_owner = &owner;
    m_canvas = &canvas;
    m_fieldR = &fieldR;
    m_fieldL = &fieldL;
    // The right box takes the numbers and dates, whose typing filter refuses a pasted row.
    fieldR.leaveToTypingFilter();
    m_painter = std::move(painter);
    m_capacity = count;
    m_fields.clear();
    m_fields.reserve(static_cast<std::size_t>(std::max<std::int16_t>(count, 0)));
    // The old positions mean nothing once the fields are cleared, so no field is active until
    // setdataEntry, a click or a combo chooses one.
    m_active = 0;
}

void clsFFGrid::RegisterFields(std::int16_t id, const QString& caption, std::int16_t status, std::int16_t top,
                               std::int16_t left, std::int16_t width, std::int16_t height, const QString& format,
                               std::int16_t justify, std::int16_t source, EntryCombo* combo)
{
    // Fields beyond the count given to RegisterGrid are dropped without a message.
    if (static_cast<int>(m_fields.size()) >= m_capacity)
        return;
    // The combo is kept for source 1 alone; for another source the pointer is null even if the
    // caller passed one.
    m_fields.push_back({id, caption, status, top, left, width, height, format, justify, source,
                        source == 1 ? combo : nullptr});
}

void clsFFGrid::DrawAllFields()
{
    if (!m_canvas)
        return;
    fieldFont(*m_canvas);
    for (int position = 1; position <= fieldCount(); ++position) {
        const GridField& f = field(position);
        if (f.status == EntryStatus::Hidden)
            continue;
        // A combo is a control, so it is placed and given its list index instead of being painted.
        // A source 1 field without a combo falls to DrawDataField, which draws nothing for it.
        if (f.source == 1 && f.object) {
            f.object->setListIndex(rt::CInt(m_owner->GetFFGData(f.id)));
            f.object->setBackColor(StatusBackColor(f.status));
            f.object->place(f.left, f.top, f.width);
        } else {
            DrawDataField(position);
        }
    }
    // The captions follow in a second pass, so their bold font is set once and not switched
    // between fields.
    m_canvas->setFontName(QStringLiteral("Arial"));
    m_canvas->setFontSize(9);
    m_canvas->setFontBold(true);
    for (const GridField& f : m_fields)
        if (!f.caption.isEmpty() && f.status != EntryStatus::Hidden)
            PrintCaption(f.caption, f.left, f.top, f.height);
}

void clsFFGrid::DrawDataField(int position)
{
    if (!m_canvas || position < 1 || position > fieldCount())
        return;
    const GridField& f = field(position);
    if (f.source == 1 || f.status == EntryStatus::Hidden)
        return;
    // Fields are also repainted singly, after a commit or a restore, so the canvas gets back the
    // font name, size and weight it had before.
    const draw::FontSpec font = m_canvas->font();
    fieldFont(*m_canvas);
    if (m_painter)
        m_painter(*m_canvas, m_owner->GetFFGData(f.id), f.format, f.justify, f.left, f.top, f.width, f.height,
                  f.status);
    m_canvas->setFontName(font.name);
    m_canvas->setFontSize(font.size);
    m_canvas->setFontBold(font.bold);
}

void clsFFGrid::PrintCaption(const QString& caption, double left, double top, double)
{
    // Right-aligned against the field: with the field at 2000 and a text 600 wide, printing starts
    // at 2000 - 30 - 600 = 1370 and ends 30 short of the field.
    m_canvas->setCurrentX(left - CaptionGap - m_canvas->textWidth(caption));
    m_canvas->setCurrentY(top + CaptionGap);
    m_canvas->print(caption);
}

int clsFFGrid::ConvertXY(double x, double y) const
{
    for (int position = 1; position <= fieldCount(); ++position) {
        const GridField& f = field(position);
        // All four edges belong to the field; where fields overlap, the one registered first is
        // found.
        if (f.left <= x && x <= f.left + f.width && f.top <= y && y <= f.top + f.height)
            return position;
    }
    return 0;
}

void clsFFGrid::mousedown(double x, double y)
{
    if (m_inActive)
        return;
    m_pressed = ConvertXY(x, y);
}

void clsFFGrid::mouseup(double x, double y)
{
    if (m_inActive)
        return;
    // Two points outside the fields both give position 0, so without the first test they would
    // count as a confirmed click.
    m_clickConfirmed = m_pressed != 0 && ConvertXY(x, y) == m_pressed;
}

bool clsFFGrid::mousemove(double x, double y) const
{
    if (m_inActive)
        return false;
    const int position = ConvertXY(x, y);
    return position != 0 && field(position).status != EntryStatus::DisplayOnly && field(position).source != 1;
}

void clsFFGrid::click()
{
    if (m_inActive || !m_clickConfirmed || m_pressed == 0)
        return;
    m_clickConfirmed = false;
    // A click on a display-only field leaves the active field alone and does not even commit it.
    if (field(m_pressed).status == EntryStatus::DisplayOnly)
        return;
    // A refused text keeps its field active, so that it can be corrected before the click is tried
    // again.
    if (!DetectAndRecordDataChanged())
        return;
    m_active = m_pressed;
    ShowEntryBox();
}

bool clsFFGrid::GetNextActiveCell(int& position, int direction) const
{
    const int count = fieldCount();
    int next = position;
    // One full cycle at most: a form without a navigable field leaves the position.
    for (int step = 0; step < count; ++step) {
        next += direction;
        // With 4 fields, going forward from 4 leads to 1 and going back from 1 leads to 4.
        // Starting from 0, a forward search tests field 1 first. If the starting field is the sole
        // navigable one, the cycle ends on it and returns True.
        if (next > count)
            next = 1;
        else if (next < 1)
            next = count;
        if (navigable(field(next).status)) {
            position = next;
            return true;
        }
    }
    return false;
}

bool clsFFGrid::Cellenabled(int position) const
{
    return navigable(field(position).status);
}

void clsFFGrid::SetFieldStatus(int position, std::int16_t status)
{
    // Changes the status alone; the new colour appears when the field is next drawn or shown.
    if (position >= 1 && position <= fieldCount())
        m_fields[position - 1].status = status;
}

clsFFGrid::GridField* clsFFGrid::activeField()
{
    // The pointer leads into m_fields and must not be kept across RegisterGrid, which clears them.
    return m_active > 0 && m_active <= fieldCount() ? &m_fields[m_active - 1] : nullptr;
}

EntryBox& clsFFGrid::boxOf(const GridField& f)
{
    // A justify other than 0 selects the right box, 0 the left one. Reading, storing and focus all
    // choose through here, so they agree on the box.
    return f.justify != 0 ? *m_fieldR : *m_fieldL;
}

void clsFFGrid::SetEntryFocus()
{
    GridField* f = activeField();
    if (!f)
        return;
    if (f->source == 1 && f->object)
        f->object->setEntryFocus();
    else
        boxOf(*f).setEntryFocus();
}

QString clsFFGrid::storedText(int position)
{
    const GridField& f = field(position);
    const rt::Variant value = m_owner->GetFFGData(f.id);
    // A field without a format is shown as the plain text of its value.
    return f.format.isEmpty() ? rt::CStr(value) : EntryText(value, f.format);
}

void clsFFGrid::ShowEntryBox()
{
    GridField* f = activeField();
    if (!f)
        return;
    // Focus moves while the boxes are shown and hidden: a combo that catches it on
    // the way must not take the field over.
    m_showing = true;
    EntryBox& box = boxOf(*f);
    EntryBox& other = f->justify != 0 ? *m_fieldL : *m_fieldR;
    // A combo field needs no loading here: its list index was set by DrawAllFields or by the user.
    if (f->source != 1) {
        box.place(f->left, f->top, f->width);
        box.setText(storedText(m_active));
        m_typing.hold(box.text());
        m_changed = false;
        box.selectAll();
        box.setBackColor(StatusBackColor(f->status));
        box.setVisible(true);
    }
    // The focus goes over before the other box hides, so that it never wanders.
    SetEntryFocus();
    other.setVisible(false);
    // A combo field uses neither box, so the second one goes as well.
    if (f->source == 1)
        box.setVisible(false);
    m_showing = false;
}

bool clsFFGrid::DetectAndRecordDataChanged()
{
    GridField* f = activeField();
    if (!f)
        return true;
    if (f->source == 1) {
        // The combo is compared with the owner's value by list index. There is no text to refuse,
        // so ValidFFData is not asked and the field can always be left.
        m_changed = f->object && f->object->listIndex() != rt::CInt(m_owner->GetFFGData(f->id));
        StoreEntry();
        return true;
    }
    EntryBox& box = boxOf(*f);
    const QString stored = storedText(m_active);
    // Tabbing through an untouched field ends here, without a check or a store.
    if (box.text() == stored) {
        m_changed = false;
        box.selectAll();
        return true;
    }
    if (f->format == DateFormat && box.text().trimmed().isEmpty()) {
        // An emptied date would become some arbitrary day: the stored one stays.
        ShowMessage(QStringLiteral("A date cannot be left empty; the previous date is kept."), MessageButtons::OK,
                    MessageIcon::None, QStringLiteral("Invalid Data"));
        box.setText(stored);
        m_typing.hold(stored);
        m_changed = false;
        box.selectAll();
        // True although the entry was dropped: the box shows the stored date again, so the user
        // may move on. The refused number below returns False and holds the field.
        return true;
    }
    if (!numberOrEmpty(*f, box.text())) {
        // A typo must not become a figure: the stored one stays and shows again.
        RefuseEnteredText(box, stored);
        m_typing.hold(stored);
        m_changed = false;
        return false;
    }
    // The typed text stays in the box when the owner refuses it, ready to be corrected.
    if (!m_owner->ValidFFData(f->id, box))
        return false;
    m_changed = true;
    // The box is rewritten before StoreEntry reads it, so the owner gets the normalised date or
    // formatted text, not the raw typing. A "URL" field and one without a format are stored as
    // typed.
    if (f->format == DateFormat)
        box.setText(NormalizeDateText(box.text()));
    else if (!f->format.isEmpty() && f->format != QLatin1String("URL"))
        box.setText(EntryText(rt::Variant(box.text()), f->format));
    StoreEntry();
    box.selectAll();
    m_typing.hold(box.text());
    return true;
}

bool clsFFGrid::numberOrEmpty(const GridField& f, const QString& text)
{
    // Formats not starting with # take any text here, and blanks pass as an empty number.
    if (!f.format.startsWith(QLatin1Char('#')) || text.trimmed().isEmpty())
        return true;
    // The percent sign is the owner's to read (a share of the shares outstanding), and so
    // is a misplaced one after a number.
    QString plain = text;
    plain.remove(QLatin1Char('%'));
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    // For "5%" the first test sees "5". For "5%x" it sees "5x", and the second test looks at the
    // "5" before the sign. A leading sign has nothing before it, so the second test is skipped.
    return IsEnteredNumber(plain) || (percent > 0 && IsEnteredNumber(text.left(percent)));
}

void clsFFGrid::StoreEntry()
{
    GridField* f = activeField();
    if (!m_changed || !f)
        return;
    const std::int16_t id = f->id;
    try {
        if (f->source == 1) {
            // The owner stores the list index itself, the same figure that DrawAllFields reads
            // back.
            m_owner->SetFFGData(id, rt::Variant(static_cast<std::int16_t>(f->object ? f->object->listIndex() : -1)));
        } else {
            const QString text = boxOf(*f).text();
            // Two # signs are needed for the conversion; a format with a single one passed the
            // number check too, but its text goes to the owner as it stands. Text that CDbl cannot
            // convert is stored as "0".
            if (f->format.startsWith(QLatin1String("##"))) {
                QString number = QStringLiteral("0");
                try {
                    number = rt::CStr(rt::Variant(rt::CDbl(rt::Variant(text))));
                } catch (const rt::Error&) {
                }
                m_owner->SetFFGData(id, rt::Variant(number));
            } else if (f->format == DateFormat) {
                // Still empty after a failed conversion, and then nothing is stored and the owner
                // keeps its date. A good one is handed over as text in the mm/dd/yyyy form.
                rt::Variant date;
                try {
                    date = rt::Variant(rt::CDate(rt::Variant(text)));
                } catch (const rt::Error&) {
                    ShowMessage(QStringLiteral("Invalid Data Format!"), MessageButtons::OKCancel, MessageIcon::None,
                                QStringLiteral("Invalid Format"));
                }
                if (!date.isEmpty())
                    m_owner->SetFFGData(id, rt::Variant(rt::Format(date, DateFormat)));
            } else {
                m_owner->SetFFGData(id, rt::Variant(text));
            }
        }
    } catch (const rt::Error&) {
        // The owner refused the value: the field shows what it keeps.
    }
    m_changed = false;
    // Runs after a refusal too, so the painted field shows the owner's value and not the rejected
    // one.
    DrawDataField(m_active);
}

void clsFFGrid::RestoreOriginalValue()
{
    GridField* f = activeField();
    // A combo has no typed text to take back, so it is left as it is.
    if (!f || f->source == 1)
        return;
    boxOf(*f).setText(storedText(m_active));
    m_typing.hold(boxOf(*f).text());
    DrawDataField(m_active);
}

void clsFFGrid::setdataEntry()
{
    if (m_inActive)
        return;
    // The first call picks the first navigable field. Later calls keep the active one and load it
    // again from the owner, which replaces text not yet committed.
    if (m_active == 0) {
        int position = 0;
        if (!GetNextActiveCell(position, 1))
            return;
        m_active = position;
    }
    ShowEntryBox();
}

void clsFFGrid::GotFocusCombo(std::int16_t fieldId)
{
    if (m_showing)
        return;
    const int position = GetFieldNumFromId(fieldId);
    // The focus coming back to the combo that is already active must not commit or hide anything.
    if (position == m_active)
        return;
    // Must run before m_active changes, since it finds the box and the field to store through
    // m_active.
    DetectAndRecordDataChanged();
    // An unknown id gives 0, which leaves the form without an active field.
    m_active = position;
    GridField* f = activeField();
    if (f) {
        // The combo takes the entry itself, so the box of the field just left must disappear.
        m_fieldL->setVisible(false);
        m_fieldR->setVisible(false);
    }
}

int clsFFGrid::GetFieldNumFromId(std::int16_t fieldId) const
{
    // Ids are searched in registering order, so of two equal ids the first one is found.
    for (int position = 1; position <= fieldCount(); ++position)
        if (field(position).id == fieldId)
            return position;
    ShowMessage(QStringLiteral("Error in GetFieldNumFromId"));
    return 0;
}

int clsFFGrid::TabPressed(bool shift)
{
    if (m_inActive)
        return m_active;
    if (!DetectAndRecordDataChanged())
        return m_active;
    int position = m_active;
    // If no field is navigable the position stays, and the box keeps the text just committed.
    if (GetNextActiveCell(position, shift ? -1 : 1)) {
        m_active = position;
        ShowEntryBox();
    }
    return m_active;
}

bool clsFFGrid::TextChange()
{
    GridField* f = activeField();
    if (!f || !m_fieldR)
        return false;
    // The right box is the one that RegisterGrid left to the typing filter; the characters it
    // accepts follow from the active field's format.
    return m_typing.textChanged(*m_fieldR, EntryCharacters(f->format, true));
}
