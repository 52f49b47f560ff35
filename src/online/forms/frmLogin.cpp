#include "frmLogin.h"

#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// 6135 by 3885 twips.
constexpr int WindowWidth = 409;
constexpr int WindowHeight = 259;
constexpr int PanelHeight = 79; // the dialog button panel's design height

QLabel* caption(QWidget& parent, const QString& text, const char* name, QRect place)
{
    auto* label = new QLabel(text, &parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    return label;
}

QLineEdit* entry(QWidget& parent, const char* name, QRect place)
{
    auto* box = new QLineEdit(&parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    return box;
}

} // namespace

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Data Subscription Login"));
    // No control box: the window ends through its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);

    m_lblInfo = caption(*this,
                        QStringLiteral("The user information entered does not appear to have purchased a data "
                                       "subscription or the subscription has expired."),
                        "lblInfo", QRect(16, 12, WindowWidth - 32, 84));
    m_lblInfo->setWordWrap(true);
    m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption(*this, QStringLiteral("Email Address:"), "lblUsername", QRect(16, 104, 100, 24));
    m_txtUsername = entry(*this, "txtUsername", QRect(120, 104, WindowWidth - 136, 24));
    caption(*this, QStringLiteral("Password:"), "lblPassword", QRect(16, 138, 100, 24));
    m_txtPassword = entry(*this, "txtPassword", QRect(120, 138, WindowWidth - 136, 24));
    m_txtPassword->setEchoMode(QLineEdit::Password);
    connect(m_txtUsername, &QLineEdit::textChanged, this, &frmLogin::boxesChanged);
    connect(m_txtPassword, &QLineEdit::textChanged, this, &frmLogin::boxesChanged);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmLogin::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmLogin::cancelClick);
    StyleTextBoxes(*this);
    StyleLabels(*this);
    QFont bold = m_lblInfo->font();
    bold.setBold(true);
    m_lblInfo->setFont(bold);
    boxesChanged();
}

frmLogin::~frmLogin()
{
    m_panel->terminate();
}

void frmLogin::setInfo(const QString& text)
{
    m_lblInfo->setText(text);
}

void frmLogin::setLogin(const QString& user, const QString& password)
{
    m_txtUsername->setText(user);
    m_txtPassword->setText(password);
}

bool frmLogin::PromptUserToLogin()
{
    m_result = false;
    exec();
    return m_result;
}

void frmLogin::boxesChanged()
{
    m_panel->setOkEnabled(!m_txtUsername->text().isEmpty() && !m_txtPassword->text().isEmpty());
}

void frmLogin::okClick()
{
    m_result = true;
    MyUser = m_txtUsername->text();
    MyPassword = m_txtPassword->text();
    accept();
}

void frmLogin::cancelClick()
{
    m_result = false;
    MyUser.clear();
    MyPassword.clear();
    reject();
}

void frmLogin::done(int code)
{
    // The password stays in the window no longer than the caller needs it.
    m_txtPassword->clear();
    if (!m_result) {
        MyUser.clear();
        MyPassword.clear();
    }
    QDialog::done(code);
}
