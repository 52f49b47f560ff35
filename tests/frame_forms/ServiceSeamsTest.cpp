/*
 * Checks that commonDialogs() hands its calls to the registered service, and that with none
 * registered the file, folder and printer calls give an empty string and the colour call gives
 * back the colour passed in. The registration outlasts a single call, so a test that sets a
 * service must clear it again.
 */
#include "frame/CommonDialogs.h"

#include "PrinterDialogs.h"

#include <gtest/gtest.h>

TEST(CommonDialogs, WithoutAServiceEveryDialogAnswersAsCancelled)
{
    const FileDialogRequest request{QStringLiteral("Open"), QStringLiteral("TRS"), QStringLiteral("/tmp"),
                                    QString(), QStringLiteral("Company File|*.TRS")};
    EXPECT_EQ(commonDialogs().openFile(request), QString());
    EXPECT_EQ(commonDialogs().saveFile(request), QString());
    EXPECT_EQ(commonDialogs().chooseFolder(QStringLiteral("/tmp"), QStringLiteral("Folder"), 235), QString());
    EXPECT_EQ(commonDialogs().chooseColour(0x8000), 0x8000);
    EXPECT_EQ(commonDialogs().printerName(), QString()) << "no printer";
    // Help and shell also work with nothing registered: help returns quietly and open() reports
    // false.
    EXPECT_NO_THROW(help().showContext(6900));
    EXPECT_FALSE(shell().open(QStringLiteral("https://example.com/")));
}

TEST(CommonDialogs, ARegisteredServiceAnswersUntilItIsUnregistered)
{
    PrinterDialogs dialogs;
    dialogs.openAnswer = QStringLiteral("/data/a.TRS");
    dialogs.chosenColour = 0xFF;
    setCommonDialogService(&dialogs);
    EXPECT_EQ(commonDialogs().openFile(FileDialogRequest{{}, {}, QStringLiteral("/data"), {}, {}}),
              QStringLiteral("/data/a.TRS"));
    commonDialogs().printerSetup(64);
    EXPECT_EQ(dialogs.setups, std::vector<std::int16_t>{64});
    // Cleared while dialogs still exists, as the registered pointer is to a local. The next call
    // then returns its own 0x8000, not the chosen 0xFF.
    setCommonDialogService(nullptr);
    EXPECT_EQ(commonDialogs().chooseColour(0x8000), 0x8000);
}
