/*
 * Gives callers file dialogs, help and shell access through replaceable services. Each getter
 * returns the registered service or, without one, an object that does nothing, so callers need no
 * null test.
 */
#include "CommonDialogs.h"

namespace {

// Answers much as a cancelled dialog would: empty paths, False, and the colour that was passed in,
// so assigning the result changes nothing.
class NoDialogs : public CommonDialogService {
public:
    QString openFile(const FileDialogRequest& /*request*/) override { return {}; }
    QString saveFile(const FileDialogRequest& /*request*/) override { return {}; }
    QString chooseFolder(const QString& /*startFolder*/, const QString& /*title*/,
                         std::int32_t /*helpTopic*/) override
    {
        return {};
    }
    std::int32_t chooseColour(std::int32_t colour) override { return colour; }
    bool printerSetup(std::int16_t /*flags*/) override { return false; }
    QString printerName() override { return {}; }
};

class NoHelp : public HelpService {
public:
    void showContext(std::int32_t /*contextId*/) override {}
    void showKeyword(const QString& /*keyword*/) override {}
};

class NoShell : public ShellService {
public:
    // False tells the caller that nothing was opened.
    bool open(const QString& /*documentOrAddress*/) override { return false; }
};

NoDialogs noDialogs;
NoHelp noHelp;
NoShell noShell;

CommonDialogService* registeredDialogs = nullptr;
HelpService* registeredHelp = nullptr;
ShellService* registeredShell = nullptr;

} // namespace

// The pointer is not owned, so the service must outlive its registration; passing null brings back
// noDialogs.
void setCommonDialogService(CommonDialogService* service)
{
    registeredDialogs = service;
}

CommonDialogService& commonDialogs()
{
    return registeredDialogs ? *registeredDialogs : noDialogs;
}

void setHelpService(HelpService* service)
{
    registeredHelp = service;
}

HelpService& help()
{
    return registeredHelp ? *registeredHelp : noHelp;
}

void setShellService(ShellService* service)
{
    registeredShell = service;
}

ShellService& shell()
{
    return registeredShell ? *registeredShell : noShell;
}
