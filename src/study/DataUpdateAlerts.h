#pragma once

class clsCollector;

// The two questions of a data update (clsTRS::UpdateData): the split alert and the
// discrepancy alert, shown modally with the update's parameter bag. The window layer
// registers them; tests register a fake that answers as scripted.
class DataUpdateAlertService {
public:
    virtual ~DataUpdateAlertService() = default;
    // Sets "splitChoice": 0 split and update, 1 update without splitting, 2 skip the
    // company, 3 cancel the update process.
    virtual void confirmSplit(clsCollector& parms) = 0;
    // Sets "Choice" (0 update, 1 skip the company, 2 cancel the update process) and
    // "DowithAll" (the same answer for the rest of the run).
    virtual void confirmDiscrepancy(clsCollector& parms) = 0;
};

// The service is not owned; nullptr unregisters it. With none registered a question
// answers "do not update this company", so that nothing changes unasked.
void setDataUpdateAlertService(DataUpdateAlertService* service);
DataUpdateAlertService* dataUpdateAlertService();

// The answers of both alerts.
namespace SplitChoice {
constexpr int SplitAndUpdate = 0;
constexpr int UpdateWithoutSplit = 1;
constexpr int Skip = 2;
constexpr int CancelAll = 3;
} // namespace SplitChoice
namespace DiscrepancyChoice {
constexpr int Update = 0;
constexpr int Skip = 1;
constexpr int CancelAll = 2;
} // namespace DiscrepancyChoice
