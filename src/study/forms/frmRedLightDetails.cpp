/*
 * Builds a fixed-size window that lists the info texts of a set of flags in a read-only box. The
 * constructor does the work once, so flags added later do not appear. The widgets are children of
 * the dialog and are deleted with it.
 */
#include "frmRedLightDetails.h"

#include "study/clsRedFlag.h"

#include "frame/DialogProcedures.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QLabel>
#include <QTextEdit>

namespace {

// At 15 twips to the pixel, 5100 gives 340 and 4350 gives 290.
constexpr int Width = 340; // 5100 x 4350 twips
constexpr int Height = 290;
constexpr int PanelHeight = 79;

} // namespace

frmRedLightDetails::frmRedLightDetails(const QString& caption, std::shared_ptr<RedFlagCollection> flags,
                                       std::int32_t helpId, QWidget* parent)
    : QDialog(parent), m_helpId(helpId)
{
    setObjectName(QStringLiteral("frmRedLightDetails"));
    setWindowTitle(QStringLiteral("Take a closer look"));
    setFixedSize(Width, Height);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    m_title = new QLabel(caption, this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setGeometry(12, 8, Width - 150, 24);
    auto* more = new DrawnControl(DrawnControl::Kind::RoundButton, QStringLiteral("cmdMoreInfo"),
                                  QStringLiteral("More Information"), this);
    more->setGeometry(Width - 138, 4, 128, 32);
    connect(more, &ButtonPicture::clicked, this, &frmRedLightDetails::moreInformation);
    m_details = new QTextEdit(this);
    m_details->setObjectName(QStringLiteral("rtbDetails"));
    m_details->setReadOnly(true);
    // 290 - 79 - 42 leaves 169 pixels, so the box ends at 207, 4 above the panel at 211.
    m_details->setGeometry(12, 38, Width - 24, Height - PanelHeight - 42);
    QString text;
    // A null collection gives an empty box. A blank line follows each text, the last one included.
    if (flags)
        for (const auto& flag : flags->flags)
            text += flag->getInfoText() + QStringLiteral("\r\n\r\n");
    m_details->setPlainText(text);
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setOkVisible(false);
    m_panel->setHelpVisible(false);
    m_panel->setCancelText(QStringLiteral("Close"));
    m_panel->setGeometry(0, Height - PanelHeight, Width, PanelHeight);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::reject);
    StyleLabels(*this);
    // Centred on the parent; without one the position is left to the window system.
    if (parent)
        move(parent->geometry().center() - rect().center());
}

frmRedLightDetails::~frmRedLightDetails()
{
    // The panel still exists here, because Qt deletes child widgets in the base destructor, after
    // this body.
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmRedLightDetails::moreInformation()
{
    ShowHelpContext(m_helpId);
}
