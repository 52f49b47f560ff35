#pragma once

#include <cstdint>
#include <memory>

class clsQNTData;
class clsTRS;

// The check-list windows, which live above the company workspace that opens them. The
// server registers them at start-up; tests register their own. With none registered no
// check list opens.
class CheckListService {
public:
    virtual ~CheckListService() = default;
    // A new check-list window on the record and the study it was filled from, shown and
    // then marked changed or not; false when none could be made.
    virtual bool openCheckList(const std::shared_ptr<clsQNTData>& record, const std::shared_ptr<clsTRS>& trs,
                               bool dirty) = 0;
    // Asks every open check list to close, each with its own save question; true when
    // none stayed open.
    virtual bool closeAll() = 0;
    virtual int count() const = 0;
    // Whether an open check list can save the library company: it was opened from it, or
    // its first save wrote it.
    virtual bool holdsCompany(std::int32_t companyID) const
    {
        (void)companyID;
        return false;
    }
    // Brings that check list forward.
    virtual void bringForward(std::int32_t companyID) { (void)companyID; }
};

// The service is not owned; nullptr unregisters it.
void setCheckListService(CheckListService* service);
CheckListService* checkListService();
