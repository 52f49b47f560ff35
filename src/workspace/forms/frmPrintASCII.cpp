/*
 * Collects the choice of text reports, destination, file name and copies into the caller's
 * clsCollector. The constructor puts False under "result", and okClick alone turns it to True, so
 * a cancelled dialog needs no further work. Two rules are kept as the user clicks: reportClick
 * enables OK while at least one report is checked, and destinationChosen goes back to the printer
 * when no file is named. showDestinationLines then shows either the copies or the file name, by
 * the destination in force.
 */
#include "frmPrintASCII.h"

#include "frame/DialogProcedures.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int WindowWidth = 400;
constexpr int WindowHeight = 300;
constexpr int PanelHeight = 79; // the dialog button panel's design height
constexpr int Left = 40;
constexpr int FieldLeft = 130;
constexpr int MostCopies = 10;
constexpr int PrinterEntry = 0;
constexpr int FileEntry = 1;

} // namespace

frmPrintASCII::frmPrintASCII(clsCollector& parms, QWidget* parent) : QDialog(parent), m_parms(parms)
{
    setObjectName(QStringLiteral("frmPrintASCII"));
    setWindowTitle(QStringLiteral("Select ASCII Report and Options"));
    setFixedSize(WindowWidth, WindowHeight);
    RegisterFormLoad(*this);
    PaintFormBackground(*this);
    createControls();
    // Needs m_shape, which createControls has just made, for the place of the panel.
    DrawRoundedPanel(*this, *m_shape);
    StyleLabels(*this);
    CenterForm(*this);
    m_parms.item(QStringLiteral("result"), false);
    // No report is checked at the start, so OK stays off until reportClick finds one.
    m_panel->setOkEnabled(false);
    // The destination list starts at its first entry, the printer, so this hides the file name and
    // shows the copies.
    showDestinationLines();
}

frmPrintASCII::~frmPrintASCII()
{
    // The pictures hold plain pointers to the check painters. The painters are members and are
    // destroyed before Qt deletes the child pictures, so each picture is detached first.
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        m_checks[i]->terminate();
        m_pictures[i]->setPainter(nullptr);
    }
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmPrintASCII::createControls()
{
    m_shape = new QWidget(this);
    m_shape->setObjectName(QStringLiteral("Shape1"));
    m_shape->setGeometry(24, 6, WindowWidth - 48, WindowHeight - PanelHeight - 12);
    auto* title = new QLabel(QStringLiteral("Select Report(s) to Print"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setGeometry(Left, 14, WindowWidth - 2 * Left, 22);
    createReportCheck(DataReport, QStringLiteral("Data Report"));
    createReportCheck(Analysis, QStringLiteral("Analysis"));

    auto* destination = new QLabel(QStringLiteral("Destination:"), this);
    destination->setObjectName(QStringLiteral("lblDestination"));
    destination->setGeometry(Left, 104, 90, 22);
    m_cboDestination = new QComboBox(this);
    m_cboDestination->setObjectName(QStringLiteral("cboDestination"));
    m_cboDestination->addItems({QStringLiteral("Printer"), QStringLiteral("File")});
    m_cboDestination->setGeometry(FieldLeft, 102, 120, 24);
    // activated reports a choice by the user even when the entry is unchanged, so picking File
    // again asks for a new name. It is not sent by setCurrentIndex, so destinationChosen can
    // change the entry without calling itself.
    connect(m_cboDestination, &QComboBox::activated, this, &frmPrintASCII::destinationChosen);

    m_lblCopies = new QLabel(QStringLiteral("Copies:"), this);
    m_lblCopies->setObjectName(QStringLiteral("lblCopies"));
    m_lblCopies->setGeometry(Left, 138, 90, 22);
    m_cboCopies = new QComboBox(this);
    m_cboCopies->setObjectName(QStringLiteral("cboCopies"));
    for (int n = 1; n <= MostCopies; ++n)
        m_cboCopies->addItem(QString::number(n));
    m_cboCopies->setGeometry(FieldLeft, 136, 60, 24);

    m_lblFileName = new QLabel(QStringLiteral("Filename:"), this);
    m_lblFileName->setObjectName(QStringLiteral("lblFileName"));
    m_lblFileName->setGeometry(Left, 172, 90, 22);
    m_txtFileName = new QLineEdit(this);
    m_txtFileName->setObjectName(QStringLiteral("txtFileName"));
    // The name can come from the save dialog alone, not from typing.
    m_txtFileName->setReadOnly(true);
    m_txtFileName->setGeometry(FieldLeft, 170, WindowWidth - FieldLeft - Left, 24);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmPrintASCII::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::reject);
}

// Makes one painted check box. The index sets the row, with tops at 44 and 70, and the slot in
// both arrays. The picture belongs to the dialog through Qt, while m_checks owns the painter that
// the picture points to.
void frmPrintASCII::createReportCheck(int index, const QString& caption)
{
    auto* picture = new ButtonPicture(this);
    picture->setObjectName(QStringLiteral("picLabel%1").arg(index));
    picture->setGeometry(Left, 44 + index * 26, 200, 22);
    auto* text = new QLabel(caption, picture);
    text->setObjectName(QStringLiteral("lblLabel%1").arg(index));
    text->setGeometry(0, 0, picture->width(), picture->height());
    connect(picture, &ButtonPicture::clicked, this, [this, index] { reportClick(index); });
    auto check = std::make_unique<clsGrapicCtrls>();
    check->InitializeTypeAndScheme(clsCtrlBitmaps::CheckBox, 2);
    check->setCanvas(picture);
    picture->setPainter(check.get());
    m_pictures[static_cast<std::size_t>(index)] = picture;
    // Moved last, as the lines above still use the local pointer; the object itself stays where it
    // is, so the picture's pointer remains good.
    m_checks[static_cast<std::size_t>(index)] = std::move(check);
}

bool frmPrintASCII::reportValue(int index) const
{
    return m_checks.at(static_cast<std::size_t>(index))->Value();
}

bool frmPrintASCII::fileNameShown() const
{
    // isHidden gives the field's own setting, whereas isVisible would also be false while the
    // dialog itself is not on screen.
    return !m_txtFileName->isHidden();
}

bool frmPrintASCII::copiesShown() const
{
    return !m_cboCopies->isHidden();
}

void frmPrintASCII::reportClick(int index)
{
    clsGrapicCtrls& check = *m_checks.at(static_cast<std::size_t>(index));
    check.click();
    check.show();
    // Read after the click, so that the new state counts. Clearing the last checked report turns
    // OK off again.
    m_panel->setOkEnabled(reportValue(DataReport) || reportValue(Analysis));
}

void frmPrintASCII::destinationChosen(int index)
{
    // Sets the list as well, so that a direct call with an index has the same effect as a choice
    // by the user.
    m_cboDestination->setCurrentIndex(index);
    if (index == FileEntry) {
        const QString name =
            ShowSaveDialog(QStringLiteral("Select destination path and filename"), QStringLiteral("Txt"),
                           QStringLiteral("Ascii.txt"), QStringLiteral("Text File|*.txt"));
        // An empty name means that no file was chosen. It replaces an earlier name too, and the
        // destination returns to the printer.
        m_txtFileName->setText(name);
        if (name.isEmpty())
            m_cboDestination->setCurrentIndex(PrinterEntry);
    }
    // Comes last because it reads the destination, which may just have been put back to the
    // printer.
    showDestinationLines();
}

void frmPrintASCII::showDestinationLines()
{
    const bool toFile = m_cboDestination->currentIndex() == FileEntry;
    m_lblFileName->setVisible(toFile);
    m_txtFileName->setVisible(toFile);
    m_lblCopies->setVisible(!toFile);
    m_cboCopies->setVisible(!toFile);
}

void frmPrintASCII::okClick()
{
    // File counts only together with a name; otherwise the caller gets "Printer" and an empty file
    // name.
    const bool toFile = m_cboDestination->currentIndex() == FileEntry && !m_txtFileName->text().isEmpty();
    hide();
    m_parms.item(QStringLiteral("Destination"), toFile ? QStringLiteral("File") : QStringLiteral("Printer"));
    m_parms.item(QStringLiteral("Filename"), toFile ? m_txtFileName->text() : QString());
    // The list holds just 1 to 10 and cannot be edited, so the text is always a number that fits.
    // It is written for a file as well, from the hidden list.
    m_parms.item(QStringLiteral("Copies"), static_cast<std::int16_t>(m_cboCopies->currentText().toShort()));
    m_parms.item(QStringLiteral("Data"), reportValue(DataReport));
    m_parms.item(QStringLiteral("Analysis"), reportValue(Analysis));
    m_parms.item(QStringLiteral("result"), true);
    accept();
}

void frmPrintASCII::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
    // The check boxes get their first drawing here, since createReportCheck attaches the painters
    // without showing them.
    for (auto& check : m_checks)
        check->show();
}

