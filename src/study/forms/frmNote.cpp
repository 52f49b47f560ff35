/*
 * Edits one study's note as two pages of plain text, of which one is shown at a time. The text
 * comes out of the parameter bag, is split into the pages, and goes back joined when report()
 * fires "NoteEvent". Save, Cancel, the close event and the destructor all lead to report(), and
 * m_reported lets just the first of them through. Save and the user's own closing are refused
 * while the text is too long; a closing through closeNote() is not held up.
 */
#include "frmNote.h"

#include "NoteMenus.h"

#include "study/VdxFile.h"

#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/FormLoad.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

constexpr int WindowWidth = 520;
constexpr int WindowHeight = 420;
constexpr int Margin = 12;
constexpr int ButtonWidth = 110;
constexpr int ButtonHeight = 28;
constexpr int PanelHeight = 79; // the dialog button panel's design height

QPlainTextEdit* makePage(QWidget& window, const char* name)
{
    auto* page = new QPlainTextEdit(&window);
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

} // namespace

// The order matters: loadPages fills text boxes that createControls makes, and showPage hides one
// of them and shows the other.
frmNote::frmNote(std::shared_ptr<clsCollector> parameters, QWidget* parent)
    : QWidget(parent), m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("frmNote"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    setWindowTitle(QStringLiteral("Notes for : ") + rt::CStr(m_parameters->item(QStringLiteral("Name"))));
    createControls();
    loadPages();
    showPage(0);
}

// The report must come before the bag is released, since it writes the text there. The text boxes
// can still be read, because QWidget deletes its children only after this body has run.
frmNote::~frmNote()
{
    // Taken down with its parent, it still reports once.
    report(QStringLiteral("Save"));
    m_pagePainter.terminate();
    m_panel->terminate();
    m_parameters.reset();
    DecrementOpenWindowCount();
}

void frmNote::createControls()
{
    // The menus get a function and not a pointer: the text boxes don't exist yet, and the shown
    // one changes with each switch of page.
    m_menus = new NoteMenus(*this, [this] { return shownTextBox(); });
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_pageButton = new ButtonPicture(this);
    m_pageButton->setObjectName(QStringLiteral("picPage"));
    m_pageButton->resize(ButtonWidth, ButtonHeight);
    auto* caption = new QLabel(QStringLiteral("Description"), m_pageButton);
    caption->setObjectName(QStringLiteral("lblPage"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(0, 0, ButtonWidth, ButtonHeight);
    m_pageButton->setPainter(&m_pagePainter);
    connect(m_pageButton, &ButtonPicture::clicked, this, &frmNote::switchPage);
    m_notes = makePage(*this, "txtNotes");
    m_description = makePage(*this, "txtDescription");
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setOkText(QStringLiteral("Save"));
    m_panel->setHelpVisible(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmNote::save);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmNote::cancel);
    StyleTextBoxes(*this);
    StyleLabels(*this);
    placeControls();
    m_pagePainter.setCanvas(m_pageButton);
    m_pagePainter.show();
}

// At the starting size of 520 x 420 with no menu bar of its own, top is 12, the pages start at 12
// + 28 + 6 = 46 and are 420 - 79 - 6 - 46 = 289 high. They end at 335, six pixels above the panel
// at 341. Both pages get the same place, so switching needs no new layout.
void frmNote::placeControls()
{
    // Inside the main window its menus show in the main window's menu bar.
    const int menuHeight = m_menus->bar()->isVisibleTo(this) ? m_menus->bar()->sizeHint().height() : 0;
    const int top = menuHeight + Margin;
    m_menus->bar()->setGeometry(0, 0, width(), menuHeight);
    m_title->setGeometry(Margin, top, width() / 2, ButtonHeight);
    m_pageButton->move(width() - Margin - ButtonWidth, top);
    const int pageTop = top + ButtonHeight + Margin / 2;
    // A window too low for the title row and the panel would give a negative height; it is held at
    // 0.
    const int pageHeight = std::max(0, height() - PanelHeight - Margin / 2 - pageTop);
    for (QPlainTextEdit* page : {m_notes, m_description})
        page->setGeometry(Margin, pageTop, width() - 2 * Margin, pageHeight);
    m_panel->setGeometry(0, height() - PanelHeight, width(), PanelHeight);
}

void frmNote::loadPages()
{
    const note::Pages pages = note::split(rt::CStr(m_parameters->item(QStringLiteral("note"))));
    m_notes->setPlainText(pages.notes);
    m_description->setPlainText(pages.description);
}

void frmNote::showPage(int page)
{
    // This has to be set first, because shownTextBox() below chooses by it.
    m_page = page;
    m_title->setText(page == 0 ? QStringLiteral("Notes:") : QStringLiteral("Description:"));
    // The button names the page it leads to, not the one on show.
    m_pagePainter.setCaption(page == 0 ? QStringLiteral("Description") : QStringLiteral("Notes"));
    m_pagePainter.show();
    QPlainTextEdit* shown = shownTextBox();
    (page == 0 ? m_description : m_notes)->hide();
    shown->show();
    shown->raise();
}

void frmNote::switchPage()
{
    showPage(1 - m_page);
}

QPlainTextEdit* frmNote::shownTextBox() const
{
    return m_page == 0 ? m_notes : m_description;
}

void frmNote::showNote()
{
    // Inside an MDI area the window sits in a subwindow, which must be shown and made active
    // itself; without one, the calls below do the work alone.
    QMdiSubWindow* frame = DocumentFrame(*this);
    if (frame) {
        frame->show();
        if (QMdiArea* area = frame->mdiArea())
            area->setActiveSubWindow(frame);
    }
    show();
    raise();
    activateWindow();
    shownTextBox()->setFocus();
}

void frmNote::closeNote()
{
    // Set before close(), because closeEvent reads it at once: the study's closing must not be
    // stopped by the refusal of a long text.
    m_closingForStudy = true;
    QWidget& closing = DocumentFrame(*this) ? static_cast<QWidget&>(*DocumentFrame(*this)) : *this;
    closing.close();
}

bool frmNote::tooLongToSave() const
{
    // A document counts one character past its text: the end of its last paragraph.
    auto length = [](const QPlainTextEdit* page) { return page->document()->characterCount() - 1; };
    // The separators count too, since both pages are stored as one joined text. A sum equal to the
    // cap still passes.
    return length(m_notes) + note::Separators.size() + length(m_description) > vdxfile::MaxTextBytes;
}

void frmNote::refuseSaving()
{
    ShowMessage(QStringLiteral("This note is too long to save: a note holds at most %1 MB.  Shorten it, or press "
                               "Cancel to keep the note as it was.")
                    .arg(note::MegabytesOf(vdxfile::MaxTextBytes)),
                MessageButtons::OK, MessageIcon::Exclamation, QStringLiteral("Note Too Long"));
}

void frmNote::save()
{
    // A refused save leaves the window open and unreported, so the user can shorten the text and
    // try again.
    if (tooLongToSave()) {
        refuseSaving();
        return;
    }
    report(QStringLiteral("Save"));
    closeNote();
}

void frmNote::cancel()
{
    // "Close" must be reported before closing, or closeEvent would report "Save" first.
    report(QStringLiteral("Close"));
    closeNote();
}

void frmNote::report(QString tag)
{
    if (m_reported || !m_parameters)
        return;
    // Set before the event is fired, so a listener that closes this window in answer can't cause a
    // second report.
    m_reported = true;
    // Closed with its study or the program: a text too long to store is dropped, and
    // the stored note stays as it was.
    if (tag == QLatin1String("Save") && tooLongToSave())
        tag = QStringLiteral("Close");
    // The bag gets the edited text under both tags; a listener has to go by the tag to know
    // whether to keep it.
    m_parameters->item(QStringLiteral("note"),
                       rt::Variant(note::join({m_notes->toPlainText(), m_description->toPlainText()})));
    if (clsEventMgr* bus = EventMgr()) {
        try {
            bus->FireEvent(rt::Variant(QStringLiteral("NoteEvent")), tag, rt::Variant(rt::ObjectRef(m_parameters)));
        } catch (const rt::Error&) {
            // The study shows its own failures; none may reach the event loop.
        }
    }
}

void frmNote::closeEvent(QCloseEvent* event)
{
    // Only a close by the user is refused. After Save or Cancel the report is already made, and
    // closeNote() has set its own flag.
    if (!m_reported && !m_closingForStudy && tooLongToSave()) {
        refuseSaving();
        event->ignore();
        return;
    }
    report(QStringLiteral("Save"));
    event->accept();
}

// Qt holds back resize events until a widget is shown, so the constructor's resize(), made before
// createControls, doesn't arrive here while the control pointers are still null.
void frmNote::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PaintFormBackground(*this);
    placeControls();
    m_panel->refresh();
}

// The main window may have taken the menu bar into its own since the controls were placed.
void frmNote::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeControls();
}
