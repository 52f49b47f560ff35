#include "frmNote.h"

#include "NoteMenus.h"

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

void frmNote::placeControls()
{
    // Inside the main window its menus show in the main window's menu bar.
    const int menuHeight = m_menus->bar()->isVisibleTo(this) ? m_menus->bar()->sizeHint().height() : 0;
    const int top = menuHeight + Margin;
    m_menus->bar()->setGeometry(0, 0, width(), menuHeight);
    m_title->setGeometry(Margin, top, width() / 2, ButtonHeight);
    m_pageButton->move(width() - Margin - ButtonWidth, top);
    const int pageTop = top + ButtonHeight + Margin / 2;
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
    m_page = page;
    m_title->setText(page == 0 ? QStringLiteral("Notes:") : QStringLiteral("Description:"));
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
    QWidget& closing = DocumentFrame(*this) ? static_cast<QWidget&>(*DocumentFrame(*this)) : *this;
    closing.close();
}

void frmNote::save()
{
    report(QStringLiteral("Save"));
    closeNote();
}

void frmNote::cancel()
{
    report(QStringLiteral("Close"));
    closeNote();
}

void frmNote::report(const QString& tag)
{
    if (m_reported || !m_parameters)
        return;
    m_reported = true;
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
    report(QStringLiteral("Save"));
    event->accept();
}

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

NoteWindow* QtNoteWindows::createNoteWindow(std::shared_ptr<clsCollector> parameters)
{
    auto* window = new frmNote(std::move(parameters));
    if (QMdiSubWindow* frame = JoinMainWindow(*window))
        frame->setAttribute(Qt::WA_DeleteOnClose);
    CenterForm(*window);
    return window;
}
