/*
 * Runs the built launcher as a child process against a server living inside the test process, then
 * inspects the windows that server opened. The fixture puts a library and settings into a
 * temporary home before it builds the application. The launcher tests then listen on a socket
 * named after that home, run the launcher, drain the event queue and look at the open companies,
 * the main window and the messages told. The other tests use the same fixture without a launcher,
 * to check what the application registers for its lifetime and how print set-up and printing share
 * one printer.
 */
#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "LoopbackHttp.h"
#include "TempHome.h"

#include "server/ServerApplication.h"

#include "frame/AutomationEndpoint.h"
#include "frame/CommonDialogs.h"
#include "frame/DialogProcedures.h"
#include "frame/PrintTarget.h"
#include "frame/DataSubscription.h"
#include "frame/SubscriptionLogins.h"
#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "shell/forms/frmVeldrin.h"
#include "study/clsTRS.h"
#include "study/forms/QtStudyWindows.h"
#include "workspace/CompanySheetHost.h"
#include "workspace/CompanyWindow.h"
#include "workspace/clsCompanies.h"

#include "platform/automation/SocketName.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Bounds one whole launcher run, 30 seconds. A launcher that never gets its answer is killed after
// that instead of hanging the test run.
constexpr int LauncherTimeoutMs = 30000;

// The whole road as a user starts it: the real launcher against a server that runs
// in this process (so that its windows can be looked at), on a library that holds the
// fixture company and is named in the program folder's settings.
class OpenTickerEndToEnd : public testing::Test {
protected:
    // The library and the setting that names it are on disk before ServerApplication is built, so
    // it never starts on a half-prepared home.
    OpenTickerEndToEnd()
    {
        BuildLibrary(libraryFile(), {TenYearCompany()});
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Database"), libraryFile(),
                      home.file(QStringLiteral("vd.ini")));
        application = std::make_unique<ServerApplication>();
        messages = std::make_unique<FakeMessageService>();
        endpoint = std::make_unique<AutomationEndpoint>();
    }
    // Takes things down in the reverse order of their creation. A test may have emptied the
    // pointers already; resetting an empty one does nothing.
    ~OpenTickerEndToEnd() override
    {
        endpoint.reset();
        messages.reset();
        application.reset();
    }

    // Runs the launcher while this process serves its calls; its exit code, -1 when
    // it did not end in time.
    int runLauncher(const QStringList& arguments)
    {
        QProcess launcher;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The launcher inherits this process's environment as it is at this moment, including
        // variables a test has just changed, and the offscreen platform spares it a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        launcher.setProcessEnvironment(environment);
        launcher.setProcessChannelMode(QProcess::ForwardedChannels);
        launcher.start(QStringLiteral(VELDRIN_BINARY_DIR "/src/server/veldrin5"), arguments);
        QDeadlineTimer deadline(LauncherTimeoutMs);
        // One long wait would block the event loop that has to serve the launcher's calls, and
        // both sides would stall. So the loop alternates between up to about 20 ms of events and
        // up to 10 ms of waiting for the process.
        while (launcher.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            launcher.waitForFinished(10);
        }
        if (launcher.state() != QProcess::NotRunning) {
            // The second wait collects the killed process before the QProcess goes out of scope.
            launcher.kill();
            launcher.waitForFinished();
            return -1;
        }
        // An exit code means something only after a normal exit, so a crash gives -1 just as a
        // timeout does.
        return launcher.exitStatus() == QProcess::NormalExit ? launcher.exitCode() : -1;
    }

    // Used both for building the library and for the Database setting, so the two cannot name
    // different files.
    QString libraryFile() const { return home.file(QStringLiteral("vd.mdb")); }

    // Declared first, so it exists before the constructor asks it for paths and is destroyed after
    // the members below.
    TempHome home;
    std::unique_ptr<ServerApplication> application;
    std::unique_ptr<FakeMessageService> messages;
    std::unique_ptr<AutomationEndpoint> endpoint;
};

TEST_F(OpenTickerEndToEnd, TickerOnTheCommandLineOpensTheCompanyAtItsFrontPage)
{
    // The endpoint must be listening before the launcher starts, under the name derived from this
    // test's own home folder.
    ASSERT_TRUE(endpoint->listen(automation::SocketName(home.path())));
    ASSERT_EQ(runLauncher({QStringLiteral("T=AGI")}), 0);
    // Runs whatever the opening left in the event queue when the launcher ended, before the
    // windows are looked at.
    QApplication::processEvents();

    ASSERT_NE(Companies(), nullptr);
    EXPECT_EQ(Companies()->Count(), 1);
    CompanyWindow* company = Companies()->GetOpenCompanybyIdOrTicker(QStringLiteral("AGI"));
    ASSERT_NE(company, nullptr) << "the company window of AGI is open";
    EXPECT_EQ(company->trs->Name, QStringLiteral("Ashgrove Instruments"));
    auto* sheet = dynamic_cast<CompanySheetHost*>(company);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->currentViewNumber(), 1) << "the Tressel front page";

    ASSERT_NE(mainWindowService(), nullptr);
    auto* main = qobject_cast<frmVeldrin*>(mainWindowService()->window());
    ASSERT_NE(main, nullptr);
    // The company's window beside the home page.
    QList<QMdiSubWindow*> documents;
    for (QMdiSubWindow* document : main->mdiArea()->subWindowList()) {
        // Subwindows that hold another kind of widget give null here and are not counted.
        if (dynamic_cast<CompanyWindow*>(document->widget()))
            documents << document;
    }
    ASSERT_EQ(documents.size(), 1);
    // The subwindow holds the very object the registry returned, not a second window on the same
    // company.
    EXPECT_EQ(dynamic_cast<CompanyWindow*>(documents.front()->widget()), company)
        << "inside the main window";
    EXPECT_TRUE(documents.front()->isVisible());
    // Setting the variable to an existing folder keeps a picture of the main window for a person
    // to look at. The result of the save is not checked, so it cannot fail the test.
    if (const QString review = qEnvironmentVariable("VELDRIN_REVIEW_DIR"); !review.isEmpty())
        main->grab().save(review + QStringLiteral("/main-window-with-company.png"));
    // A fresh program folder has no web-links database yet; nothing else is told.
    for (const MessageRequest& message : messages->calls())
        EXPECT_EQ(message.text, QStringLiteral("Url Database not found, a new one will be created"));
}

TEST_F(OpenTickerEndToEnd, AFileOnTheCommandLineOpensAsAnImportedCompanyEvenWithTEqualsInItsPath)
{
    // The program's own writer wrote the fixture file.
    const QString folder = home.file(QStringLiteral("at T=1"));
    // The folder name puts the text of a ticker switch inside the path, so a search for T=
    // anywhere in the argument would take the file for a ticker.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/AGI.TRS");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"), file));
    ASSERT_TRUE(endpoint->listen(automation::SocketName(home.path())));
    // The quotes are part of the argument itself: QProcess starts the program without a shell that
    // would strip them.
    ASSERT_EQ(runLauncher({QLatin1Char('"') + file + QLatin1Char('"')}), 0);
    QApplication::processEvents();

    ASSERT_NE(Companies(), nullptr);
    ASSERT_EQ(Companies()->Count(), 1);
    // The library holds a company of the same ticker, so this null, with one company open, shows
    // that the file was read and not the library.
    EXPECT_EQ(Companies()->GetOpenCompanybyIdOrTicker(QStringLiteral("AGI")), nullptr) << "not the library's";
    auto* main = qobject_cast<frmVeldrin*>(mainWindowService()->window());
    ASSERT_NE(main, nullptr);
    CompanyWindow* imported = nullptr;
    for (QMdiSubWindow* document : main->mdiArea()->subWindowList()) {
        // One company is open according to the count above, so keeping the last match is enough.
        if (auto* company = dynamic_cast<CompanyWindow*>(document->widget()))
            imported = company;
    }
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->Caption(), QStringLiteral("Ashgrove Instruments (Imported)"));
    // An imported company counts as changed from the start, though nothing was edited here.
    EXPECT_TRUE(imported->blnDirty());
}

// A ticker the library lacks comes from the association's data service (a loopback
// server here) once the real connection check has found it.
TEST_F(OpenTickerEndToEnd, AnUnknownTickerIsFetchedFromTheSubscriptionAndOpensAsImported)
{
    // Moves the user's configuration folder to a temporary one while server and launcher run, so
    // the test does not depend on what the user has there.
    QTemporaryDir config;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QFile study(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"));
    ASSERT_TRUE(study.open(QIODevice::ReadOnly));
    // The server's answer function holds these bytes by reference, so they are declared before it
    // and outlive it.
    const QByteArray body = study.readAll();
    // The fixture study is returned whatever ticker is asked for, which is why a request for XYZ
    // ends in a window with the fixture company's name. Other paths get a 404.
    LoopbackHttpServer service([&body](const ReceivedRequest& request) {
        return request.target.startsWith("/trsfile?") ? ScriptedAnswer::whole(200, body)
                                                      : ScriptedAnswer::whole(404, {});
    });
    const QString ini = home.file(QStringLiteral("vd.ini"));
    // All three hosts lead to the loopback server, so the connection check and the fetch stay on
    // this machine.
    for (const char* host : {"DataServiceHost", "AmbrelDataHost", "QuoteHost"})
        PutIniSetting(QStringLiteral("Internet"), QString::fromLatin1(host), service.address(), ini);
    SaveSubscriptionSettings(QStringLiteral("Ambrel S&P Data Feed"), QStringLiteral("3"), QString(),
                             QStringLiteral("3"));
    SetAmbrelUserInformation(QStringLiteral("ann@example.org"), QStringLiteral("s3cret"));

    ASSERT_TRUE(endpoint->listen(automation::SocketName(home.path())));
    ASSERT_EQ(runLauncher({QStringLiteral("T=XYZ")}), 0);
    QApplication::processEvents();
    qputenv("XDG_CONFIG_HOME", oldConfig);

    // Exactly one request in all: the connection check may not leave one of its own beside the
    // fetch.
    ASSERT_EQ(service.requests().size(), 1u);
    // The recorded target is just path and query, such as /trsfile?ticker=XYZ, so a made-up host
    // goes in front to let QUrl split it.
    const QUrlQuery query(QUrl(QString::fromLatin1("http://x" + service.requests().front().target)));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("ticker")), QStringLiteral("XYZ"));
    // Full decoding makes the comparison hold even if the sender escaped the at-sign.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded), QStringLiteral("ann@example.org"));
    ASSERT_NE(Companies(), nullptr);
    ASSERT_EQ(Companies()->Count(), 1);
    auto* main = qobject_cast<frmVeldrin*>(mainWindowService()->window());
    ASSERT_NE(main, nullptr);
    CompanyWindow* imported = nullptr;
    for (QMdiSubWindow* document : main->mdiArea()->subWindowList()) {
        if (auto* company = dynamic_cast<CompanyWindow*>(document->widget()))
            imported = company;
    }
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->Caption(), QStringLiteral("Ashgrove Instruments (Imported)"));
    EXPECT_TRUE(imported->blnDirty());
    // Holds with no message at all as well; any other text fails.
    for (const MessageRequest& message : messages->calls())
        EXPECT_EQ(message.text, QStringLiteral("Url Database not found, a new one will be created"));
}

} // namespace

namespace {

TEST_F(OpenTickerEndToEnd, TheApplicationRegistersTheJudgementWindowsForItsLifetime)
{
    // Compared by type, because studyWindows() returns a reference and so still has to answer with
    // something once the application is gone.
    EXPECT_NE(dynamic_cast<QtStudyWindows*>(&studyWindows()), nullptr) << "the page's low-price choice";
    // Done by hand, in the destructor's order, so that the state after the application's end can
    // be seen inside the test.
    endpoint.reset();
    messages.reset();
    application.reset();
    EXPECT_EQ(dynamic_cast<QtStudyWindows*>(&studyWindows()), nullptr);
}

} // namespace

namespace {

// Answers the next print set-up by choosing this file on the printer it sets up.
void chooseFileInNextPrintSetUp(const QString& file)
{
    // The poll has to go on after this function has returned, while the dialog is open, so the
    // timer lives on the heap and removes itself.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, file] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The code runs inside the timer's own signal, so deletion is deferred; stopping it
        // prevents another tick until then.
        poll->deleteLater();
        poll->stop();
        dialog->printer()->setOutputFileName(file);
        // Rejecting closes the dialog without printing. The file was set on the printer directly,
        // so it stays chosen.
        dialog->reject();
    });
    poll->start(10);
}

TEST_F(OpenTickerEndToEnd, PrintSetUpAndPrintingShareTheProgramsOneDialogServiceAndPrinter)
{
    CommonDialogService* atStart = &commonDialogs();
    application->buildApplication();
    EXPECT_EQ(&commonDialogs(), atStart) << "the built program keeps the dialogs the updater would have";
    ASSERT_NE(printTargetService(), nullptr);
    // Starting without an output file means the true below can only come from the set-up.
    ASSERT_FALSE(PrintTargetWritesFile());

    const QString chosen = home.file(QStringLiteral("set up.pdf"));
    chooseFileInNextPrintSetUp(chosen);
    ShowPrinterDialog(64);
    EXPECT_TRUE(PrintTargetWritesFile()) << "the set-up's printer is the one documents go to";
    EXPECT_EQ(printTargetService()->outputFile(), chosen);

    // Now the other direction: a file set on the print target has to show up in the dialog
    // service.
    const QString printed = home.file(QStringLiteral("printed.pdf"));
    printTargetService()->setOutputFile(printed);
    EXPECT_EQ(commonDialogs().printerName(), printed) << "the set-up shows the file last printed to";
}

} // namespace
