/*
 * Offers a list of portfolios and answers through the collector passed in, which is held by
 * reference and so must outlive the form. The constructor builds the controls, fills the list and
 * then lets the collector's options replace the defaults. A choice goes from the list through the
 * button panel to okClick, which either writes the answer and accepts or hands over to
 * createPortfolio. Both accept and reject end in done, which supplies an answer if none was
 * written.
 */
#include "frmSelectPort.h"

#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QLabel>
#include <QListWidget>

namespace {

constexpr int WindowWidth = 330;
constexpr int WindowHeight = 320;
constexpr int PanelHeight = 79;
constexpr int Margin = 12;
constexpr int CaptionHeight = 48;

// Null and Empty both count as an option that was not given, so the form keeps its default.
bool present(const rt::Variant& value)
{
    return !value.isNull() && !value.isEmpty();
}

} // namespace

frmSelectPort::frmSelectPort(clsCollector& pass, const std::vector<PortfolioService::PortfolioEntry>& entries,
                             CreateNew createNew, QWidget* parent)
    : QDialog(parent), m_pass(pass), m_createNew(std::move(createNew))
{
    setObjectName(QStringLiteral("frmSelectPort"));
    setWindowTitle(QStringLiteral("ROVA Portfolio Selection"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    // The controls must exist before the calls below: fillList adds to m_list and readOptions
    // writes to m_lblCaption. readOptions also has to come after setWindowTitle, or the default
    // title would replace the collector's.
    createControls();
    StyleLabels(*this);
    RegisterFormLoad(*this);
    CenterForm(*this);
    fillList(entries);
    readOptions();
}

frmSelectPort::~frmSelectPort()
{
    // The panel still exists here, because Qt deletes child widgets in the base destructor, after
    // this body.
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmSelectPort::createControls()
{
    m_lblCaption = new QLabel(this);
    m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
    m_lblCaption->setTextFormat(Qt::PlainText);
    m_lblCaption->setWordWrap(true);
    QFont bold = m_lblCaption->font();
    bold.setBold(true);
    m_lblCaption->setFont(bold);
    m_lblCaption->setGeometry(Margin, 8, WindowWidth - 2 * Margin, CaptionHeight);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstPortfolios"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // 8 + 48 + 4 puts the list at 60. Its height is 320 - 79 - 60 - 4 = 177, so it ends at 237, 4
    // above the panel at 241.
    const int listTop = 8 + CaptionHeight + 4;
    m_list->setGeometry(Margin, listTop, WindowWidth - 2 * Margin, WindowHeight - PanelHeight - listTop - 4);
    // m_panel is read when the lambda runs, not when it is connected, so the panel can be created
    // further down.
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { m_panel->setOkEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { m_panel->okClick(); });

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    m_panel->setOkEnabledInitialState(false);
    m_panel->setOkEnabled(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmSelectPort::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmSelectPort::cancelClick);
}

void frmSelectPort::fillList(const std::vector<PortfolioService::PortfolioEntry>& entries)
{
    for (const PortfolioService::PortfolioEntry& entry : entries) {
        // Passing the list as parent appends the item and gives the list ownership of it.
        auto* item = new QListWidgetItem(entry.name, m_list);
        item->setData(Qt::UserRole, entry.id);
    }
}

void frmSelectPort::readOptions()
{
    const rt::Variant caption = m_pass.item(QStringLiteral("Caption"));
    if (present(caption))
        m_lblCaption->setText(rt::CStr(caption));
    const rt::Variant title = m_pass.item(QStringLiteral("Title"));
    if (present(title))
        setWindowTitle(rt::CStr(title));
    const rt::Variant topic = m_pass.item(QStringLiteral("HelpTopic"));
    if (present(topic) && rt::IsNumeric(topic)) {
        try {
            setProperty(gelButtonPanel::HelpContextProperty, rt::CLng(topic));
        } catch (const rt::Error&) {
            // Out of range: no topic.
        }
    }
}

void frmSelectPort::okClick()
{
    const QList<QListWidgetItem*> chosen = m_list->selectedItems();
    // This method is public, so it can be reached with nothing selected although the OK button
    // follows the selection.
    if (chosen.isEmpty())
        return;
    const std::int32_t id = chosen.front()->data(Qt::UserRole).toInt();
    if (id == CreateNewEntry) {
        createPortfolio();
        return;
    }
    m_pass.item(QStringLiteral("Result"), true);
    m_pass.item(QStringLiteral("PortName"), chosen.front()->text());
    m_pass.item(QStringLiteral("PortId"), rt::Variant(id));
    accept();
}

void frmSelectPort::createPortfolio()
{
    QString name;
    std::int32_t id = 0;
    // Calling an empty std::function would throw, so it is tested first.
    if (!m_createNew || !m_createNew(name, id))
        return; // nothing created: the choice is still open
    m_pass.item(QStringLiteral("portName"), name);
    m_pass.item(QStringLiteral("PortID"), rt::Variant(id));
    m_pass.item(QStringLiteral("result"), true);
    accept();
}

void frmSelectPort::cancelClick()
{
    m_pass.item(QStringLiteral("Result"), false);
    reject();
}

void frmSelectPort::done(int code)
{
    // The close box and Escape come here through reject without passing cancelClick. The answer
    // must be in place before the base call, which hides the form and emits finished.
    if (m_pass.keyIsMissing(QStringLiteral("result")))
        m_pass.item(QStringLiteral("result"), false);
    QDialog::done(code);
}

void frmSelectPort::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
    m_list->setFocus();
}

