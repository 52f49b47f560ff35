/*
 * Shows the preferences on five pages and keeps the changes in a session object until they are
 * saved. The constructor builds the tabs, then each page from the top down with a Rows cursor,
 * then the buttons at the foot. Checks, radio buttons and push buttons are pictures drawn by
 * separate painter objects; a mouse click and the Space key run the same action, which for checks
 * and radios updates painter and session together. OK, Esc and the close box all pass through
 * save(), and the window stays open when saving does not succeed.
 */
#include "frmPreferences.h"

#include "ButtonPicture.h"
#include "FormStyle.h"
#include "HelpKey.h"
#include "PreferencesPictures.h"
#include "RegionPicture.h"

#include "frame/DataSubscription.h"
#include "frame/DialogProcedures.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/cButtonClipped.h"
#include "ui/cButtonRoundRect.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/clsGraphicRegionManager.h"
#include "ui/clsMouseTracker.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "frmColors.h"

namespace {

// Fifteen twips make one pixel: 8500 / 15 is 566.7, rounded to 567, and 6660 / 15 = 444.
constexpr int WindowWidth = 567;  // 8500 twips
constexpr int WindowHeight = 444; // 6660 twips
constexpr int PreparerLength = 10;
constexpr int ExportBrowseHelpTopic = 646;
constexpr int RowHeight = 24;
constexpr int TextHeight = 22;
constexpr int ButtonHeight = 26;
// The two letters that, typed with Alt held, show the ten-year P/E choice.
const QString RevealKeys = QStringLiteral("PE");
const draw::Colour PanelColour = draw::Rgb(240, 238, 224);

// Indexed by page number, so the order must match the cases of buildPage.
constexpr std::array<int, frmPreferences::PageCount> PageHelpContexts{3000, 3300, 3100, 3200, 3500};

// The sprite buttons at the foot: pictures, caption and place from the left.
struct SpriteButton {
    const char* name;
    const char* caption;
    // In the order of the painter's picture numbers 1, 2 and 3.
    std::array<const char*, 3> pictures;
    int left;
};
constexpr int FirstButtonLeft = 8;
constexpr int SecondButtonLeft = 80;
const SpriteButton SpriteButtons[] = {
    {"cmdOk", "Ok", {"CHECK", "CHECK_OVER", "CHECK_DOWN"}, FirstButtonLeft},
    {"cmdHelp", "Help", {"Help", "Help_over", "Help_Down"}, SecondButtonLeft},
};

} // namespace

// Uses the shared mouse tracker when there is one and otherwise makes its own, which this window
// then owns. m_tracker points at whichever applies, so m_ownTracker has to be initialised before
// it.
frmPreferences::frmPreferences(const ProxyValues& proxy, QWidget* parent)
    : QDialog(parent), m_ownTracker(MouseTracker() ? nullptr : std::make_unique<clsMouseTracker>()),
      m_tracker(m_ownTracker ? m_ownTracker.get() : MouseTracker())
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    OpenHelpOnF1(*this);
    setFixedSize(WindowWidth, WindowHeight);
    SetFormIcon(*this);
    // The tab map must exist before showPage, which switches its regions.
    buildTabs();

    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("picPanel%1").arg(i));
        page->setGeometry(preferences_look::PageArea());
        page->setAutoFillBackground(true);
        page->setPalette(QPalette(draw::ToQColor(PanelColour)));
        page->hide();
        m_pages[i] = page;
        buildPage(i, Rows{page, 0});
    }
    // The proxy texts come from the caller and not from the session. Their boxes exist only once
    // internetPage has run, so they are filled after the loop.
    text(QStringLiteral("ProxyPort")).setText(proxy.port);
    text(QStringLiteral("ProxyServer")).setText(proxy.server);
    text(QStringLiteral("ProxyLogin")).setText(proxy.login);
    text(QStringLiteral("ProxyPassword")).setText(proxy.password);
    buildSpriteButtons();

    // showPage ignores the page already held in m_page, so m_page must not start at 0, or the
    // first page would stay hidden.
    showPage(0);
    // Reads checks 9 and 12 and hides rows that depend on them, so all pages must be built by now.
    showDependentTexts();
    CenterForm(*this);
    SetBusy(QStringLiteral("off"));
}

// Rows is passed by value: each page moves its own cursor, starting from 0. Every index above 3
// gives the thresholds page.
void frmPreferences::buildPage(std::size_t index, Rows rows)
{
    switch (index) {
    case 0:
        return generalPage(rows);
    case 1:
        return stockStudyPage(rows);
    case 2:
        return fileLocationsPage(rows);
    case 3:
        return internetPage(rows);
    default:
        return thresholdsPage(rows);
    }
}

// The painters and the tab map are members and die before the child widgets, which Qt deletes
// later in the base class. The pictures hold plain pointers to them, so each picture is detached
// first and its painter terminated afterwards.
frmPreferences::~frmPreferences()
{
    // Cuts the signals of all descendants to this window, so nothing that happens during the
    // teardown can call a handler on a half-destroyed form.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    m_picTabs->setMap(nullptr);
    m_tabMap->terminate();
    for (auto& [index, picture] : m_checks)
        picture->setPainter(nullptr);
    for (auto& [index, painter] : m_checkPainters)
        painter->terminate();
    for (auto& [group, radios] : m_radios) {
        for (ButtonPicture* picture : radios.pictures)
            picture->setPainter(nullptr);
        for (auto& painter : radios.painters)
            painter->terminate();
    }
    for (auto& [name, picture] : m_buttons)
        picture->setPainter(nullptr);
    for (auto& painter : m_buttonPainters)
        painter->terminate();
}

// The whole window is the tab picture; its five tabs are the regions of an image map,
// the tab of the page in front shown joined to the body.
void frmPreferences::buildTabs()
{
    using preferences_look::Look;
    PaintFormBackground(*this);
    // Taken after the form background is painted and before the tab picture replaces it. All the
    // looks of the tabs are drawn over this same image.
    const QImage background = WindowBackground(*this);
    const QImage resting = preferences_look::WindowPicture(background, Look::Resting);
    SetWindowBackground(*this, resting);
    m_picTabs = new RegionPicture(this);
    m_picTabs->setObjectName(QStringLiteral("picTabs"));
    m_picTabs->setGeometry(rect());
    m_picTabs->setPicture(resting);
    m_tabMap = std::make_unique<clsGraphicRegionManager>(*m_tracker);
    m_tabMap->registerCanvas(m_picTabs);
    m_picTabs->setMap(m_tabMap.get());
    m_tabMap->loadPictureFromIPicture(resting, clsGraphicRegionManager::NormalPicture);
    // The function may run after buildTabs has returned, so it captures its own QImage; the pixel
    // data is shared, which keeps the copy cheap.
    m_tabMap->loadPictureWhenNeeded(
        [background] { return preferences_look::WindowPicture(background, Look::Hover); },
        clsGraphicRegionManager::OverPicture);
    // Pressed and disabled share the look of the current tab. showPage disables the region of the
    // page in front, and that is how its tab comes to look joined to the body.
    for (const std::int32_t state : {clsGraphicRegionManager::PressedPicture, clsGraphicRegionManager::DisabledPicture})
        m_tabMap->loadPictureWhenNeeded(
            [background] { return preferences_look::WindowPicture(background, Look::Current); }, state);
    const QStringList captions = preferences_look::TabCaptions();
    // The page number becomes the region's tag, which tabClicked reads back. showPage addresses
    // the regions by the same number, so they are registered in page order.
    for (int i = 0; i < PageCount; ++i) {
        const QRect area = preferences_look::TabArea(i);
        // QRect::right() and bottom() give the last pixel inside: an area 50 wide from x 10 is
        // registered as 10 to 59.
        m_tabMap->registerMagangedRegionRect(area.left(), area.top(), area.right(), area.bottom(),
                                             QString::number(i), captions.at(i));
    }
    m_tabMap->refresh();
    connect(m_picTabs, &OwnerDrawnPicture::clicked, this, &frmPreferences::tabClicked);
}

void frmPreferences::tabClicked()
{
    bool isPage = false;
    // A tag that is not a number converts to 0, which is a real page, so the flag and not the
    // value decides.
    const int page = m_tabMap->tag().toInt(&isPage);
    if (isPage)
        showPage(page);
}

void frmPreferences::showPage(int page)
{
    // A page out of range or already in front changes nothing.
    if (page < 0 || page >= PageCount || page == m_page)
        return;
    for (int i = 0; i < PageCount; ++i) {
        m_pages[static_cast<std::size_t>(i)]->setVisible(i == page);
        m_tabMap->setRegionEnable(i, i != page);
    }
    m_pages[static_cast<std::size_t>(page)]->raise();
    m_page = page;
    // The help context follows the page in front, from the same table the Help button uses.
    setProperty("HelpContextID", PageHelpContexts[static_cast<std::size_t>(page)]);
}

QWidget& frmPreferences::tabPicture() const
{
    return *m_picTabs;
}

// The height of a button is known only after its caption is set and it has been shown once. Each
// is therefore placed at the top, shown, moved to the bottom edge and shown again.
void frmPreferences::buildSpriteButtons()
{
    for (const SpriteButton& design : SpriteButtons) {
        auto* picture = new ButtonPicture(this);
        picture->setObjectName(QString::fromLatin1(design.name));
        picture->move(design.left, 0);
        auto painter = std::make_unique<cButtonClipped>();
        painter->setCanvas(picture);
        picture->setPainter(painter.get());
        // Array positions start at 0 and picture numbers at 1, so pictures[0] is loaded as 1 and
        // pictures[2] as 3.
        for (std::size_t k = 0; k < design.pictures.size(); ++k)
            painter->loadPicture(QStringLiteral("GIF"), QString::fromLatin1(design.pictures[k]),
                                 static_cast<std::int32_t>(k + 1));
        painter->setCaption(QString::fromLatin1(design.caption));
        painter->show();
        // At the bottom edge, once the caption gave the button its height.
        picture->move(design.left, height() - picture->height() - 2);
        // The painter keeps a position of its own, so it is told the new place before the second
        // show. A button 30 high would stand at 444 - 30 - 2 = 412.
        painter->setLeft(picture->x());
        painter->setTop(picture->y());
        painter->show();
        // Only cmdOk saves; any other entry in SpriteButtons gets the Help action.
        const bool ok = QString::fromLatin1(design.name) == QStringLiteral("cmdOk");
        const std::function<void()> action = ok ? std::function<void()>([this] { okClicked(); })
                                                : std::function<void()>([this] {
                                                      // m_page is read at the click and not when the
                                                      // button is built, so the help topic is that of the
                                                      // page then in front.
                                                      ShowHelpContext(
                                                          PageHelpContexts[static_cast<std::size_t>(m_page)]);
                                                  });
        connect(picture, &ButtonPicture::clicked, this, action);
        keyboardClicks(*picture, *painter, action);
        m_buttons[picture->objectName()] = picture;
        // Moving the unique_ptr leaves the painter at the same address, so the pointers held by
        // the picture and by m_keyboard stay valid.
        m_buttonPainters.push_back(std::move(painter));
    }
}

// The keyboard reaches a drawn control with Tab; it then shows its hover look, and
// Space clicks it.
void frmPreferences::keyboardClicks(ButtonPicture& picture, cButton& painter, std::function<void()> action)
{
    // With TabFocus a mouse click does not take the focus, so it does not leave the control in its
    // hover look.
    picture.setFocusPolicy(Qt::TabFocus);
    picture.installEventFilter(this);
    // Keyed by the picture so that eventFilter can find painter and action from the watched
    // object. The painter is not owned here; the painter collections keep it.
    m_keyboard[&picture] = {&painter, std::move(action)};
}

// Adds one check at the cursor and moves the cursor below it. The index must be one that
// PreferenceCheckOf knows, because its caption is read at once.
void frmPreferences::addCheck(Rows& rows, int index, int height)
{
    const PreferenceCheck* definition = PreferenceCheckOf(index);
    auto* picture = new ButtonPicture(rows.page);
    picture->setObjectName(QStringLiteral("chkOption"));
    picture->setProperty("Index", index);
    // A height of 0 means the usual single line of 24 - 2 = 22 pixels.
    picture->setGeometry(0, rows.top, rows.page->width(), height > 0 ? height : RowHeight - 2);
    auto* caption = new QLabel(QString::fromLatin1(definition->caption), picture);
    caption->setObjectName(QStringLiteral("lblOption"));
    caption->setWordWrap(true);
    caption->setGeometry(0, 0, picture->width(), picture->height());
    auto check = std::make_unique<clsGrapicCtrls>();
    check->InitializeTypeAndScheme(clsCtrlBitmaps::CheckBox, 2);
    // The first value is set directly and not through a click, so the session does not take it for
    // a change by the user.
    check->setValue(m_session.checkShown(index));
    check->setCanvas(picture);
    picture->setPainter(check.get());
    check->show();
    connect(picture, &ButtonPicture::clicked, this, [this, index] { checkClick(index); });
    keyboardClicks(*picture, *check, [this, index] { checkClick(index); });
    rows.top += picture->height() + 2;
    m_checks[index] = picture;
    m_checkPainters[index] = std::move(check);
}

ButtonPicture& frmPreferences::check(int index) const
{
    return *m_checks.at(index);
}

bool frmPreferences::checkValue(int index) const
{
    return m_checkPainters.at(index)->Value();
}

// The value is read back from the painter after click(), so the session records what the box
// shows. The dependent rows are refreshed after every check, though only 9 and 12 control any.
void frmPreferences::checkClick(int index)
{
    clsGrapicCtrls& box = *m_checkPainters.at(index);
    box.click();
    box.show();
    m_session.clickCheck(index, box.Value());
    showDependentTexts();
}

void frmPreferences::addRadios(Rows& rows, const QString& title, PreferenceRadio group, const QStringList& captions)
{
    auto* heading = new QLabel(title, rows.page);
    heading->setGeometry(0, rows.top, rows.page->width(), RowHeight - 4);
    rows.top += RowHeight - 4;
    // Creates the group on first use. Each group is to be added once, since a second call would
    // append its buttons behind the first ones and upset the choice numbers.
    Radios& radios = m_radios[group];
    const int chosen = m_session.radioShown(group);
    constexpr int Indent = 12;
    // Shares the width equally, so captions must not be empty. On a page 400 wide, three captions
    // get (400 - 12) / 3 = 129 each and start at 12, 141 and 270.
    const int width = (rows.page->width() - Indent) / static_cast<int>(captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        auto* picture = new ButtonPicture(rows.page);
        picture->setObjectName(QStringLiteral("optGroup%1").arg(static_cast<int>(group)));
        picture->setProperty("Index", i);
        picture->setGeometry(Indent + i * width, rows.top, width - 2, RowHeight - 2);
        auto* caption = new QLabel(captions[i], picture);
        caption->setObjectName(QStringLiteral("lblGroup"));
        caption->setGeometry(0, 0, picture->width(), picture->height());
        auto radio = std::make_unique<clsGrapicCtrls>();
        radio->InitializeTypeAndScheme(clsCtrlBitmaps::RadioButton, 2);
        radio->setValue(i == chosen);
        radio->setCanvas(picture);
        picture->setPainter(radio.get());
        radio->show();
        connect(picture, &ButtonPicture::clicked, this, [this, group, i] { radioClick(group, i); });
        keyboardClicks(*picture, *radio, [this, group, i] { radioClick(group, i); });
        // Pictures and painters grow in step, so a position in either list is the choice number
        // that radio(), radioChosen() and radioClick() rely on.
        radios.pictures.push_back(picture);
        radios.painters.push_back(std::move(radio));
    }
    rows.top += RowHeight + 4;
}

ButtonPicture& frmPreferences::radio(PreferenceRadio group, int choice) const
{
    return *m_radios.at(group).pictures.at(static_cast<std::size_t>(choice));
}

int frmPreferences::radioChosen(PreferenceRadio group) const
{
    const Radios& radios = m_radios.at(group);
    for (std::size_t i = 0; i < radios.painters.size(); ++i)
        if (radios.painters[i]->Value())
            return static_cast<int>(i);
    // No button is on, as when the stored choice matched none of the captions.
    return -1;
}

// A radio button clears the others of its group.
void frmPreferences::radioClick(PreferenceRadio group, int choice)
{
    // Sets every button of the group, so exactly the chosen one is on afterwards, even if it was
    // on already.
    Radios& radios = m_radios.at(group);
    for (std::size_t i = 0; i < radios.painters.size(); ++i) {
        radios.painters[i]->setValue(static_cast<int>(i) == choice);
        radios.painters[i]->show();
    }
    m_session.chooseRadio(group, choice);
}

// Makes a push button in the parent's coordinates and files it under its name. The caller's action
// serves both the mouse and the keyboard.
ButtonPicture* frmPreferences::addButton(QWidget& parent, const QRect& area, const QString& name,
                                         const QString& caption, std::function<void()> action)
{
    auto* picture = new ButtonPicture(&parent);
    picture->setObjectName(name);
    picture->setGeometry(area);
    auto* label = new QLabel(caption, picture);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, 0, area.width(), area.height());
    auto painter = std::make_unique<cButtonRoundRect>();
    picture->setPainter(painter.get());
    painter->setCanvas(picture);
    painter->show();
    // The action is copied here because the next call moves it away; the two lines cannot change
    // places.
    connect(picture, &ButtonPicture::clicked, this, action);
    keyboardClicks(*picture, *painter, std::move(action));
    m_buttons[name] = picture;
    m_buttonPainters.push_back(std::move(painter));
    return picture;
}

ButtonPicture& frmPreferences::button(const QString& name) const
{
    return *m_buttons.at(name);
}

// A caption with its box on one row; without a caption width the caption stands
// above its box.
QLineEdit* frmPreferences::addText(Rows& rows, const QString& name, const QString& caption, const QString& value,
                                   int captionWidth)
{
    // Caption and box share a row widget of their own, so showDependentTexts can hide both at once
    // through the box's parent.
    auto* row = new QWidget(rows.page);
    row->setObjectName(QStringLiteral("row") + name);
    const int width = rows.page->width();
    auto* label = new QLabel(caption, row);
    label->setObjectName(QStringLiteral("lbl") + name);
    auto* box = new QLineEdit(value, row);
    box->setObjectName(QStringLiteral("txt") + name);
    // With a caption width of 120 the box starts at 124 and is 128 narrower than the page, which
    // leaves 4 pixels at the right.
    if (captionWidth > 0) {
        row->setGeometry(0, rows.top, width, TextHeight + 4);
        label->setGeometry(0, 2, captionWidth, TextHeight);
        box->setGeometry(captionWidth + 4, 2, width - captionWidth - 8, TextHeight);
    } else {
        // The stacked row is 2 * 22 + 2 = 46 high, with the caption in the top 18 pixels and the
        // box from 20 to 42.
        row->setGeometry(0, rows.top, width, 2 * TextHeight + 2);
        label->setGeometry(0, 0, width, TextHeight - 4);
        box->setGeometry(16, TextHeight - 2, width - 20, TextHeight);
    }
    rows.top += row->height() + 2;
    // Filed under the bare name, without the txt prefix of the object name; text() expects that
    // form.
    m_texts[name] = box;
    return box;
}

QLineEdit& frmPreferences::text(const QString& name) const
{
    return *m_texts.at(name);
}

void frmPreferences::generalPage(Rows rows)
{
    addRadios(rows, QStringLiteral("Ticker Retrieve Default Data Source:"), PreferenceRadio::RetrieveOption,
              {QStringLiteral("Library First"), QStringLiteral("Always Subscribed")});
    // The numbers are check indexes and not positions; their order here is the order on the page.
    for (int index : {14, 13, 11, 0, 4, 3, 2, 1, 5})
        addCheck(rows, index);
}

void frmPreferences::stockStudyPage(Rows rows)
{
    // Shown only when already on, or after the key sequence.
    addCheck(rows, 15);
    // The hidden check keeps its row, so nothing else moves when keyPressEvent reveals it.
    check(15).setVisible(m_session.checkShown(15));
    addRadios(rows, QStringLiteral("Initially place lines:"), PreferenceRadio::PlacementOption,
              {QStringLiteral("Scaled"), QStringLiteral("On Values")});
    addCheck(rows, 10);
    addRadios(rows, QStringLiteral("Select Zoning Default"), PreferenceRadio::ZoningFactor,
              {QStringLiteral("33-33-33"), QStringLiteral("25-50-25")});
    addRadios(rows, QStringLiteral("Start Future Projection From:"), PreferenceRadio::StartTrendFrom,
              {QStringLiteral("Last Annual Data"), QStringLiteral("Last Quarterly Data"),
               QStringLiteral("End of Trend Line")});
    // The longest caption takes two lines.
    addCheck(rows, 8, 2 * RowHeight - 8);
    for (int index : {7, 6})
        addCheck(rows, index);
    QLineEdit* preparer = addText(rows, QStringLiteral("Preparer"), QStringLiteral("Default Preparer:"),
                                  m_session.opened().preparer, 120);
    // Narrows the row to 260 to make room for the button beside it. The box keeps the proportions
    // of addText: 260 - 128 = 132 wide, from 124 to 256.
    preparer->parentWidget()->resize(260, preparer->parentWidget()->height());
    preparer->resize(260 - 128, preparer->height());
    // Cuts after the tenth character, so a letter typed at the front of a full box pushes out the
    // last one. setText does not emit textEdited, so this does not repeat. A longer name from the
    // settings stays whole until it is edited.
    connect(preparer, &QLineEdit::textEdited, preparer, [preparer](const QString& typed) {
        if (typed.size() > PreparerLength) {
            preparer->setText(typed.left(PreparerLength));
            preparer->setCursorPosition(PreparerLength);
        }
    });
    // The cursor is already 28 below the top of the preparer row, so going back 30 puts the button
    // level with that row, 2 pixels higher.
    addButton(*rows.page, QRect(rows.page->width() - 124, rows.top - TextHeight - 8, 120, ButtonHeight + 2),
              QStringLiteral("cmdGraphColors"), QStringLiteral("Graph Colors"), [this] {
                  frmColors dialog(this);
                  dialog.exec();
              });
}

void frmPreferences::fileLocationsPage(Rows rows)
{
    const PreferenceTexts& opened = m_session.opened();
    QLineEdit* subscriptionName = addText(rows, QStringLiteral("Subscription"),
                                          QStringLiteral("Default Data Subscription"), opened.subscription);
    subscriptionName->setReadOnly(true);
    addButton(*rows.page, QRect(16, rows.top, 200, ButtonHeight + 2), QStringLiteral("cmdSubscription"),
              QStringLiteral("Select Data Subscription"), [subscriptionName] {
                  // The name is read again from the settings after the setup returns, whether or
                  // not anything changed there. IniEmpty marks a missing entry and is shown as
                  // None.
                  ShowDataSubscriptionSetup();
                  const QString name = GetIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionName"));
                  subscriptionName->setText(name == IniEmpty ? QStringLiteral("None") : name);
              });
    rows.top += ButtonHeight + 10;
    addText(rows, QStringLiteral("Library"), QStringLiteral("Veldrin Stock Library:"), opened.library)
        ->setReadOnly(true);
    constexpr int BrowseWidth = 84;
    QLineEdit* exportPath =
        addText(rows, QStringLiteral("Export"), QStringLiteral("Default Path for Export:"), opened.exportPath);
    // Gives up 90 pixels of the box for the Browse button, which sits in the same row widget.
    exportPath->resize(exportPath->width() - BrowseWidth - 6, exportPath->height());
    // In the row's coordinates: the box starts at y 20, so the button covers 17 to 45 and still
    // fits the row height of 46.
    const QPoint exportBrowse = exportPath->geometry().topRight() + QPoint(6, -3);
    addButton(*exportPath->parentWidget(), QRect(exportBrowse, QSize(BrowseWidth, ButtonHeight + 2)),
              QStringLiteral("cmdBrowseExport"), QStringLiteral("Browse..."), [this, exportPath] {
                  const QString folder = BrowseForFolder(
                      exportPath->text(), QStringLiteral("Select New Default Path For Export"), ExportBrowseHelpTopic);
                  // An empty answer leaves both the box and the session as they were.
                  if (folder.isEmpty())
                      return;
                  m_session.chooseExportPath(folder);
                  exportPath->setText(folder);
              });
    QLineEdit* attachments = addText(rows, QStringLiteral("Attachments"), QStringLiteral("E-Mail Attachments folder:"),
                                     opened.attachmentPath);
    attachments->setReadOnly(true);
    attachments->resize(attachments->width() - BrowseWidth - 6, attachments->height());
    const QPoint attachmentsBrowse = attachments->geometry().topRight() + QPoint(6, -3);
    addButton(*attachments->parentWidget(), QRect(attachmentsBrowse, QSize(BrowseWidth, ButtonHeight + 2)),
              QStringLiteral("cmdBrowseAttachments"), QStringLiteral("Browse..."), [attachments] {
                  // The box takes the folder from the settings, where it is looked up only after a
                  // successful choice.
                  if (ChooseAttachmentFolder())
                      attachments->setText(GetIniSetting(QStringLiteral("Default"), QStringLiteral("AttachmentPath")));
              });
}

void frmPreferences::internetPage(Rows rows)
{
    const PreferenceTexts& opened = m_session.opened();
    constexpr int CaptionWidth = 230;
    // Check 9 controls the two club rows that follow; the broker row below them stays visible
    // either way.
    addCheck(rows, 9);
    addText(rows, QStringLiteral("ClubURL"), QStringLiteral("Club Site Internet Address (URL):"), opened.clubUrl,
            CaptionWidth);
    addText(rows, QStringLiteral("ClubName"), QStringLiteral("Club Name:"), opened.clubName, CaptionWidth);
    addText(rows, QStringLiteral("BrokerURL"), QStringLiteral("Online Broker Internet Address (URL):"),
            opened.brokerUrl, CaptionWidth);
    rows.top += 6;
    addCheck(rows, 12);
    // The boxes are made empty and the constructor fills them later. The names built here, such as
    // ProxyPort, are the keys used by proxyValues and showDependentTexts.
    for (const char* name : {"Port", "Server", "Login", "Password"})
        addText(rows, QStringLiteral("Proxy") + QString::fromLatin1(name),
                QStringLiteral("Proxy ") + QString::fromLatin1(name) + QLatin1Char(':'), QString(), CaptionWidth);
    // Only the display is masked; text() still returns what was typed.
    text(QStringLiteral("ProxyPassword")).setEchoMode(QLineEdit::Password);
}

void frmPreferences::thresholdsPage(Rows rows)
{
    struct Row {
        Threshold threshold;
        const char* before;
        const char* after;
    };
    // The array gives the order on the page, while the enum value gives the slot in the stored
    // texts. The two need not agree.
    const Row lines[] = {
        {Threshold::StatePricePeriod, "Prices are old after", "days."},
        {Threshold::TimeToReportQuarterEnd, "Data is old", "days past quarter end."},
        {Threshold::TimeToReportFYEnd, "Data is old", "days past year end."},
        {Threshold::RiskThreshold, "Upside/Down side below", "to 1."},
        {Threshold::RewardThreshold, "Total Return below", "%."},
    };
    constexpr int BeforeWidth = 170;
    constexpr int BoxWidth = 60;
    for (const Row& line : lines) {
        // The heading goes in front of the first portfolio line, so RiskThreshold has to stay
        // ahead of RewardThreshold in the array.
        if (line.threshold == Threshold::RiskThreshold) {
            rows.top += 10;
            auto* heading = new QLabel(QStringLiteral("Offensive Portfolio Management"), rows.page);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            heading->setGeometry(0, rows.top, rows.page->width(), TextHeight);
            rows.top += TextHeight + 2;
        }
        auto* before = new QLabel(QString::fromLatin1(line.before), rows.page);
        before->setGeometry(16, rows.top + 2, BeforeWidth, TextHeight);
        auto* box = new QLineEdit(m_session.opened().thresholds[static_cast<std::size_t>(line.threshold)], rows.page);
        box->setObjectName(QStringLiteral("txtThreshold%1").arg(static_cast<int>(line.threshold)));
        // The box starts at 16 + 170 + 4 = 190 and its last pixel is 249, so the text behind it
        // begins at 255.
        box->setGeometry(16 + BeforeWidth + 4, rows.top + 2, BoxWidth, TextHeight);
        box->installEventFilter(this);
        auto* after = new QLabel(QString::fromLatin1(line.after), rows.page);
        after->setGeometry(box->geometry().right() + 6, rows.top + 2,
                           rows.page->width() - box->geometry().right() - 6, TextHeight);
        rows.top += TextHeight + 8;
        // Every slot up to ThresholdCount has to be filled, since typedTexts reads them all
        // without a test.
        m_thresholds[static_cast<std::size_t>(line.threshold)] = box;
    }
}

// Hides or shows whole rows and leaves their texts alone. A hidden box keeps its content, and
// typedTexts and proxyValues still read it.
void frmPreferences::showDependentTexts()
{
    const bool club = checkValue(9);
    for (const char* name : {"ClubURL", "ClubName"})
        text(QString::fromLatin1(name)).parentWidget()->setVisible(club);
    const bool proxy = checkValue(12);
    for (const char* name : {"ProxyPort", "ProxyServer", "ProxyLogin", "ProxyPassword"})
        text(QString::fromLatin1(name)).parentWidget()->setVisible(proxy);
}

// typedTexts does not collect the proxy boxes, so their values are fetched here, whatever the
// state of check 12.
ProxyValues frmPreferences::proxyValues() const
{
    return {text(QStringLiteral("ProxyPort")).text(), text(QStringLiteral("ProxyServer")).text(),
            text(QStringLiteral("ProxyLogin")).text(), text(QStringLiteral("ProxyPassword")).text()};
}

PreferenceTexts frmPreferences::typedTexts() const
{
    // Starts from the opened texts, so the fields not set below, such as the library, keep the
    // values they were opened with.
    PreferenceTexts texts = m_session.opened();
    texts.preparer = text(QStringLiteral("Preparer")).text();
    texts.exportPath = text(QStringLiteral("Export")).text();
    texts.clubUrl = text(QStringLiteral("ClubURL")).text();
    texts.clubName = text(QStringLiteral("ClubName")).text();
    texts.brokerUrl = text(QStringLiteral("BrokerURL")).text();
    for (std::size_t i = 0; i < ThresholdCount; ++i)
        texts.thresholds[i] = m_thresholds[i]->text();
    return texts;
}

// After one success further calls return true without writing, so OK followed by a close event
// saves once. After a failure m_saved stays false and the next attempt saves again with the texts
// as they then stand.
bool frmPreferences::save()
{
    if (m_saved)
        return true;
    m_saved = m_session.save(typedTexts()) == PreferencesSession::Outcome::Saved;
    return m_saved;
}

void frmPreferences::okClicked()
{
    if (save())
        accept();
}

// An ignored close event keeps the window open, so a failed save does not lose what was typed.
void frmPreferences::closeEvent(QCloseEvent* event)
{
    if (save())
        event->accept();
    else
        event->ignore();
}

void frmPreferences::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::AltModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        // Keeps only the last two letters: Alt with X, P and E gives X, XP and then PE, which
        // matches. Letters typed without Alt neither count nor clear the sequence.
        m_altKeys = (m_altKeys + QChar(u'A' + (event->key() - Qt::Key_A))).right(RevealKeys.size());
        if (m_altKeys == RevealKeys)
            check(15).setVisible(true);
    }
    // Esc closes as the close box does, so it saves too.
    if (event->key() == Qt::Key_Escape) {
        // Returns before QDialog sees the key, because its own handling of Esc rejects the dialog
        // and would skip the save in closeEvent.
        close();
        return;
    }
    // Ctrl+Tab and Ctrl+Shift+Tab step through the pages.
    if (event->modifiers() & Qt::ControlModifier && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        // Qt usually reports Shift+Tab as Key_Backtab; a plain Tab key with Shift held is accepted
        // as well.
        const int step = event->key() == Qt::Key_Backtab || event->modifiers() & Qt::ShiftModifier ? -1 : 1;
        // Adding PageCount keeps the remainder from going negative: from page 0 a step back gives
        // (0 - 1 + 5) % 5 = 4, and from page 4 a step on gives 0.
        showPage((m_page + step + PageCount) % PageCount);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Serves two kinds of watched objects: the drawn controls entered in m_keyboard, and the threshold
// boxes, which are checked when they lose the focus.
bool frmPreferences::eventFilter(QObject* watched, QEvent* event)
{
    if (const auto drawn = m_keyboard.find(watched); drawn != m_keyboard.end()) {
        cButton& painter = *drawn->second.first;
        // State 2 is the hover look and state 1 the resting one, so the control with the keyboard
        // focus stands out.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            painter.setButtonState(event->type() == QEvent::FocusIn ? 2 : 1);
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        // Space counts only without modifiers. Returning true keeps the key from reaching the
        // picture after the action has run.
        if (key && key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            drawn->second.second();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        for (std::size_t i = 0; i < ThresholdCount; ++i) {
            QLineEdit* box = m_thresholds[i];
            if (watched != box)
                continue;
            // A returned text replaces what was typed; no text means the entry is refused and the
            // focus goes back to the box. The zero timer waits until the focus change in progress
            // is over, and is dropped if the box is deleted first.
            if (const auto shown = ThresholdTextOnLeave(static_cast<Threshold>(i), box->text()))
                box->setText(*shown);
            else
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}
