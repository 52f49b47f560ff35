/*
 * Shows how far the judgement has come and lets the user look into its caution flags. refreshAudit
 * computes a fresh JudgementAuditState from the study and puts it into the labels; rowClick then
 * decides from that stored state, not from the study. Reset, Close and Help are regions of one
 * background picture, and both a click there and an Alt key end in regionClick with the region's
 * tag. The regions, items, rows and results must all be created before the first refreshAudit.
 */
#include "frmJudgement.h"

#include "frmRedLightDetails.h"

#include "study/clsRedFlag.h"
#include "study/clsTRS.h"

#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "frame/DialogProcedures.h"
#include "ui/ResToPicture.h"
#include "ui/clsGraphicRegionManager.h"
#include "ui/clsMouseTracker.h"
#include "ui/frmCommonDialog.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/HelpKey.h"
#include "ui/forms/RegionPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include <QEvent>
#include <QLabel>
#include <QShortcut>

namespace {

// At 15 twips to the pixel, 8385 / 15 = 559 and 5760 / 15 = 384.
constexpr int Width = 559; // 8385 x 5760 twips
constexpr int Height = 384;
constexpr int RowHeight = 22;
// The How Do I page "Use the judgement audit".
constexpr std::int32_t AuditHelpTopic = 2002;

QWidget* whiteBox(QWidget* parent, const char* name, QRect place)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    box->setAutoFillBackground(true);
    box->setPalette(QPalette(Qt::white));
    return box;
}

QLabel* text(QWidget* parent, const QString& caption, QRect place)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(place);
    return label;
}

struct RegionDesign {
    const char* tag;
    QKeyCombination key;
};

// The three buttons drawn on the background picture, left to right, and the keys that
// stand for them.
constexpr RegionDesign Regions[3] = {
    {"Reset", Qt::ALT | Qt::Key_R}, {"Close", Qt::ALT | Qt::Key_C}, {"Help", Qt::ALT | Qt::Key_H}};

QRect regionRect(int i)
{
    // Width / 2 is 279 in whole numbers, so the regions start at x = 109, 229 and 349, all at y =
    // 326. The places have to match the buttons in the picture.
    return {Width / 2 - 170 + i * 120, Height - 58, 100, 34};
}

} // namespace

// The pictures live in a static library, so they are registered by hand.
static void registerAuditPictures()
{
    // The static initialiser runs once however many audits are opened. Q_INIT_RESOURCE may not be
    // used inside a namespace, so this function has to stay outside the unnamed one above.
    static const bool registered = [] {
        Q_INIT_RESOURCE(judgement);
        return true;
    }();
    (void)registered;
}

frmJudgement::frmJudgement(clsTRS& trs, std::function<void()> reset, QWidget* parent)
    : QDialog(parent), m_trs(trs), m_reset(std::move(reset))
{
    setObjectName(QStringLiteral("frmJudgement"));
    setWindowTitle(QStringLiteral("Judgment Audit"));
    setFixedSize(Width, Height);
    RegisterFormLoad(*this);
    // First, because siblings created later lie on top: the white boxes must cover the background
    // picture. It also loads the check picture that refreshAudit needs.
    createRegions();
    createItems();
    createRows();
    createResults();
    setProperty(gelButtonPanel::HelpContextProperty, AuditHelpTopic);
    OpenHelpOnF1(*this);
    CenterForm(*this);
    refreshAudit();
}

frmJudgement::~frmJudgement()
{
    // The background is a child widget, deleted by the QWidget base after the members are gone.
    // Its pointer to the map is cleared here so that it does not outlive the map.
    m_map->terminate();
    m_background->setMap(nullptr);
    DecrementOpenWindowCount();
}

void frmJudgement::createItems()
{
    QWidget* box = whiteBox(this, "fraItems", QRect(12, 12, 250, 150));
    for (int i = 0; i < JudgementAuditState::Items; ++i)
        m_items[static_cast<std::size_t>(i)] =
            text(box, AuditItemCaption(i), QRect(10, 8 + i * RowHeight, 236, 20));
    text(box, QStringLiteral("(Bold items have not yet been completed.)"), QRect(10, 122, 236, 20))
        ->setStyleSheet(QStringLiteral("font-size: 8pt"));
}

void frmJudgement::createRows()
{
    QWidget* box = whiteBox(this, "fraSections", QRect(274, 12, 273, 290));
    for (int r = 0; r < JudgementAuditState::Rows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        m_checks[i] = text(box, QString(), QRect(8, 6 + r * RowHeight, 20, 20));
        m_checks[i]->setAlignment(Qt::AlignCenter);
        m_rows[i] = text(box, AuditRowCaption(r), QRect(32, 6 + r * RowHeight, 230, 20));
        m_rows[i]->setCursor(Qt::PointingHandCursor);
        // The captions are plain labels without a clicked signal; eventFilter turns a mouse
        // release on one into rowClick.
        m_rows[i]->installEventFilter(this);
    }
    // The hint is placed below eleven rows, at 6 + 11 * 22 + 4 = 252. A twelfth row would start at
    // 248 and run into it.
    text(box, QStringLiteral("(Click on a checked item for more info.)"),
         QRect(8, 6 + 11 * RowHeight + 4, 260, 20))
        ->setStyleSheet(QStringLiteral("font-size: 8pt"));
}

void frmJudgement::createResults()
{
    m_results = whiteBox(this, "fraResults", QRect(12, 174, 250, 128));
    text(m_results, QStringLiteral("Results"), QRect(8, 4, 200, 20))
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    static const char* const headings[4] = {"Price Zone", "Relative Value", "Total Return", "Up/Down Ratio"};
    for (int c = 0; c < 4; ++c) {
        // Two columns by two rows: c = 3 gives x = 4 + 122 = 126 and y = 28 + 48 = 76, with its
        // value 20 lower.
        const int x = 4 + (c % 2) * 122;
        const int y = 28 + (c / 2) * 48;
        QLabel* heading = text(m_results, QString::fromLatin1(headings[c]), QRect(x, y, 118, 20));
        heading->setAlignment(Qt::AlignCenter);
        m_values[static_cast<std::size_t>(c)] = text(m_results, QString(), QRect(x, y + 20, 118, 20));
        m_values[static_cast<std::size_t>(c)]->setAlignment(Qt::AlignCenter);
    }
}

// The background picture with its three hot regions, marked by hidden labels.
void frmJudgement::createRegions()
{
    registerAuditPictures();
    m_checkPicture = QPixmap::fromImage(GetMiscIcon(0));
    m_background = new RegionPicture(this);
    m_background->setObjectName(QStringLiteral("picBackground"));
    const QImage normal = ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("Judgment"));
    m_background->setGeometry(QRect(QPoint(0, 0), normal.size()));
    m_background->setPicture(normal);
    // A tracker of its own is made only when there is no shared one. m_map is declared after
    // m_ownTracker, so it is destroyed before the tracker it was given.
    if (!MouseTracker())
        m_ownTracker = std::make_unique<clsMouseTracker>();
    m_map = std::make_unique<clsGraphicRegionManager>(m_ownTracker ? *m_ownTracker : *MouseTracker());
    m_map->registerCanvas(m_background);
    m_background->setMap(m_map.get());
    const char* const pictures[3] = {"Judgment", "Judgment_over", "Judgment_Down"};
    // The map numbers the pictures from 1: plain, mouse over, pressed.
    for (int state = 0; state < 3; ++state)
        m_map->loadPicture(QStringLiteral("GIF"), QString::fromLatin1(pictures[state]), state + 1);
    for (int i = 0; i < 3; ++i) {
        const QString tag = QString::fromLatin1(Regions[i].tag);
        auto* mark = new QLabel(m_background);
        mark->setObjectName(QStringLiteral("lblRegion") + tag);
        mark->setGeometry(regionRect(i));
        mark->setProperty("Tag", tag);
        m_map->registerManagedReqionByLabel(WidgetRegionLabel(*mark, *m_background));
        auto* key = new QShortcut(QKeySequence(Regions[i].key), this);
        // The shortcut carries its own tag, whereas a click on the picture has to ask the map
        // which region it fell on.
        connect(key, &QShortcut::activated, this, [this, tag] { regionClick(tag); });
    }
    m_map->refresh();
    connect(m_background, &OwnerDrawnPicture::clicked, this, [this] { regionClick(m_map->tag()); });
}

void frmJudgement::refreshAudit()
{
    // The state is replaced as a whole and kept, since rowClick and state() read it until the next
    // refresh.
    m_state = AuditState(m_trs);
    for (int i = 0; i < JudgementAuditState::Items; ++i) {
        QFont font = itemLabel(i).font();
        font.setBold(m_state.itemBold[static_cast<std::size_t>(i)]);
        itemLabel(i).setFont(font);
    }
    for (int r = 0; r < JudgementAuditState::Rows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        m_rows[i]->setEnabled(m_state.rowEnabled[i]);
        // A null pixmap removes a check left from the state before, and checkPicture then returns
        // null for the row.
        m_checks[i]->setPixmap(m_state.rowChecked[i] ? m_checkPicture : QPixmap());
    }
    m_values[0]->setText(m_state.priceZone);
    m_values[1]->setText(m_state.relativeValue);
    m_values[2]->setText(m_state.totalReturn);
    m_values[3]->setText(m_state.upDownRatio);
    // The four values are filled in either way; only the box around them is hidden until the state
    // says the results may be shown.
    m_results->setVisible(m_state.resultsShown);
}

QPixmap frmJudgement::checkPicture(int row) const
{
    return m_checks.at(static_cast<std::size_t>(row))->pixmap();
}

void frmJudgement::rowClick(int row)
{
    const auto i = static_cast<std::size_t>(row);
    // at() throws for a row out of range, which makes the unchecked index into rowChecked below
    // valid. The enabled state is tested here as well because rowClick is public and can be called
    // without a mouse click.
    if (!m_state.rowEnabled.at(i))
        return;
    if (!m_state.rowChecked[i]) {
        ShowMessage(
            QStringLiteral("This item has not been flagged, clicking on a checked item will provide more "
                           "information."),
            MessageButtons::OK, MessageIcon::Information, QStringLiteral("No additional information"));
        return;
    }
    // The flags are fetched from the study at the click. The dialog is modal, so the audit waits
    // until it is closed.
    frmRedLightDetails details(AuditRowCaption(row), m_trs.getYellowFlags(row), AuditRowHelpId(row), this);
    details.exec();
}

void frmJudgement::regionClick(const QString& tag)
{
    const QString region = tag.toUpper();
    if (region == QStringLiteral("RESET")) {
        // Calling an empty std::function would throw, so an audit without a reset only refreshes.
        // The callback returns nothing to tell whether it cleared the judgement, hence the refresh
        // in either case.
        if (m_reset)
            m_reset();
        refreshAudit();
    } else if (region == QStringLiteral("CLOSE")) {
        accept();
    } else if (region == QStringLiteral("HELP")) {
        ShowHelpContext(AuditHelpTopic);
    }
}

bool frmJudgement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // A release on a row caption is consumed even if rowClick does nothing with it; the check
        // pictures beside the captions are not watched.
        for (int r = 0; r < JudgementAuditState::Rows; ++r)
            if (watched == m_rows[static_cast<std::size_t>(r)]) {
                rowClick(r);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}
