#pragma once

#include "frame/clsEvent.h"

#include <QString>

#include <memory>

class clsCollector;

// The note of a company joins the two pages of its note window: the notes page, two
// separator characters (code 200 of the 8-bit code page, "È"), the description page.
namespace note {
inline const QString Separators = QStringLiteral("\u00C8\u00C8");
struct Pages {
    QString notes;
    QString description;
};
// Split at the first pair of separators; a text without them is all notes page.
Pages split(const QString& noteText);
// Always with the separators, also for two empty pages.
QString join(const Pages& pages);
// A note's length in whole megabytes, a part counted as one: a note just past its cap is
// never shown as within it.
qint64 MegabytesOf(qint64 length);
} // namespace note

// The note window of one study (frmNote), modeless. It fires "NoteEvent" exactly once,
// when it closes: "Save" through its Save button, its close box or closeNote, "Close"
// through Cancel; the parameter is its bag with the edited "note".
class NoteWindow {
public:
    virtual ~NoteWindow() = default;
    // Shows the window, or brings it forward.
    virtual void showNote() = 0;
    // Closes the window as its study ends: it reports "Save".
    virtual void closeNote() = 0;
};


// A study's open note window and its subscription to "NoteEvent".
struct NoteWindowLink {
    NoteWindow* window = nullptr;
    std::shared_ptr<clsEvent> event;
    clsEvent::Subscription subscription;
};
