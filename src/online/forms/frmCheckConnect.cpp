#include "frmCheckConnect.h"

#include "online/ConnectionCheck.h"

#include "frame/forms/FormLoad.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/FormStyle.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

frmCheckConnect::frmCheckConnect(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmCheckConnect"));
    setWindowTitle(QStringLiteral("Please Wait..."));
    setModal(true);
    SetFormIcon(*this);
    auto* label = new QLabel(QStringLiteral("Please wait while we verify your internet connection ..."), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: white"));
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    auto* cancel = new DrawnControl(QStringLiteral("picCancel"),
                                    {QStringLiteral("X"), QStringLiteral("x_over"), QStringLiteral("x_down")},
                                    QStringLiteral("Cancel"), this);
    // The sprite and its caption give the size; the layout only places it.
    cancel->setFixedSize(cancel->size());
    connect(cancel, &ButtonPicture::clicked, this, &frmCheckConnect::cancelClicked);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    setFixedSize(380, 130);
    // The background is painted at the window's own size (a window with a parent starts
    // far smaller) before the sprite's face is cut from it, and the captions' colours are
    // chosen for what lies under them where the layout puts them.
    PaintFormBackground(*this);
    layout->activate();
    cancel->renewFace();
    KeepCaptionsReadable(*this);
}

frmCheckConnect::~frmCheckConnect() = default;

void frmCheckConnect::initForm(clsCollector& newCollector)
{
    initForm(new ConnectionCheck(newCollector, this));
}

void frmCheckConnect::initForm(ConnectionCheck* check)
{
    delete m_check;
    m_check = check;
    m_check->setParent(this);
    connect(m_check, &ConnectionCheck::finished, this, &QDialog::accept);
}

int frmCheckConnect::exec()
{
    if (m_check)
        m_check->start();
    return QDialog::exec();
}

void frmCheckConnect::cancelClicked()
{
    if (m_check)
        m_check->cancel();
    else
        reject();
}
