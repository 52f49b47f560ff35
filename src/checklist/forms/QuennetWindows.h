#pragma once

#include "frame/CheckListService.h"

#include <QPointer>

#include <vector>

class frmQNT;

// The check-list windows on screen, as the server registers them: it opens them and
// keeps the list of those open, which the shut-down asks to close.
class QuennetWindows : public CheckListService {
public:
    bool openCheckList(const std::shared_ptr<clsQNTData>& record, const std::shared_ptr<clsTRS>& trs,
                       bool dirty) override;
    bool closeAll() override;
    int count() const override;
    bool holdsCompany(std::int32_t companyID) const override;
    void bringForward(std::int32_t companyID) override;

    // The open windows, oldest first.
    std::vector<frmQNT*> windows() const;

private:
    frmQNT* holderOf(std::int32_t companyID) const;

    std::vector<QPointer<frmQNT>> m_windows;
};
