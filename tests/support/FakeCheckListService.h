#pragma once

#include "frame/CheckListService.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// Registers itself as the check-list windows for its lifetime, without windows: every
// check list opens, is counted and is recorded; closing them always succeeds. The open
// lists can save the library companies held.
class FakeCheckListService : public CheckListService {
public:
    FakeCheckListService() { setCheckListService(this); }
    ~FakeCheckListService() override { setCheckListService(nullptr); }
    FakeCheckListService(const FakeCheckListService&) = delete;
    FakeCheckListService& operator=(const FakeCheckListService&) = delete;

    bool openCheckList(const std::shared_ptr<clsQNTData>& record, const std::shared_ptr<clsTRS>& trs,
                       bool dirty) override
    {
        opened.push_back({record, trs, dirty});
        return true;
    }
    bool closeAll() override { return true; }
    int count() const override { return static_cast<int>(opened.size()); }
    bool holdsCompany(std::int32_t companyID) const override
    {
        return std::find(held.begin(), held.end(), companyID) != held.end();
    }
    void bringForward(std::int32_t companyID) override { broughtForward.push_back(companyID); }

    struct Opened {
        std::shared_ptr<clsQNTData> record;
        std::shared_ptr<clsTRS> trs;
        bool dirty;
    };
    // Each check list opened, in order.
    std::vector<Opened> opened;
    // The library companies the open lists can save.
    std::vector<std::int32_t> held;
    // The companies whose check list was brought forward.
    std::vector<std::int32_t> broughtForward;
};
