#pragma once

#include "frame/CommonDialogs.h"

#include <QString>

#include <cstdint>
#include <vector>

// Stands in for the help while it lives and notes the topics and keywords asked for.
class RecordingHelp : public HelpService {
public:
    RecordingHelp() { setHelpService(this); }
    ~RecordingHelp() override { setHelpService(nullptr); }
    RecordingHelp(const RecordingHelp&) = delete;
    RecordingHelp& operator=(const RecordingHelp&) = delete;
    void showContext(std::int32_t contextId) override { contexts.push_back(contextId); }
    void showKeyword(const QString& keyword) override { keywords.push_back(keyword); }
    std::vector<std::int32_t> contexts;
    std::vector<QString> keywords;
};
