// The note of a study (the library's Notes row, edited in the note window) and its web
// link (the web-links database, reached through the program-wide service).

#include "StudyNote.h"
#include "StudyWindows.h"
#include "VdxFile.h"
#include "clsTRS.h"

#include "records/LibraryRow.h"

#include "frame/MessageService.h"
#include "frame/TextProcedures.h"
#include "frame/WebLinksService.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

// The handle is fetched and released under this same name; the two must match for the release to
// reach the event.
const QString NoteEventName = QStringLiteral("NoteEvent");

// Ends the error here: callers show the message and carry on, with the new text or link still held
// in the study.
void showNotWritten(const rt::Error& e)
{
    ShowMessage(QStringLiteral("An error occurred writing to the database: ") + e.description());
}

} // namespace

namespace note {

// Cuts at the first separator, so any further one stays in the description. A text without a
// separator is all notes.
Pages split(const QString& noteText)
{
    const qsizetype at = noteText.indexOf(Separators);
    if (at < 0)
        return {noteText, QString()};
    return {noteText.left(at), noteText.mid(at + Separators.size())};
}

// The separator is written even when the description is empty, so a plain text that goes through
// split and join comes back with a separator at its end.
QString join(const Pages& pages)
{
    return pages.notes + Separators + pages.description;
}

// Rounds up, so a length just over a limit is not reported as the limit itself: 1048576 gives 1
// and 1048577 gives 2.
qint64 MegabytesOf(qint64 length)
{
    constexpr qint64 Megabyte = 1024 * 1024;
    return (length + Megabyte - 1) / Megabyte;
}

} // namespace note

// ---- the note ----

QString clsTRS::noteText()
{
    // The text is read on first need. Without a library noteLoaded stays false, so a later call
    // tries again.
    if (!noteLoaded)
        readNote();
    return note;
}

void clsTRS::readNote()
{
    if (!m_library)
        return;
    db::Snapshot rows = m_library->openQuery(QStringLiteral("SELECT note FROM Notes WHERE Companyid = ?"),
                                             {rt::Variant(companyID)});
    // A missing row and a Null text both give an empty note, and both count as loaded.
    note = rows.eof() || rows.field(0).isNull() ? QString() : rt::CStr(rows.field(0));
    noteLoaded = true;
}

// Stores the note as held in memory, and an empty one deletes the row. The text must therefore
// have been loaded or set before the call. Database errors pass to the caller, and hasnote changes
// only after the write or removal went through.
void clsTRS::WriteCompanyNote()
{
    if (companyID == 0)
        return;
    LibraryRow row(m_library, QStringLiteral("Notes"), {{QStringLiteral("Companyid"), rt::Variant(companyID)}});
    if (!note.isEmpty()) {
        row.write({{QStringLiteral("note"), rt::Variant(note)}});
        hasnote = true;
    } else {
        if (row.found())
            row.remove();
        hasnote = false;
    }
}

// ---- the note window ----

bool clsTRS::noteWindowOpen() const
{
    return m_noteWindow && m_noteWindow->window;
}

// Lets the database measure a note that is not loaded yet, so its size is known without fetching
// the text.
qint64 clsTRS::noteLength()
{
    if (noteLoaded || !m_library)
        return note.size();
    db::Snapshot rows = m_library->openQuery(QStringLiteral("SELECT length(note) FROM Notes WHERE Companyid = ?"),
                                             {rt::Variant(companyID)});
    return rows.eof() || rows.field(0).isNull() ? 0 : rt::CLng(rows.field(0));
}

void clsTRS::ViewNote()
{
    // A window that is already open is only brought up again; it gets no new parameters and no
    // second subscription.
    if (!noteWindowOpen()) {
        clsEventMgr* bus = EventMgr();
        if (!bus)
            return;
        // A note from outside may be far larger than a window can hold: it is neither
        // read nor shown, so no save of this study touches it.
        if (const qint64 length = noteLength(); length > vdxfile::MaxTextBytes) {
            ShowMessage(Name + QStringLiteral(": the note is too large to show (%1 MB).").arg(note::MegabytesOf(length)));
            return;
        }
        auto parameters = std::make_shared<clsCollector>();
        parameters->add(rt::Variant(Name), QStringLiteral("Name"));
        parameters->add(rt::Variant(noteText()), QStringLiteral("note"));
        // Only the study's identity travels: the bag does not own it.
        parameters->add(rt::Variant(rt::ObjectRef(std::shared_ptr<void>(), this)), QStringLiteral("trs"));
        // The subscription is in place before the window is created, so no notification from it
        // can be missed. If no window comes back, endNoteSubscription undoes both steps.
        m_noteWindow = std::make_unique<NoteWindowLink>();
        m_noteWindow->event = bus->GetEventHandleFromId(rt::Variant(NoteEventName));
        m_noteWindow->subscription = m_noteWindow->event->notification.connect(
            [this](const QString& tag, const rt::Variant& parameter) { NoteEvent_notification(tag, parameter); });
        m_noteWindow->window = studyWindows().createNoteWindow(parameters);
        if (!m_noteWindow->window) {
            endNoteSubscription();
            return;
        }
    }
    m_noteWindow->window->showNote();
}

void clsTRS::NoteEvent_notification(const QString& tag, const rt::Variant& parameter)
{
    // The event is shared by name, so notifications about other studies arrive here too. The
    // object under "trs" is compared by address, and those of other studies are ignored.
    const auto parameters = std::dynamic_pointer_cast<clsCollector>(parameter.object());
    if (!parameters || parameters->item(QStringLiteral("trs")).object().get() != this)
        return;
    if (tag == QLatin1String("Save")) {
        note = rt::CStr(parameters->item(QStringLiteral("note")));
        noteLoaded = true;
        try {
            WriteCompanyNote();
        } catch (const rt::Error& e) {
            showNotWritten(e);
        }
    }
    // Every tag for this study ends the subscription, and so does a failed save; only "Save" takes
    // over the text.
    endNoteSubscription();
}

void clsTRS::endNoteSubscription()
{
    if (!m_noteWindow)
        return;
    // The link is moved out first, so m_noteWindow is already empty while the subscription and the
    // event are let go. A repeated or nested call then returns at the test above.
    std::unique_ptr<NoteWindowLink> link = std::move(m_noteWindow);
    link->subscription.reset();
    if (link->event) {
        clsEventMgr* bus = EventMgr();
        try {
            if (bus)
                bus->Release(rt::Variant(NoteEventName));
        } catch (const rt::Error&) {
            // A bus that was torn down meanwhile holds nothing of ours.
        }
    }
}

void clsTRS::closeNoteWindow()
{
    if (noteWindowOpen())
        m_noteWindow->window->closeNote();
    // Has no effect if closing the window already ended the subscription through its notification.
    endNoteSubscription();
}

// ---- the web link ----

QString clsTRS::linkTicker() const
{
    // Reading and storing both take their key from here, so they address the same entry.
    return StripTrailingDigits(TickerToFileName(ticker));
}

QString clsTRS::GetCompanyURL()
{
    const QString key = linkTicker();
    WebLinksService* links = webLinksService();
    if (key.isEmpty() || !links)
        return m_webLink;
    // A stored link replaces the one in memory; when none is stored, the study's own link stays.
    if (const std::optional<QString> stored = links->companyUrl(key))
        m_webLink = *stored;
    return m_webLink;
}

void clsTRS::setCompanyURL(const QString& link)
{
    // Set before anything can fail, so the study has the new link even without a key or service.
    m_webLink = link;
    const QString key = linkTicker();
    WebLinksService* links = webLinksService();
    if (key.isEmpty() || !links)
        return;
    try {
        links->setCompanyUrl(key, Name, link);
    } catch (const rt::Error& e) {
        showNotWritten(e);
    }
}
