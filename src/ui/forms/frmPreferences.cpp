#include "frmPreferences.h"

#include "FormStyle.h"
#include "HelpKey.h"

#include "frame/DataSubscription.h"
#include "frame/DialogProcedures.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "frmColors.h"

namespace {

constexpr int WindowWidth = 567;  // 8500 twips
constexpr int WindowHeight = 444; // 6660 twips
constexpr int PreparerLength = 10;
constexpr int ExportBrowseHelpTopic = 646;
// The two letters that, typed with Alt held, show the ten-year P/E choice.
const QString RevealKeys = QStringLiteral("PE");

constexpr std::array<int, 5> PageHelpContexts{3000, 3300, 3100, 3200, 3500};

QVBoxLayout* pageLayout(QWidget& page)
{
    auto* layout = new QVBoxLayout(&page);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

} // namespace

frmPreferences::frmPreferences(const ProxyValues& proxy, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    OpenHelpOnF1(*this);
    resize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    SetFormIcon(*this);

    m_pages = new QTabWidget(this);
    m_pages->setTabPosition(QTabWidget::West);
    // The five captions stand one under another at the side, all in view at once.
    m_pages->setUsesScrollButtons(false);
    QFont tabFont = m_pages->tabBar()->font();
    tabFont.setPointSizeF(7.5);
    tabFont.setBold(true);
    m_pages->tabBar()->setFont(tabFont);
    m_pages->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 2px; }"));
    m_pages->addTab(generalPage(), QStringLiteral("GENERAL"));
    m_pages->addTab(stockStudyPage(), QStringLiteral("STOCK STUDY"));
    m_pages->addTab(fileLocationsPage(), QStringLiteral("FILE LOCATIONS"));
    m_pages->addTab(internetPage(), QStringLiteral("INTERNET"));
    m_pages->addTab(thresholdsPage(), QStringLiteral("THRESHOLDS"));
    connect(m_pages, &QTabWidget::currentChanged, this, &frmPreferences::pageChanged);

    text(QStringLiteral("ProxyPort")).setText(proxy.port);
    text(QStringLiteral("ProxyServer")).setText(proxy.server);
    text(QStringLiteral("ProxyLogin")).setText(proxy.login);
    text(QStringLiteral("ProxyPassword")).setText(proxy.password);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    connect(ok, &QPushButton::clicked, this, &frmPreferences::okClicked);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("cmdHelp"));
    connect(help, &QPushButton::clicked, this,
            [this] { ShowHelpContext(PageHelpContexts[static_cast<std::size_t>(m_pages->currentIndex())]); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(help);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    pageChanged(0);
    showDependentTexts();
    CenterForm(*this);
    SetBusy(QStringLiteral("off"));
}

frmPreferences::~frmPreferences() = default;

QCheckBox* frmPreferences::addCheck(QWidget& page, int index)
{
    const PreferenceCheck* definition = PreferenceCheckOf(index);
    auto* box = new QCheckBox(QString::fromLatin1(definition->caption), &page);
    box->setObjectName(QStringLiteral("chkOption%1").arg(index));
    box->setChecked(m_session.checkShown(index));
    connect(box, &QCheckBox::clicked, this, [this, index](bool on) {
        m_session.clickCheck(index, on);
        showDependentTexts();
    });
    page.layout()->addWidget(box);
    m_checks[index] = box;
    return box;
}

QButtonGroup* frmPreferences::addRadios(QWidget& page, const QString& title, PreferenceRadio group,
                                        const QStringList& captions)
{
    auto* frame = new QGroupBox(title, &page);
    auto* layout = new QHBoxLayout(frame);
    auto* buttons = new QButtonGroup(frame);
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i], frame);
        layout->addWidget(radio);
        buttons->addButton(radio, i);
    }
    buttons->button(m_session.radioShown(group))->setChecked(true);
    connect(buttons, &QButtonGroup::idClicked, this, [this, group](int id) { m_session.chooseRadio(group, id); });
    page.layout()->addWidget(frame);
    return buttons;
}

QLineEdit* frmPreferences::addText(QWidget& page, const QString& name, const QString& caption, const QString& value)
{
    auto* row = new QWidget(&page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, row);
    label->setObjectName(QStringLiteral("lbl") + name);
    auto* box = new QLineEdit(value, row);
    box->setObjectName(QStringLiteral("txt") + name);
    layout->addWidget(label);
    layout->addWidget(box, 1);
    page.layout()->addWidget(row);
    m_texts[name] = box;
    return box;
}

QLineEdit& frmPreferences::text(const QString& name) const
{
    return *m_texts.at(name);
}

QWidget* frmPreferences::generalPage()
{
    auto* page = new QWidget;
    pageLayout(*page);
    addRadios(*page, QStringLiteral("Ticker Retrieve Default Data Source:"), PreferenceRadio::RetrieveOption,
              {QStringLiteral("Library First"), QStringLiteral("Always Subscribed")});
    for (int index : {14, 13, 11, 0, 4, 3, 2, 1, 5})
        addCheck(*page, index);
    return page;
}

QWidget* frmPreferences::stockStudyPage()
{
    auto* page = new QWidget;
    pageLayout(*page);
    // Shown only when already on, or after the key sequence.
    addCheck(*page, 15)->setVisible(m_session.checkShown(15));
    addRadios(*page, QStringLiteral("Initially place lines:"), PreferenceRadio::PlacementOption,
              {QStringLiteral("Scaled"), QStringLiteral("On Values")});
    addCheck(*page, 10);
    addRadios(*page, QStringLiteral("Select Zoning Default"), PreferenceRadio::ZoningFactor,
              {QStringLiteral("33-33-33"), QStringLiteral("25-50-25")});
    addRadios(*page, QStringLiteral("Start Future Projection From:"), PreferenceRadio::StartTrendFrom,
              {QStringLiteral("Last Annual Data"), QStringLiteral("Last Quarterly Data"),
               QStringLiteral("End of Trend Line")});
    for (int index : {8, 7, 6})
        addCheck(*page, index);
    QLineEdit* preparer =
        addText(*page, QStringLiteral("Preparer"), QStringLiteral("Default Preparer:"), m_session.opened().preparer);
    connect(preparer, &QLineEdit::textEdited, preparer, [preparer](const QString& typed) {
        if (typed.size() > PreparerLength) {
            preparer->setText(typed.left(PreparerLength));
            preparer->setCursorPosition(PreparerLength);
        }
    });
    auto* colours = new QPushButton(QStringLiteral("Graph Colors"), page);
    colours->setObjectName(QStringLiteral("cmdGraphColors"));
    colours->setMaximumWidth(120);
    connect(colours, &QPushButton::clicked, this, [this] {
        frmColors dialog(this);
        dialog.exec();
    });
    page->layout()->addWidget(colours);
    return page;
}

QWidget* frmPreferences::fileLocationsPage()
{
    auto* page = new QWidget;
    pageLayout(*page);
    const PreferenceTexts& opened = m_session.opened();
    QLineEdit* subscriptionName =
        addText(*page, QStringLiteral("Subscription"), QStringLiteral("Default Data Subscription"), opened.subscription);
    subscriptionName->setReadOnly(true);
    auto* subscription = new QPushButton(QStringLiteral("Select Data Subscription"), page);
    subscription->setObjectName(QStringLiteral("cmdSubscription"));
    connect(subscription, &QPushButton::clicked, this, [subscriptionName] {
        ShowDataSubscriptionSetup();
        const QString name = GetIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionName"));
        subscriptionName->setText(name == IniEmpty ? QStringLiteral("None") : name);
    });
    page->layout()->addWidget(subscription);
    addText(*page, QStringLiteral("Library"), QStringLiteral("Veldrin Stock Library:"), opened.library)
        ->setReadOnly(true);
    QLineEdit* exportPath =
        addText(*page, QStringLiteral("Export"), QStringLiteral("Default Path for Export:"), opened.exportPath);
    auto* browseExport = new QPushButton(QStringLiteral("Browse..."), page);
    browseExport->setObjectName(QStringLiteral("cmdBrowseExport"));
    connect(browseExport, &QPushButton::clicked, this, [this, exportPath] {
        const QString folder = BrowseForFolder(exportPath->text(), QStringLiteral("Select New Default Path For Export"),
                                               ExportBrowseHelpTopic);
        if (folder.isEmpty())
            return;
        m_session.chooseExportPath(folder);
        exportPath->setText(folder);
    });
    exportPath->parentWidget()->layout()->addWidget(browseExport);
    QLineEdit* attachments = addText(*page, QStringLiteral("Attachments"), QStringLiteral("E-Mail Attachments folder:"),
                                     opened.attachmentPath);
    attachments->setReadOnly(true);
    auto* browseAttachments = new QPushButton(QStringLiteral("Browse..."), page);
    browseAttachments->setObjectName(QStringLiteral("cmdBrowseAttachments"));
    connect(browseAttachments, &QPushButton::clicked, this, [attachments] {
        if (ChooseAttachmentFolder())
            attachments->setText(GetIniSetting(QStringLiteral("Default"), QStringLiteral("AttachmentPath")));
    });
    attachments->parentWidget()->layout()->addWidget(browseAttachments);
    return page;
}

QWidget* frmPreferences::internetPage()
{
    auto* page = new QWidget;
    pageLayout(*page);
    const PreferenceTexts& opened = m_session.opened();
    addCheck(*page, 9);
    addText(*page, QStringLiteral("ClubURL"), QStringLiteral("Club Site Internet Address (URL):"), opened.clubUrl);
    addText(*page, QStringLiteral("ClubName"), QStringLiteral("Club Name:"), opened.clubName);
    addText(*page, QStringLiteral("BrokerURL"), QStringLiteral("Online Broker Internet Address (URL):"),
            opened.brokerUrl);
    addCheck(*page, 12);
    addText(*page, QStringLiteral("ProxyPort"), QStringLiteral("Proxy Port:"), QString());
    addText(*page, QStringLiteral("ProxyServer"), QStringLiteral("Proxy Server:"), QString());
    addText(*page, QStringLiteral("ProxyLogin"), QStringLiteral("Proxy Login:"), QString());
    addText(*page, QStringLiteral("ProxyPassword"), QStringLiteral("Proxy Password:"), QString())
        ->setEchoMode(QLineEdit::Password);
    return page;
}

QWidget* frmPreferences::thresholdsPage()
{
    auto* page = new QWidget;
    pageLayout(*page);
    struct Row {
        Threshold threshold;
        const char* before;
        const char* after;
    };
    const Row rows[] = {
        {Threshold::StatePricePeriod, "Prices are old after", "days."},
        {Threshold::TimeToReportQuarterEnd, "Data is old", "days past quarter end."},
        {Threshold::TimeToReportFYEnd, "Data is old", "days past year end."},
        {Threshold::RiskThreshold, "Upside/Down side below", "to 1."},
        {Threshold::RewardThreshold, "Total Return below", "%."},
    };
    for (const Row& row : rows) {
        if (row.threshold == Threshold::RiskThreshold)
            page->layout()->addWidget(new QLabel(QStringLiteral("Offensive Portfolio Management"), page));
        auto* line = new QWidget(page);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* box = new QLineEdit(m_session.opened().thresholds[static_cast<std::size_t>(row.threshold)], line);
        box->setObjectName(QStringLiteral("txtThreshold%1").arg(static_cast<int>(row.threshold)));
        box->setFixedWidth(60);
        box->installEventFilter(this);
        layout->addWidget(new QLabel(QString::fromLatin1(row.before), line));
        layout->addWidget(box);
        layout->addWidget(new QLabel(QString::fromLatin1(row.after), line));
        layout->addStretch();
        page->layout()->addWidget(line);
        m_thresholds[static_cast<std::size_t>(row.threshold)] = box;
    }
    return page;
}

void frmPreferences::showDependentTexts()
{
    const bool club = check(9).isChecked();
    for (const char* name : {"ClubURL", "ClubName"})
        text(QString::fromLatin1(name)).parentWidget()->setVisible(club);
    const bool proxy = check(12).isChecked();
    for (const char* name : {"ProxyPort", "ProxyServer", "ProxyLogin", "ProxyPassword"})
        text(QString::fromLatin1(name)).parentWidget()->setVisible(proxy);
}

void frmPreferences::pageChanged(int page)
{
    if (page >= 0 && page < static_cast<int>(PageHelpContexts.size()))
        setProperty("HelpContextID", PageHelpContexts[static_cast<std::size_t>(page)]);
}

ProxyValues frmPreferences::proxyValues() const
{
    return {text(QStringLiteral("ProxyPort")).text(), text(QStringLiteral("ProxyServer")).text(),
            text(QStringLiteral("ProxyLogin")).text(), text(QStringLiteral("ProxyPassword")).text()};
}

PreferenceTexts frmPreferences::typedTexts() const
{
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
        m_altKeys = (m_altKeys + QChar(u'A' + (event->key() - Qt::Key_A))).right(RevealKeys.size());
        if (m_altKeys == RevealKeys)
            check(15).setVisible(true);
    }
    // Esc closes as the close box does, so it saves too.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmPreferences::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        for (std::size_t i = 0; i < ThresholdCount; ++i) {
            QLineEdit* box = m_thresholds[i];
            if (watched != box)
                continue;
            if (const auto shown = ThresholdTextOnLeave(static_cast<Threshold>(i), box->text()))
                box->setText(*shown);
            else
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}
