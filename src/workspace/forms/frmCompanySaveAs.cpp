#include "frmCompany.h"

#include "frmSaveAs.h"

#include "study/SheetCanvasSize.h"
#include "study/clsTRS.h"

#include "frame/MessageService.h"
#include "frame/clsStrPass.h"

#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

namespace {

// The characters the library's Ticker column holds.
int tickerColumnLength(db::Database* library)
{
    try {
        if (library) {
            const db::TableDef company = library->tableDef(QStringLiteral("Company"));
            if (const db::FieldDef* ticker = company.field(QStringLiteral("Ticker")))
                return ticker->size;
        }
    } catch (const rt::Error&) {
        // No definition to read: the column as every library has it.
    }
    return frmSaveAs::TickerLength;
}

// Characters as the library counts them (a character beyond 16 bits counts once).
int characters(const QString& text)
{
    return static_cast<int>(text.toUcs4().size());
}

} // namespace

// A copy under the new ticker and name becomes the window's company; on Cancel the
// study gets back what it had.
void frmCompany::saveAsCommand()
{
    if (isUnloaded() || !trs)
        return;
    const QString formerTicker = trs->ticker;
    const QString formerName = trs->Name;
    auto pass = std::make_shared<clsStrPass>();
    pass->strResult = formerTicker;
    pass->strResult2 = formerName;
    {
        frmSaveAs dialog(this);
        dialog.istr_pass = pass;
        dialog.saveCopy = [this](const QString& ticker, const QString& name) { return saveCopyAs(ticker, name); };
        dialog.exec();
    }
    if (isUnloaded() || !trs)
        return;
    if (!pass->blnResult) {
        trs->ticker = formerTicker;
        trs->Name = formerName;
        return;
    }
    for (int view = SheetView::TRSFront; view <= SheetView::ROVAA; ++view)
        clearViewImage(view);
    setBlnDirty(false);
    setmenus();
    setCaption(trs->Name);
    redraw();
}

// Tickers are upper case everywhere else, and one the Ticker column cannot hold would
// fail the row write only after the name checks.
bool frmCompany::saveCopyAs(const QString& ticker, const QString& name)
{
    const QString upperTicker = ticker.toUpper();
    const int length = tickerColumnLength(trs->library());
    if (characters(upperTicker) > length) {
        ShowMessage(QStringLiteral("The ticker may not be longer than %1 characters.  No data was saved!").arg(length),
                    MessageButtons::OK, MessageIcon::None, QStringLiteral("Invalid Data"));
        return false;
    }
    trs->ticker = upperTicker;
    trs->Name = name;
    // The copy takes the stored rows; figures changed here since the last save then go
    // over the copy's rows, so that the copy holds what the window shows and the
    // company it came from keeps what it had.
    const bool unsavedFigures = blnDirty();
    return save(true) && (!unsavedFigures || save(false));
}
