#include "frmCompany.h"

#include "frmSplit.h"

#include "workspace/clsHWK.h"
#include "workspace/clsRovaa.h"

#include "study/SheetCanvasSize.h"
#include "study/clsTRS.h"

#include "frame/MessageService.h"
#include "frame/clsStrPass.h"

#include "platform/runtime/Convert.h"

// The split works on the library's rows, so the study is saved first and reloaded from
// the split rows afterwards.
void frmCompany::performSplit()
{
    if (isUnloaded() || !trs)
        return;
    auto pass = std::make_shared<clsStrPass>();
    pass->strTitle = QStringLiteral("Stock Split: ") + trs->Name;
    {
        frmSplit dialog(this);
        dialog.istr_pass = pass;
        dialog.exec();
    }
    if (isUnloaded() || !trs || !pass->blnResult)
        return;
    if (!save()) {
        ShowMessage(QStringLiteral("Stock cannot be split unless first saved to database.  This stock was not split."));
        setmenus();
        return;
    }
    setBlnDirty(false);
    if (!trs->splitstock(pass->sngResult)) {
        setmenus();
        return;
    }
    // The editors show figures from before the split: the next edit builds them afresh.
    if (m_hwk)
        m_hwk->UnloadForm();
    if (m_rovaa)
        m_rovaa->UnloadForm();
    // A study that could not be read back is not offered for saving: it would write
    // the figures from before the split over the split rows.
    const bool reloaded = rt::CBool(trs->RefreshTRSFromDB());
    trs->CalcDataOnTRS();
    setBlnDirty(reloaded);
    for (int view = SheetView::TRSFront; view <= SheetView::ROVAAGraph; ++view)
        clearViewImage(view);
    redraw();
}
