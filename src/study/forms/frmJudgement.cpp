#include "frmJudgement.h"

#include "frmRedLightDetails.h"

#include "study/clsRedFlag.h"
#include "study/clsTRS.h"

#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "frame/DialogProcedures.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/HelpKey.h"
#include "ui/forms/gelButtonPanel.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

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

} // namespace

frmJudgement::frmJudgement(clsTRS& trs, std::function<void()> reset, QWidget* parent)
    : QDialog(parent), m_trs(trs), m_reset(std::move(reset))
{
    setObjectName(QStringLiteral("frmJudgement"));
    setWindowTitle(QStringLiteral("Judgment Audit"));
    setFixedSize(Width, Height);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createItems();
    createRows();
    createResults();
    createRegions();
    setProperty(gelButtonPanel::HelpContextProperty, AuditHelpTopic);
    OpenHelpOnF1(*this);
    CenterForm(*this);
    refreshAudit();
}

frmJudgement::~frmJudgement()
{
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
        m_checks[i]->setStyleSheet(QStringLiteral("color: green; font-weight: bold"));
        m_rows[i] = text(box, AuditRowCaption(r), QRect(32, 6 + r * RowHeight, 230, 20));
        m_rows[i]->setCursor(Qt::PointingHandCursor);
        m_rows[i]->installEventFilter(this);
    }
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
        const int x = 4 + (c % 2) * 122;
        const int y = 28 + (c / 2) * 48;
        QLabel* heading = text(m_results, QString::fromLatin1(headings[c]), QRect(x, y, 118, 20));
        heading->setAlignment(Qt::AlignCenter);
        m_values[static_cast<std::size_t>(c)] = text(m_results, QString(), QRect(x, y + 20, 118, 20));
        m_values[static_cast<std::size_t>(c)]->setAlignment(Qt::AlignCenter);
    }
}

// The three regions of the audit's background.
void frmJudgement::createRegions()
{
    static const char* const tags[3] = {"Reset", "Close", "Help"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(tags[i]), this);
        button->setObjectName(QStringLiteral("region") + QLatin1String(tags[i]));
        button->setGeometry(Width / 2 - 170 + i * 120, Height - 58, 100, 34);
        button->setAutoDefault(false);
        const QString tag = QString::fromLatin1(tags[i]);
        connect(button, &QPushButton::clicked, this, [this, tag] { regionClick(tag); });
    }
}

void frmJudgement::refreshAudit()
{
    m_state = AuditState(m_trs);
    for (int i = 0; i < JudgementAuditState::Items; ++i) {
        QFont font = itemLabel(i).font();
        font.setBold(m_state.itemBold[static_cast<std::size_t>(i)]);
        itemLabel(i).setFont(font);
    }
    for (int r = 0; r < JudgementAuditState::Rows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        m_rows[i]->setEnabled(m_state.rowEnabled[i]);
        m_checks[i]->setText(m_state.rowChecked[i] ? QStringLiteral("\u2714") : QString());
    }
    m_values[0]->setText(m_state.priceZone);
    m_values[1]->setText(m_state.relativeValue);
    m_values[2]->setText(m_state.totalReturn);
    m_values[3]->setText(m_state.upDownRatio);
    m_results->setVisible(m_state.resultsShown);
}

void frmJudgement::rowClick(int row)
{
    const auto i = static_cast<std::size_t>(row);
    if (!m_state.rowEnabled.at(i))
        return;
    if (!m_state.rowChecked[i]) {
        ShowMessage(
            QStringLiteral("This item has not been flagged, clicking on a checked item will provide more "
                           "information."),
            MessageButtons::OK, MessageIcon::Information, QStringLiteral("No additional information"));
        return;
    }
    frmRedLightDetails details(AuditRowCaption(row), m_trs.getYellowFlags(row), AuditRowHelpId(row), this);
    details.exec();
}

void frmJudgement::regionClick(const QString& tag)
{
    const QString region = tag.toUpper();
    if (region == QStringLiteral("RESET")) {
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
        for (int r = 0; r < JudgementAuditState::Rows; ++r)
            if (watched == m_rows[static_cast<std::size_t>(r)]) {
                rowClick(r);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}
