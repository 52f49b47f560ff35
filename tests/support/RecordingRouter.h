#pragma once

#include "frame/MenuCommandService.h"

#include <QStringList>

// Registers itself as the command router for its lifetime and records the captions
// that reach it.
class RecordingRouter : public MenuCommandService {
public:
    RecordingRouter() { setMenuCommandService(this); }
    ~RecordingRouter() override { setMenuCommandService(nullptr); }
    RecordingRouter(const RecordingRouter&) = delete;
    RecordingRouter& operator=(const RecordingRouter&) = delete;
    void DoMenuCommand(const QString& caption) override { captions << caption; }

    QStringList captions;
};
