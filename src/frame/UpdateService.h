#pragma once

#include <cstdint>

// What the main window and its router ask of the update check and the updater, which
// live with the online services above them. Registered at start-up; tests register a
// fake. With none registered no update is ever offered.
class UpdateService {
public:
    virtual ~UpdateService() = default;
    // -1 off line, 1 when the update service offers an update for this version, else 0.
    virtual std::int16_t QueryUpdateAvailable() = 0;
    // The updater window: check again, shut down, hand over to the updater copy.
    virtual void RunUpdateProcess() = 0;
};

// The service is not owned; nullptr unregisters it.
void setUpdateService(UpdateService* service);
UpdateService* updateService();
