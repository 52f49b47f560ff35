#include "frame/CommonDialogs.h"

#include <gtest/gtest.h>

namespace {

class ScriptedDialogs : public CommonDialogService {
public:
    QString openFile(const FileDialogRequest& request) override
    {
        return request.folder + QStringLiteral("/a.TRS");
    }
    QString saveFile(const FileDialogRequest& /*request*/) override { return QStringLiteral("/tmp/b.TRS"); }
    QString chooseFolder(const QString& startFolder, const QString& /*title*/,
                         std::int32_t /*helpTopic*/) override
    {
        return startFolder;
    }
    std::int32_t chooseColour(std::int32_t /*colour*/) override { return 0xFF; }
    bool printerSetup(std::int16_t flags) override
    {
        setUpFlags = flags;
        return false;
    }
    QString printerName() override { return QStringLiteral("Office"); }

    std::int16_t setUpFlags = 0;
};

} // namespace

TEST(CommonDialogs, WithoutAServiceEveryDialogAnswersAsCancelled)
{
    const FileDialogRequest request{QStringLiteral("Open"), QStringLiteral("TRS"), QStringLiteral("/tmp"),
                                    QString(), QStringLiteral("Company File|*.TRS")};
    EXPECT_EQ(commonDialogs().openFile(request), QString());
    EXPECT_EQ(commonDialogs().saveFile(request), QString());
    EXPECT_EQ(commonDialogs().chooseFolder(QStringLiteral("/tmp"), QStringLiteral("Folder"), 235), QString());
    EXPECT_EQ(commonDialogs().chooseColour(0x8000), 0x8000);
    EXPECT_EQ(commonDialogs().printerName(), QString()) << "no printer";
    EXPECT_NO_THROW(help().showContext(6900));
    EXPECT_FALSE(shell().open(QStringLiteral("https://example.com/")));
}

TEST(CommonDialogs, ARegisteredServiceAnswersUntilItIsUnregistered)
{
    ScriptedDialogs dialogs;
    setCommonDialogService(&dialogs);
    EXPECT_EQ(commonDialogs().openFile(FileDialogRequest{{}, {}, QStringLiteral("/data"), {}, {}}),
              QStringLiteral("/data/a.TRS"));
    commonDialogs().printerSetup(64);
    EXPECT_EQ(dialogs.setUpFlags, 64);
    setCommonDialogService(nullptr);
    EXPECT_EQ(commonDialogs().chooseColour(0x8000), 0x8000);
}
