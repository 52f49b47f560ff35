/*
 * Opens the check-list windows and answers for those still open. Each window is kept in a
 * QPointer, which turns null once the window is deleted, and windows() passes over those and the
 * unloaded ones, so counting, closing and the search by company all start from that filtered list.
 */
#include "QuennetWindows.h"

#include "frmQNT.h"

#include "study/clsTRS.h"

bool QuennetWindows::openCheckList(const std::shared_ptr<clsQNTData>& record, const std::shared_ptr<clsTRS>& trs,
                                   bool dirty)
{
    if (!record || !trs)
        return false;
    auto* window = new frmQNT;
    window->myQntData = record;
    window->trs = trs;
    window->load();
    window->showWindow();
    // Set after load(), whose fill() marks the window as unchanged.
    window->setBlnDirty(dirty);
    m_windows.emplace_back(window);
    return true;
}

std::vector<frmQNT*> QuennetWindows::windows() const
{
    std::vector<frmQNT*> open;
    for (const QPointer<frmQNT>& window : m_windows)
        if (window && !window->isUnloaded())
            open.push_back(window);
    return open;
}

bool QuennetWindows::closeAll()
{
    // The first window that refuses stops the round; those closed before it stay closed.
    for (frmQNT* window : windows())
        if (!window->unload())
            return false;
    return true;
}

int QuennetWindows::count() const
{
    return static_cast<int>(windows().size());
}

frmQNT* QuennetWindows::holderOf(std::int32_t companyID) const
{
    for (frmQNT* window : windows()) {
        const clsTRS* trs = window->trs.get();
        // Only a study loaded from the stock library counts as holding its company.
        if (trs && trs->TRSDataLoadSource() == clsTRS::StockLibrary && trs->companyID == companyID)
            return window;
    }
    return nullptr;
}

bool QuennetWindows::holdsCompany(std::int32_t companyID) const
{
    return holderOf(companyID) != nullptr;
}

void QuennetWindows::bringForward(std::int32_t companyID)
{
    if (frmQNT* window = holderOf(companyID))
        window->bringForward();
}
