// Every print command of the program on a printer that writes a PDF file: the file's
// name is asked for before anything is written, Cancel writes nothing, an existing
// file is replaced only when the user agrees; on paper nothing is asked.

#include "ChallengeDialogsSupport.h"
#include "CheckListFixture.h"
#include "FakeMainWindowService.h"
#include "FakeMessageService.h"
#include "QtPrinters.h"
#include "RecordingPrintTarget.h"

#include "checklist/forms/frmQNT.h"
#include "comparison/ChallengeStart.h"
#include "comparison/PVXWindowRules.h"
#include "comparison/forms/ComparisonWindows.h"
#include "comparison/forms/frmChallenge.h"
#include "comparison/forms/frmParivox.h"
#include "portfolio/forms/frmRova.h"
#include "study/clsTRS.h"
#include "workspace/CompanyPrinting.h"
#include "workspace/forms/frmCompany.h"
#include "workspace/forms/frmPrintCompany.h"

#include "frame/ComparisonService.h"
#include "frame/DialogProcedures.h"
#include "frame/PrintTarget.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/PrinterPrintTarget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QByteArray contentOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& fileName, const QByteArray& content)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A library of two studied companies, the first held in a portfolio, and the services
// the five printing windows reach; each window is made when its print runs.
class PrintRoads : public testing::Test {
protected:
    PrintRoads()
    {
        setEventMgr(&bus);
        setComparisonService(&comparisons);
        QDir().mkpath(setting.library.file(QStringLiteral("last")));
        QDir().mkpath(setting.library.file(QStringLiteral("out")));
    }
    ~PrintRoads() override
    {
        QApplication::processEvents();
        setComparisonService(nullptr);
        setEventMgr(nullptr);
    }

    struct Road {
        const char* name;
        QString proposed; // the file name the question proposes
        std::function<void(PrintRoads&)> print;
    };
    static const std::vector<Road>& roads();

    // The print commands, each on a fresh window, with the choices its own dialog hands
    // over (the windows without a dialog print straight away).
    void printCompany()
    {
        auto study = std::make_shared<clsTRS>(&setting.library.database());
        ASSERT_TRUE(study->DBtoTRS(setting.library.id(0)));
        study->CalcDataOnTRS();
        QPointer<frmCompany> window = new frmCompany;
        window->trs = study;
        window->TRSDataLoadSource = clsTRS::StockLibrary;
        window->setTag(QStringLiteral("1"));
        window->load();
        window->showsheet(1);
        clsCollector parms;
        parms.item(QStringLiteral("selections"),
                   CompanyPrinting::SelectionsValue({true, false, false, false, false, false, false}));
        parms.item(QStringLiteral("Copies"), rt::Variant("1"));
        parms.item(QStringLiteral("PrintBlack"), false);
        parms.item(QStringLiteral("result"), true);
        window->PrintSheet(&parms);
        delete window.data();
    }
    void printRova()
    {
        QPointer<frmRova> window = new frmRova;
        window->setTag(QStringLiteral("1"));
        window->load();
        window->LoadPort(-1);
        ASSERT_TRUE(window->hasCompanies());
        window->ChangeView(0);
        clsCollector parms;
        parms.item(QStringLiteral("PageFrom"), std::int16_t{1});
        parms.item(QStringLiteral("PageTo"), std::int16_t{1});
        parms.item(QStringLiteral("PrintROVA"), true);
        parms.item(QStringLiteral("PrintDefense"), true);
        window->PrintROVA(&parms);
        delete window.data();
    }
    void printCheckList()
    {
        QPointer<frmQNT> window = new frmQNT;
        window->myQntData = std::make_shared<clsQNTData>(FilledInCheckList());
        window->trs = std::make_shared<clsTRS>();
        window->load();
        window->showWindow();
        clsCollector parms;
        parms.item(QStringLiteral("Copies"), QStringLiteral("2"));
        window->PrintSheet(&parms);
        window->setBlnDirty(false);
        delete window.data();
    }
    void printParivox()
    {
        auto parms = std::make_shared<clsCollector>();
        std::vector<clsPVXCompany> companies{setting.library.load(0), setting.library.load(1)};
        parms->item(QStringLiteral("Companies"),
                    rt::Variant(rt::ObjectRef(std::make_shared<PVXCompanies>(std::move(companies)))));
        QPointer<frmParivox> window = new frmParivox;
        window->parms = parms;
        window->load();
        window->setTag(QStringLiteral("1"));
        window->setWindowTitle(QStringLiteral("Parivox - Comparison 1"));
        window->show();
        window->PrintSheet();
        delete window.data();
    }
    void printChallenge()
    {
        auto challenge = NewChallengeCollector(ChallengeSetting::HoldingID);
        challenge->item(QStringLiteral("Shares"), 100.0);
        challenge->item(QStringLiteral("price"), 20.0);
        challenge->item(QStringLiteral("TaxRate"), 15.0);
        challenge->item(QStringLiteral("BrokerType"), std::int16_t{1});
        challenge->item(QStringLiteral("ChallengeId"), QString::number(setting.library.id(1)));
        challenge->item(QStringLiteral("result"), true);
        QPointer<frmChallenge> window = new frmChallenge;
        window->setTag(QStringLiteral("1"));
        window->parameters(challenge);
        window->show();
        window->PrintSheet();
        delete window.data();
    }

    ChallengeSetting setting{{ChallengedCompany(QStringLiteral("Alpha Mills"), QStringLiteral("ALP"), 12.0f),
                              ChallengedCompany(QStringLiteral("Beta/Works"), QStringLiteral("BET"), 14.0f)}};
    clsEventMgr bus;
    ComparisonWindows comparisons;
    FakeMainWindowService mainWindow;
    FakeMessageService messages;
    PrinterDialogs dialogs;
};

const std::vector<PrintRoads::Road>& PrintRoads::roads()
{
    static const std::vector<Road> all{
        {"company", QStringLiteral("Alpha Mills.pdf"), &PrintRoads::printCompany},
        {"Rova", QStringLiteral("Portfolio Complete Stock Library.pdf"), &PrintRoads::printRova},
        {"check list", QStringLiteral("Quennet Fixture Instruments.pdf"), &PrintRoads::printCheckList},
        {"Parivox", QStringLiteral("Parivox - Comparison 1.pdf"), &PrintRoads::printParivox},
        {"challenge", QStringLiteral("Challenge for ALP - Alpha Mills.pdf"), &PrintRoads::printChallenge},
    };
    return all;
}

TEST_F(PrintRoads, EachAsksForTheFileBeforeItPrintsAndNothingOnPaper)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString last = setting.library.file(QStringLiteral("last/club.pdf"));
    printer.setOutputFileName(last);
    PrinterPrintTarget target(printer);
    setPrintTargetService(&target);
    write(last, "club");
    for (const Road& road : roads()) {
        SCOPED_TRACE(road.name);
        const QString chosen = setting.library.file(QStringLiteral("out/") + QString::fromUtf8(road.name) +
                                                    QStringLiteral(".pdf"));
        const int asked = dialogs.saveQuestions;
        FakeMessageService said;

        // Cancel in the file dialog: nothing written, nothing said.
        dialogs.saveAnswer.clear();
        road.print(*this);
        EXPECT_EQ(dialogs.saveQuestions, asked + 1);
        EXPECT_EQ(dialogs.asked.fileName, road.proposed);
        EXPECT_EQ(dialogs.asked.folder, QFileInfo(printer.outputFileName()).absolutePath())
            << "the folder of the last file";
        EXPECT_EQ(contentOf(last), QByteArray("club")) << "the remembered file stays";
        EXPECT_TRUE(said.calls().empty());

        // An existing file: No keeps it, Yes replaces it with the print.
        write(chosen, "old");
        dialogs.saveAnswer = chosen;
        said.script({MessageAnswer::No});
        road.print(*this);
        EXPECT_EQ(dialogs.saveQuestions, asked + 2);
        ASSERT_EQ(said.calls().size(), 1u);
        EXPECT_EQ(said.last().title, QStringLiteral("File Exists"));
        EXPECT_EQ(contentOf(chosen), QByteArray("old"));

        said.script({MessageAnswer::Yes});
        road.print(*this);
        EXPECT_EQ(dialogs.saveQuestions, asked + 3) << "one question for the whole print";
        EXPECT_EQ(said.calls().size(), 2u) << "only the question, no failure";
        EXPECT_TRUE(contentOf(chosen).startsWith("%PDF"));
        EXPECT_EQ(printer.outputFileName(), chosen) << "the printed file is the one remembered";
        EXPECT_EQ(contentOf(last), QByteArray("club"));
        printer.setOutputFileName(last);

        // On paper nothing is asked.
        {
            RecordingPrintTarget paper;
            road.print(*this);
            EXPECT_FALSE(paper.documents().empty());
        }
        EXPECT_EQ(dialogs.saveQuestions, asked + 3);
        EXPECT_EQ(said.calls().size(), 2u);
        setPrintTargetService(&target);
    }
    setPrintTargetService(nullptr);
}

// The road of a comparison's file replaced unasked: the menu's set-up shows the file
// printed last, the company's print window is set up and cancelled, and the next print
// still asks for its file.
TEST_F(PrintRoads, NeitherTheMenusSetUpNorOneOfACancelledPrintWaivesTheQuestion)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString comparison = setting.library.file(QStringLiteral("out/Parivox - Comparison 1.pdf"));
    printer.setOutputFileName(comparison);
    PrinterPrintTarget target(printer);
    setPrintTargetService(&target);
    dialogs.saveAnswer = comparison;
    printParivox();
    const QByteArray printed = contentOf(comparison);
    ASSERT_TRUE(printed.startsWith("%PDF"));

    dialogs.acceptSetup = true;
    ShowPrinterDialog(64); // File > Printer Setup, by no print
    auto study = std::make_shared<clsTRS>(&setting.library.database());
    ASSERT_TRUE(study->DBtoTRS(setting.library.id(0)));
    QPointer<frmCompany> window = new frmCompany;
    window->trs = study;
    window->setTag(QStringLiteral("1"));
    window->load();
    bool cancelled = false;
    QTimer::singleShot(0, [&cancelled] {
        if (auto* dialog = qobject_cast<frmPrintCompany*>(QApplication::activeModalWidget())) {
            dialog->printerSetupClick();
            dialog->reject();
            cancelled = true;
        }
    });
    window->PrintSheet(); // Ctrl+P, its own set-up, Cancel
    delete window.data();
    ASSERT_TRUE(cancelled);

    const int asked = dialogs.saveQuestions;
    dialogs.saveAnswer.clear(); // Ctrl+P, OK: the file is asked for; cancelled there
    printCompany();
    EXPECT_EQ(dialogs.saveQuestions, asked + 1);
    EXPECT_EQ(contentOf(comparison), printed) << "the comparison's file stays";
    setPrintTargetService(nullptr);
}

// The file chosen in the printer set-up of a print is the answer for that print's
// next document; a set-up that was cancelled or chose paper answers nothing.
TEST(PrintFileQuestion, AFileChosenInTheSetUpOfAPrintIsNotAskedForAgain)
{
    FakeMessageService messages;
    PrinterDialogs dialogs;
    RecordingPrintTarget target;
    target.toFile = true;
    target.file = QStringLiteral("/tmp/setup.pdf");
    dialogs.saveAnswer = QStringLiteral("/nonexistent-folder/asked.pdf");
    struct Case {
        const char* name;
        bool accepted;
        bool fileChosen;
        int questions; // of the two file documents after the set-up
    };
    for (const Case& c : {Case{"accepted, a file", true, true, 1}, Case{"cancelled", false, true, 2},
                          Case{"accepted, paper", true, false, 2}}) {
        SCOPED_TRACE(c.name);
        const PrintRequest print;
        dialogs.saveQuestions = 0;
        dialogs.acceptSetup = c.accepted;
        target.toFile = c.fileChosen;
        ShowPrinterDialog(64);
        target.toFile = true;
        EXPECT_TRUE(StartPrintDocument(QStringLiteral("One")));
        EXPECT_TRUE(StartPrintDocument(QStringLiteral("Two")));
        EXPECT_EQ(dialogs.saveQuestions, c.questions);
    }
    // Without a printer the availability check of a print opens the set-up itself.
    dialogs.printer.clear();
    dialogs.acceptSetup = true;
    dialogs.saveQuestions = 0;
    {
        const PrintRequest print;
        PrinterAvailable();
        StartPrintDocument(QStringLiteral("One"));
    }
    EXPECT_EQ(dialogs.saveQuestions, 0);
}

// A set-up from the menu, by no print, never waives the question; one within a print
// serves only that print: a print cancelled after it takes it along, and the next
// print (of this window or another) asks again.
TEST(PrintFileQuestion, TheSetUpWaivesTheQuestionOnlyWithinItsOwnPrint)
{
    FakeMessageService messages;
    PrinterDialogs dialogs;
    dialogs.acceptSetup = true;
    dialogs.saveAnswer = QStringLiteral("/nonexistent-folder/asked.pdf");
    RecordingPrintTarget target;
    target.toFile = true;
    target.file = QStringLiteral("/tmp/setup.pdf");
    const struct {
        const char* name;
        std::function<void()> setUp;
    } cases[] = {
        {"from the menu", [] { ShowPrinterDialog(64); }},
        {"in a print that was cancelled",
         [] {
             const PrintRequest cancelled;
             ShowPrinterDialog(64);
         }},
        {"in a print within a print that was cancelled",
         [] {
             const PrintRequest cancelled;
             const PrintRequest inner;
             ShowPrinterDialog(64);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.saveQuestions = 0;
        c.setUp();
        const PrintRequest next;
        EXPECT_TRUE(StartPrintDocument(QStringLiteral("Next")));
        EXPECT_EQ(dialogs.saveQuestions, 1) << "the next print asks for its file";
    }
}

TEST(PrintFileQuestion, TheProposedNameHoldsNoPathCharacters)
{
    struct Case {
        const char* title;
        const char* name;
    };
    for (const Case& c : {Case{"Portfolio: Club", "Portfolio Club.pdf"}, Case{"A/B \\ C*?", "A B C.pdf"},
                          Case{"..hidden", "hidden.pdf"}, Case{"", "Printout.pdf"}}) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(PrintFileNameFor(QString::fromUtf8(c.title)), QString::fromUtf8(c.name));
    }
}

} // namespace
