/*
 * Builds the small print dialog at fixed pixel positions and turns its answer into a print run.
 * The constructor makes the controls and selects one copy. Print leads to printClick, which puts
 * the choice into the caller's bag and calls back into the window that owns the sheet; Cancel only
 * rejects the dialog and leaves the bag as it was.
 */
#include "frmPrintQNT.h"

#include "frame/DialogProcedures.h"
#include "frame/PrintableWindow.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/cButtonRoundRect.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/draw/Fonts.h"

#include <QComboBox>
#include <QLabel>

namespace {

constexpr int WindowWidth = 324; // 4860 by 1830 twips
constexpr int WindowHeight = 122;
constexpr int PanelHeight = 79; // the button panel's design height
constexpr std::int16_t PrinterSetupFlag = 64;
constexpr int MostCopies = 10;

QFont arial(bool bold)
{
    draw::FontSpec spec;
    spec.name = QStringLiteral("Arial");
    spec.size = 9.75F;
    spec.bold = bold;
    return draw::MakeFont(spec);
}

QLabel* whiteLabel(const QString& text, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(arial(bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

} // namespace

frmPrintQNT::frmPrintQNT(clsCollector& parms, PrintableWindow& parentForm, QWidget* owner)
    : QDialog(owner), m_parms(parms), m_parentForm(parentForm)
{
    setObjectName(QStringLiteral("frmPrintQNT"));
    setWindowTitle(QStringLiteral("Print Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    createControls();
    RegisterFormLoad(*this);
    m_cboCopies->setCurrentIndex(0);
}

frmPrintQNT::~frmPrintQNT()
{
    // The painter and the button refer to each other, and the painter is a member that goes before
    // the button, which Qt deletes later as a child of the dialog. So the painter is ended and
    // taken off the button first.
    m_setupPainter->terminate();
    m_cmdPrintSetup->setPainter(nullptr);
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmPrintQNT::createControls()
{
    QLabel* title = whiteLabel(QStringLiteral("Quennet"), true, this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setGeometry(12, 4, 120, 18);
    QLabel* copies = whiteLabel(QStringLiteral("Copies:"), false, this);
    copies->setObjectName(QStringLiteral("lblCopies"));
    copies->setGeometry(24, 22, 56, 20);
    m_cboCopies = new QComboBox(this);
    m_cboCopies->setObjectName(QStringLiteral("cboCopies"));
    m_cboCopies->setEditable(false);
    // Entry n - 1 holds the text of n: index 0 is "1" and index 9 is "10".
    for (int n = 1; n <= MostCopies; ++n)
        m_cboCopies->addItem(QString::number(n));
    m_cboCopies->setGeometry(80, 20, 56, 22);

    m_cmdPrintSetup = new ButtonPicture(this);
    m_cmdPrintSetup->setObjectName(QStringLiteral("cmdPrintSetup"));
    m_cmdPrintSetup->setGeometry(180, 8, 120, 30);
    auto* caption = new QLabel(QStringLiteral("Printer Setup"), m_cmdPrintSetup);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(0, 0, 120, 30);
    m_setupPainter = std::make_unique<cButtonRoundRect>();
    m_cmdPrintSetup->setPainter(m_setupPainter.get());
    m_setupPainter->setCanvas(m_cmdPrintSetup);
    m_setupPainter->show();
    connect(m_cmdPrintSetup, &ButtonPicture::clicked, this, &frmPrintQNT::printerSetupClick);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setOkText(QStringLiteral("Print"));
    m_panel->setOkTipText(QStringLiteral("Ok"));
    m_panel->setCancelTipText(QStringLiteral("Cancel"));
    // The panel fills the bottom of the window from 122 - 79 = 43, just under the copies row,
    // which ends at 20 + 22 = 42.
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmPrintQNT::printClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::reject);
}

void frmPrintQNT::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterForm(*this);
}

void frmPrintQNT::printerSetupClick()
{
    ShowPrinterDialog(PrinterSetupFlag);
}

void frmPrintQNT::printClick()
{
    hide();
    // The number goes into the bag as text. PrintSheet must find it there, because a call with a
    // bag prints, while one without a bag would open this dialog again.
    m_parms.item(QStringLiteral("Copies"), m_cboCopies->currentText());
    m_parentForm.PrintSheet(&m_parms);
    // Comes after the printing, so the caller's exec() returns only when PrintSheet is done with
    // the bag.
    accept();
}
