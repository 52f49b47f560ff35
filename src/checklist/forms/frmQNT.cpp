/*
 * Runs the window of one check list, where the user goes from step to step while the sheet below
 * shows the page being filled in. Input in the panels passes through connectPanels and eventFilter
 * into m_entries, and boxLeft brings the results back to boxes, captions, sheet and instructions.
 * The sheet is made in layers: drawPageForm puts the empty form into m_form, repaintCanvas adds
 * values and the step's frame and stores the result in m_shown, which PageCanvas paints. The
 * opener must set myQntData and trs, then call load() before showWindow().
 */
#include "frmQNT.h"

#include "QuennetPanels.h"
#include "frmPrintQNT.h"

#include "checklist/QuennetInstructions.h"
#include "checklist/QuennetLayout.h"
#include "checklist/QuennetPrinting.h"
#include "checklist/QuennetSaving.h"
#include "checklist/QuennetValues.h"

#include "frame/DialogProcedures.h"
#include "frame/MainWindowService.h"
#include "frame/PrintTarget.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "frame/forms/WindowPlacement.h"
#include "shell/forms/ShellPictures.h"
#include "study/clsQNTData.h"
#include "study/clsTRS.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/HelpKey.h"
#include "ui/forms/LightMenuPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/draw/Fonts.h"
#include "platform/draw/ImageCanvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

using checklist::Box;
using checklist::BoxId;
using checklist::OptionGroup;
using checklist::QuennetPage;

namespace {

constexpr int Twips = 15;
constexpr int BarHeight = 26; // 390 twips
constexpr int Gap = 4;        // 60 twips
// 26 + 4 + 151 + 4 = 185 pixels: the page area starts under the menu bar and the step's panel,
// with a gap after each.
constexpr int FormTop = BarHeight + Gap + QuennetPanels::PanelHeight + Gap;
constexpr draw::Colour CanvasColour = 0xC0FFFF;

const QString Section = QStringLiteral("DefaultOpen");

// The page image: the picture the window composes, shown as it is.
class PageCanvas : public QWidget {
public:
    PageCanvas(const QImage& image, QWidget* parent) : QWidget(parent), m_image(image)
    {
        setObjectName(QStringLiteral("Canvas"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), draw::ToQColor(CanvasColour));
        painter.drawImage(0, 0, m_image);
    }

private:
    // A reference to the window's m_shown, so a new picture needs only an assignment there and an
    // update() of this widget.
    const QImage& m_image;
};

// Rounds to the nearest pixel: 390 twips give 26, and 100 twips (6.67) give 7.
int pixels(double twips)
{
    return static_cast<int>(std::lround(twips / Twips));
}

} // namespace

// The window makes a mouse tracker of its own only where no shared one exists, and buildMenuBar
// counts on having one of the two. buildWindow has to run first, since the menu registers with
// m_picMenuBar and connectPanels walks through m_panels.
frmQNT::frmQNT(QWidget* parent)
    : DocumentWindow(parent), m_ownTracker(MouseTracker() ? nullptr : std::make_unique<clsMouseTracker>())
{
    setObjectName(QStringLiteral("frmQNT"));
    OpenHelpOnF1(*this);
    setAttribute(Qt::WA_StyledBackground);
    // The window's type, which its panels' captions are laid out in.
    setFont(draw::MakeFont(draw::FontSpec{}));
    buildWindow();
    buildMenuBar();
    connectPanels();
}

frmQNT::~frmQNT()
{
    // Done in the destructor's body, while the menu, panels and entries still exist as members.
    unloadIfLoaded();
}

void frmQNT::buildWindow()
{
    m_picMenuBar = new LightMenuPicture(this);
    m_picMenuBar->setObjectName(QStringLiteral("picMenuBar"));
    m_panels = std::make_unique<QuennetPanels>(*this);
    m_picInstructions = new QWidget(this);
    m_picInstructions->setObjectName(QStringLiteral("picInstructions"));
    m_picInstructions->setAutoFillBackground(true);
    m_picInstructions->setPalette(QPalette(Qt::white));
    m_rtb = new QTextEdit(m_picInstructions);
    m_rtb->setObjectName(QStringLiteral("rtb"));
    m_rtb->setReadOnly(true);
    m_rtb->setFrameShape(QFrame::NoFrame);
    m_rtb->setFocusPolicy(Qt::NoFocus);
    m_picForm = new QWidget(this);
    m_picForm->setObjectName(QStringLiteral("picForm"));
    m_picForm->setAutoFillBackground(true);
    m_picForm->setPalette(QPalette(Qt::white));
    m_canvas = new PageCanvas(m_shown, m_picForm);
    m_scroll = new QScrollBar(Qt::Vertical, m_picForm);
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    m_scroll->setRange(0, 8);
    m_scroll->setPageStep(1);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { placeCanvas(); });
}

void frmQNT::buildMenuBar()
{
    clsMouseTracker& tracker = m_ownTracker ? *m_ownTracker : *MouseTracker();
    m_menu = std::make_unique<clsLightMenu>(tracker);
    m_menu->Register(m_picMenuBar);
    m_picMenuBar->setMenu(m_menu.get());
    m_menu->addPlaceholder(7);
    m_menu->add(QStringLiteral("Previous"), QStringLiteral("Back"));
    m_menu->add(QStringLiteral("Next"), QStringLiteral("Next"));
    m_menu->add(QStringLiteral("Save"), QStringLiteral("Save"));
    m_menu->add(QStringLiteral("Print"), QStringLiteral("Print"));
    m_menu->add(QStringLiteral("Help"), QStringLiteral("Help"));
    connect(m_menu.get(), &clsLightMenu::clicked, this, &frmQNT::menuctrl_click);
}

// The boxes and buttons report through textEdited, clicked and idClicked, which Qt sends for the
// user's input but not for setText or setChecked. Filling the window from the record therefore
// does not mark it as changed.
void frmQNT::connectPanels()
{
    for (const auto& [id, box] : m_panels->boxes()) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, id = id](const QString& text) {
            if (!m_entries)
                return;
            m_entries->edit(id, text);
            m_changed = true;
            setBlnDirty(true);
        });
    }
    QPlainTextEdit* reason = m_panels->txtGrowthDiff();
    reason->installEventFilter(this);
    connect(reason, &QPlainTextEdit::textChanged, this, [this, reason] {
        // QPlainTextEdit has no signal for the user's edits alone. The setPlainText in fill()
        // arrives here too, and m_filling keeps it from being taken as an edit.
        if (m_filling || !m_entries)
            return;
        m_entries->edit({Box::GrowthDiff}, reason->toPlainText());
        m_changed = true;
        setBlnDirty(true);
    });
    for (int i = 0; i < 6; ++i) {
        QCheckBox* box = m_panels->ckReason(i);
        box->installEventFilter(this);
        connect(box, &QCheckBox::clicked, this, [this, i](bool ticked) { reasonTicked(i, ticked); });
    }
    for (OptionGroup group : m_panels->groups()) {
        for (QAbstractButton* button : m_panels->group(group)->buttons())
            button->installEventFilter(this);
        connect(m_panels->group(group), &QButtonGroup::idClicked, this,
                [this, group](int index) { optionChosen(group, index); });
    }
}

void frmQNT::load()
{
    // Works once, and only when a record has been set; a second call would build new entries over
    // those in use.
    if (m_loaded || !myQntData)
        return;
    m_loaded = true;
    RegisterFormLoad(*this);
    m_entries = std::make_unique<checklist::QuennetEntries>(*myQntData);
    joinMainWindow();
    readSize();
    // Until this is set, layOut() only places the parts, so a resize caused by readSize() neither
    // shows a step nor writes a size back to the settings.
    m_opened = true;
    outerWindow().move(0, 0);
    fill();
    m_scroll->setValue(0);
    placeCanvas();
}

// With a main window the check list sits in an MDI frame whose buttons offer minimise and close,
// but not maximise. Without one it is a window of its own, which Qt deletes on closing.
// outerWindow() hides the difference from the code that moves and sizes it.
void frmQNT::joinMainWindow()
{
    MainWindowService* main = mainWindowService();
    QMdiSubWindow* frame = main ? main->addDocumentWindow(*this) : nullptr;
    m_frame = frame;
    if (frame)
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    else
        setAttribute(Qt::WA_DeleteOnClose);
    outerWindow().setMinimumWidth(pixels(checklist::QuennetMinimumWidth));
}

QWidget& frmQNT::outerWindow()
{
    return m_frame ? *m_frame : static_cast<QWidget&>(*this);
}

void frmQNT::readSize()
{
    // A stored side larger than the screen is none this window wrote.
    QWidget& outer = outerWindow();
    const QSize room = AvailableScreenTwips(outer);
    const auto width = StoredNumber(Section, QStringLiteral("QNTWidth"), 0, room.width());
    const auto height = StoredNumber(Section, QStringLiteral("QNTHeight"), 0, room.height());
    int w = 0;
    int h = 0;
    if (width) {
        // Sizes are stored in twips, 15 to the pixel: 540 pixels are written as 8100 and come back
        // here as 540.
        w = pixels(*width);
        h = height ? pixels(*height) : outer.height();
    } else {
        // Without a usable stored width, a stored height is ignored as well. The window takes the
        // height of the client area, or 700, and a width of 85 to 110 of it: 700 * 85 / 110 gives
        // 540 in whole numbers.
        MainWindowService* main = mainWindowService();
        QWidget* area = main ? main->clientArea() : nullptr;
        h = area ? area->height() : 700;
        w = h * 85 / 110;
    }
    outer.resize(std::max(w, pixels(checklist::QuennetMinimumWidth)), h);
}

void frmQNT::fill()
{
    // While this is false, a repaint draws the form and the frame but no values, so a half-filled
    // record does not reach the sheet.
    m_pageReady = false;
    m_filling = true;
    setWindowTitle(QStringLiteral("Quennet: ") + myQntData->Company);
    // Must come before the loops below, which read their texts and choices from the entries.
    m_entries->fill();
    for (const auto& [id, box] : m_panels->boxes())
        box->setText(m_entries->text(id));
    m_panels->txtGrowthDiff()->setPlainText(m_entries->text({Box::GrowthDiff}));
    for (OptionGroup group : m_panels->groups())
        m_panels->showChosen(group, m_entries->chosen(group));
    m_panels->showAdjustedPE(m_entries->adjustedPEShown());
    for (int i = 0; i < 6; ++i)
        m_panels->ckReason(i)->setChecked(myQntData->PastGrowth(i));
    m_filling = false;
    // What was just read from the record counts as saved, whatever the flag was before.
    setBlnDirty(false);
    showLabels();
    m_pageReady = true;
}

void frmQNT::showLabels()
{
    m_panels->showLabels(m_entries->stepLabels());
}

bool frmQNT::blnDirty() const
{
    return m_entries && m_entries->dirty();
}

// Keeps the entries' flag, m_saveEnabled and the menu's Save item in step. Once the entries are
// gone only the last two change, and blnDirty() answers false.
void frmQNT::setBlnDirty(bool dirty)
{
    if (m_entries)
        m_entries->setDirty(dirty);
    m_saveEnabled = dirty;
    m_menu->setEnabled(QStringLiteral("Save"), dirty);
    m_menu->refresh();
}

void frmQNT::showWindow()
{
    if (m_frame)
        m_frame->show();
    QWidget::show();
    // The first display lays the window out and shows step 1, if showing did not.
    if (!m_stepShown)
        layOut();
}

void frmQNT::bringForward()
{
    if (m_frame) {
        // Brings a minimised frame back to its normal size before the MDI area is asked to
        // activate it. A window without a frame needs only the calls further down.
        m_frame->showNormal();
        auto* frame = qobject_cast<QMdiSubWindow*>(m_frame.data());
        if (QMdiArea* area = frame ? frame->mdiArea() : nullptr)
            area->setActiveSubWindow(frame);
        m_frame->raise();
    }
    raise();
    activateWindow();
    setFocus();
}

void frmQNT::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void frmQNT::layOut()
{
    if (!m_loaded || isUnloaded() || outerWindow().isMinimized())
        return;
    const int scrollWidth = m_scroll->sizeHint().width();
    // The layout is worked out in twips, so pixel sizes go in times 15 and pixels() turns the
    // results back.
    const checklist::QuennetLayout l = checklist::LayOutQuennet(
        width() * Twips, height() * Twips, FormTop * Twips, QuennetPanels::PanelWidth * Twips, scrollWidth * Twips);
    m_picMenuBar->setGeometry(0, 0, width(), BarHeight);
    m_picMenuBar->setPicture(MenuBackgroundPicture(m_picMenuBar->size()));
    m_menu->refresh();
    m_picInstructions->setGeometry(pixels(l.instructionsLeft), BarHeight + Gap, pixels(l.instructionsWidth),
                                   QuennetPanels::PanelHeight);
    m_rtb->setGeometry(0, 0, m_picInstructions->width(), m_picInstructions->height());
    m_picForm->setGeometry(0, FormTop, pixels(l.formWidth), pixels(l.formHeight));
    m_scroll->setGeometry(pixels(l.scrollLeft), 0, scrollWidth, m_picForm->height());
    m_canvas->resize(pixels(l.canvasWidth), pixels(l.canvasHeight));
    // The form was drawn for the old canvas size, so the page has to count as not drawn before
    // ShowStep() asks which one to draw.
    m_steps.forgetPage();
    if (!m_opened)
        return;
    ShowStep();
    // A maximised size is not stored, as it would become the normal size at the next opening.
    const Qt::WindowStates state = outerWindow().windowState();
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized)))
        storeSize();
}

void frmQNT::storeSize()
{
    const QWidget& outer = outerWindow();
    PutIniSetting(Section, QStringLiteral("QNTWidth"), QString::number(outer.width() * Twips));
    PutIniSetting(Section, QStringLiteral("QNTHeight"), QString::number(outer.height() * Twips));
}

// Brings everything on screen in line with the current step. The page form comes first, because
// drawing it sets m_page, from which repaintCanvas() takes the place of the frame and
// scrollToStep() the page height.
void frmQNT::ShowStep()
{
    m_stepShown = true;
    const QuennetPage page = m_steps.pageToDraw();
    if (page == QuennetPage::Front)
        DrawFront();
    else if (page == QuennetPage::Back)
        DrawBack();
    // There may be no panel for the previous step. Hiding comes before showing, so that a panel
    // which is both previous and current ends up visible.
    if (QWidget* previous = m_panels->picdata(m_steps.previous()))
        previous->hide();
    QWidget* current = m_panels->picdata(m_steps.current());
    current->move(0, BarHeight + Gap);
    current->show();
    const checklist::StepInfo& step = checklist::Step(m_steps.current());
    setProperty(gelButtonPanel::HelpContextProperty, step.helpId);
    // The values and the frame are drawn anew at the repaint that scrolling brings.
    repaintCanvas();
    showInstructions();
    focusFirstControl();
    scrollToStep();
}

void frmQNT::DrawFront()
{
    drawPageForm(QuennetPage::Front);
}

void frmQNT::DrawBack()
{
    drawPageForm(QuennetPage::Back);
}

void frmQNT::drawPageForm(QuennetPage page)
{
    m_pageReady = false;
    // A canvas that has no size yet still gets an image of at least 1 by 1.
    draw::ImageCanvas canvas(std::max(1, m_canvas->width()), std::max(1, m_canvas->height()));
    canvas.setBackColor(CanvasColour);
    // The returned page keeps the measures of this drawing; the values and the frame are later
    // placed by it, so it must always belong to the same drawing as m_form.
    m_page = page == QuennetPage::Front
                 ? checklist::DrawFront(canvas, canvas.width(), canvas.height(), 0, 0, 0, 0)
                 : checklist::DrawBack(canvas, canvas.width(), canvas.height(), 0, 0, 0, 0);
    m_form = canvas.image().copy();
    ++m_pageDrawings;
    m_pageReady = true;
}

void frmQNT::repaintCanvas()
{
    if (m_form.isNull())
        return;
    // Each repaint starts from the clean form, so old values and the old frame disappear without
    // the form being drawn again.
    draw::ImageCanvas canvas(m_form.width(), m_form.height());
    canvas.paintPicture(m_form, 0, 0, canvas.width(), canvas.height());
    if (m_pageReady) {
        // The front's values need the entries besides the record, the back's only the record.
        // Front values are drawn only if both the step and the page shown are the front.
        if (checklist::Step(m_steps.current()).page == QuennetPage::Front && m_steps.pageShown() == QuennetPage::Front)
            checklist::DrawFrontValues(canvas, m_page, *myQntData, m_entries->frontEntries());
        else if (m_steps.pageShown() == QuennetPage::Back)
            checklist::DrawBackValues(canvas, m_page, *myQntData);
    }
    // The frame's fill turns the dark strokes inside red and leaves the light ones light.
    const QRectF frame = checklist::StepFrame(m_steps.current(), m_page);
    canvas.setDrawWidth(1);
    canvas.setDrawMode(draw::DrawMode::MergePen);
    canvas.setFillStyle(draw::FillStyle::Solid);
    canvas.setFillColor(draw::Red);
    canvas.box(frame.left(), frame.top(), frame.right(), frame.bottom(), draw::Red);
    // The border is drawn a second time with the plain pen and no fill, so that it is red whatever
    // lies under it.
    canvas.setDrawMode(draw::DrawMode::CopyPen);
    canvas.setFillStyle(draw::FillStyle::Transparent);
    canvas.box(frame.left(), frame.top(), frame.right(), frame.bottom(), draw::Red);
    m_shown = canvas.image().copy();
    m_canvas->update();
}

void frmQNT::showInstructions()
{
    const QFontMetricsF metrics(checklist::InstructionFont());
    const checklist::TextMeasure measure = [&metrics](const QString& t) { return metrics.horizontalAdvance(t); };
    const checklist::FrontFigures figures =
        checklist::ComputeFrontFigures(*myQntData, m_entries->frontEntries());
    // The width left for text: the document keeps its margin on both sides, so with Qt's default
    // margin of 4 a viewport of 300 leaves 292. The lines are measured in the instruction font
    // against this width.
    const double width = m_rtb->viewport()->width() - 2 * m_rtb->document()->documentMargin();
    checklist::RenderInstructions(
        checklist::BuildInstructions(m_steps.current(), *myQntData,
                                     checklist::InstructionFigures::from(figures), width, measure),
        *m_rtb->document());
}

void frmQNT::focusFirstControl()
{
    const int step = m_steps.current();
    const QString name = QString::fromLatin1(checklist::Step(step).firstControl);
    QWidget* target = nullptr;
    // This name stands for a group of buttons, not for one control, so the focus goes to the
    // button already chosen. Other names are looked up among the children of the step's panel, and
    // where nothing is found the canvas takes the focus.
    if (name == QLatin1String("rGrowth")) {
        target = m_panels->option(OptionGroup::rGrowth, m_entries->chosen(OptionGroup::rGrowth));
    } else if (!name.isEmpty()) {
        target = m_panels->picdata(step)->findChild<QWidget*>(name);
    }
    if (target)
        target->setFocus();
    else
        m_canvas->setFocus();
}

void frmQNT::scrollToStep()
{
    const int position =
        checklist::ScrollPosition(m_steps.current(), m_page.H, m_canvas->height() * static_cast<double>(Twips));
    // The scroll bar sends no valueChanged when its value stays the same, yet the canvas may have
    // a new size, so it is placed directly.
    if (m_scroll->value() == position)
        placeCanvas();
    else
        m_scroll->setValue(position);
}

// Turns the scroll position into the canvas's top edge, reckoned from the heights of the visible
// area and of the whole sheet, both in twips.
void frmQNT::placeCanvas()
{
    const double top = checklist::CanvasTop(m_scroll->value(), m_picForm->height() * static_cast<double>(Twips),
                                            m_canvas->height() * static_cast<double>(Twips));
    m_canvas->move(0, pixels(top));
    m_canvas->update();
}

int frmQNT::scrollPosition() const
{
    return m_scroll->value();
}

void frmQNT::menuctrl_click(const QString& key)
{
    if (!m_loaded || isUnloaded())
        return;
    if (key == QLatin1String("Save")) {
        save();
    } else if (key == QLatin1String("Print")) {
        PrintSheet();
    } else if (key == QLatin1String("Next")) {
        m_steps.next();
        ShowStep();
    } else if (key == QLatin1String("Previous")) {
        m_steps.back();
        ShowStep();
    } else if (key == QLatin1String("Help")) {
        ShowHelpContext(checklist::Step(m_steps.current()).helpId);
    }
}

// Returns whether the record was written. After a failure the window stays marked as changed and
// Save stays enabled, so the user can try again.
bool frmQNT::save()
{
    // A box being edited counts with what it shows.
    if (QWidget* focused = focusWidget())
        boxFocused(focused);
    const bool written = checklist::SaveQuennet(*trs, *myQntData);
    if (written)
        setBlnDirty(false);
    return written;
}

bool frmQNT::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched != m_panels->txtGrowthDiff()) {
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                // The whole text is selected so that typing replaces it. m_changed starts anew,
                // which lets boxLeft() tell a box that was only visited from one that was edited.
                box->selectAll();
                m_changed = false;
            }
        }
        break;
    case QEvent::FocusOut:
        // The event is not consumed here; the box still handles its own loss of focus afterwards.
        boxFocused(watched);
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter moves the focus and is kept from the widget, so in the growth box it does not
        // start a new line.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return enterPressed(watched, key->modifiers().testFlag(Qt::ShiftModifier));
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The box that loses the focus (or is saved while it has it) is left.
void frmQNT::boxFocused(QObject* box)
{
    // Focus events can also come while the boxes are being filled or after the entries have been
    // released.
    if (m_filling || !m_entries)
        return;
    if (box == m_panels->txtGrowthDiff()) {
        boxLeft({Box::GrowthDiff});
        return;
    }
    for (const auto& [id, edit] : m_panels->boxes())
        if (edit == box) {
            boxLeft(id);
            return;
        }
}

// Hands the finished entry to m_entries and shows what follows from it. Leaving one box can alter
// the text of others, so all single-line boxes are compared with the entries.
void frmQNT::boxLeft(BoxId id)
{
    const checklist::LeaveResult result = m_entries->leave(id, m_changed);
    m_changed = false;
    for (const auto& [boxId, edit] : m_panels->boxes()) {
        const QString text = m_entries->text(boxId);
        // setText moves the cursor and drops the selection, so boxes whose text is already right
        // are left alone.
        if (edit->text() != text)
            edit->setText(text);
    }
    if (result.labels)
        showLabels();
    if (result.repaint)
        repaintCanvas();
    if (result.instructions)
        showInstructions();
}

// In the 15 grid boxes NextGridBox picks the target, and Shift is passed on to it. Anywhere else
// the focus goes to the next control, with or without Shift.
bool frmQNT::enterPressed(QObject* watched, bool shift)
{
    for (int i = 0; i < 15; ++i) {
        if (m_panels->box({Box::Grid, i}) == watched) {
            m_panels->box({Box::Grid, checklist::NextGridBox(i, shift)})->setFocus();
            return true;
        }
    }
    focusNextChild();
    return true;
}

void frmQNT::optionChosen(OptionGroup group, int index)
{
    if (!m_entries)
        return;
    m_entries->choose(group, index);
    // The choice in this group decides whether the adjusted P/E boxes show, so the other groups
    // need no such refresh.
    if (group == OptionGroup::rAvg)
        m_panels->showAdjustedPE(m_entries->adjustedPEShown());
    setBlnDirty(true);
    repaintCanvas();
}

// The index from 0 to 5 means the same reason in the panels, in the entries and in the record's
// PastGrowth.
void frmQNT::reasonTicked(int index, bool ticked)
{
    if (!m_entries)
        return;
    m_entries->tick(index, ticked);
    repaintCanvas();
    setBlnDirty(true);
}

// Runs in two rounds. Called without a bag, it opens the print dialog, provided there is a
// printer; the dialog's Print button then calls it again with the bag, and that inner call does
// the printing.
void frmQNT::PrintSheet(clsCollector* parms)
{
    const PrintRequest request;
    if (!m_loaded || isUnloaded())
        return;
    if (!parms) {
        if (PrinterAvailable())
            showPrintDialog();
        return;
    }
    QString copies;
    // A bag without a readable "Copies" is no reason to give up: PrintCopies then receives an
    // empty text.
    try {
        copies = rt::CStr(parms->item(QStringLiteral("Copies")));
    } catch (const rt::Error&) {
        copies.clear();
    }
    checklist::PrintCopies(copies, *myQntData, m_entries->frontEntries(), windowTitle());
    // The printer replaced the page rectangle and the type's scale.
    m_steps.forgetPage();
    ShowStep();
}

void frmQNT::showPrintDialog()
{
    // Declared before the dialog, which holds a reference to it, so that it is destroyed after the
    // dialog.
    clsCollector parms;
    frmPrintQNT dialog(parms, *this, this);
    dialog.exec();
}

bool frmQNT::beforeUnload()
{
    // Saving is passed as a callback and takes place only if MayCloseQuennet calls it.
    return checklist::MayCloseQuennet(blnDirty(), [this] { return save(); });
}

void frmQNT::unloadSteps()
{
    m_menu->terminate();
    m_picMenuBar->setMenu(nullptr);
    // The entries were built on *myQntData, so they go before the record is released. The handlers
    // that can still be called check m_entries for null.
    m_entries.reset();
    myQntData.reset();
    trs.reset();
    DecrementOpenWindowCount();
    // As every document window: the last one closed brings the home page back.
    CheckOpenWindows();
}
