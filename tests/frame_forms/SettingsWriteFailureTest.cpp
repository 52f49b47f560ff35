#include "frame/Settings.h"

#include "FakeMainWindowService.h"
#include "FakeMessageService.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The folder refuses new files for the object's lifetime: by its mode, or where the test
// runs as root by the immutable attribute. holds() is false when neither does.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : m_path(path)
    {
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
        if (writable())
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
        m_holds = !writable();
    }
    ~ReadOnlyFolder()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool holds() const { return m_holds; }

private:
    bool writable() const
    {
        QFile probe(m_path + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return false;
        probe.remove();
        return true;
    }

    QString m_path;
    bool m_immutable = false;
    bool m_holds = false;
};

} // namespace

// A read-only program folder: the first run's defaults and every later change cannot be
// written. The user is told once, from the event loop rather than from inside the write,
// with the file and the reason; a failure whose message would come after the main window
// has gone is not told.
TEST(SettingsWriteFailure, AReadOnlyProgramFolderIsToldOnceWithTheFileAndTheReason)
{
    TempHome home;
    ReadOnlyFolder folder(home.path());
    if (!folder.holds())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    FakeMessageService messages;
    const QString settingsFile = home.file(QStringLiteral("vd.ini"));
    const QString told = QStringLiteral("The settings file ") + settingsFile + QStringLiteral(" cannot be written (");
    {
        FakeMainWindowService main;
        LoadSettings();
        EXPECT_TRUE(messages.calls().empty()) << "not from inside the write";
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.calls().size(), 1u);
        const MessageRequest& message = messages.calls()[0];
        EXPECT_TRUE(message.text.startsWith(told)) << message.text.toStdString();
        EXPECT_FALSE(message.text.mid(told.size()).startsWith(QLatin1Char(')'))) << "a reason is given";
        EXPECT_EQ(message.icon, MessageIcon::Exclamation);

        PutIniSetting(QStringLiteral("StockLibrary"), QStringLiteral("OptionalFields"), QStringLiteral("20"));
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.calls().size(), 1u) << "once a session";
    }

    // A new session whose failed write comes as the main window closes.
    {
        FakeMainWindowService main;
        LoadSettings();
    }
    PutIniSetting(QStringLiteral("frmCompany"), QStringLiteral("Width"), QStringLiteral("9000"));
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.calls().size(), 1u) << "nothing after the main window has gone";
    EXPECT_EQ(GetIniSetting(QStringLiteral("StockLibrary"), QStringLiteral("OptionalFields")), IniEmpty);
}
