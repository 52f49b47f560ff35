// The export windows and the ticker-list window: what they offer, what they hand on,
// and what they write.
#include "FakeExchangeService.h"
#include "RegistrySupport.h"

#include "FakePortfolioService.h"
#include "FinderBuilder.h"
#include "PrinterDialogs.h"

#include "exchange/TickerListFile.h"
#include "exchange/forms/FolderFiles.h"
#include "exchange/forms/frmExport.h"
#include "exchange/forms/frmExportCompany.h"
#include "exchange/forms/frmImportTickerList.h"
#include "exchange/forms/frmOverwrite.h"

#include "frame/DataSubscription.h"
#include "frame/ExportWindows.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsStrPass.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/TickerListWindow.h"

#include "platform/runtime/Convert.h"
#include "platform/zip/ZipArchive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The picture is written only when VELDRIN_REVIEW_DIR names a folder. With the variable unset or
// empty the call does nothing, so an ordinary run leaves no images behind.
void saveForReview(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails instead
// of stopping the test. A missing file and an empty one therefore look alike here.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives each test its own settings file and an empty "out" folder under the test's home, and the
// helpers that read grids and combo boxes back as string lists.
class ExportWindows : public Registry {
protected:
    ExportWindows()
    {
        // The path is global, so it is set in the constructor, before a test body can store a
        // setting or build a window that reads one.
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        folder = home.file(QStringLiteral("out"));
        QDir().mkpath(folder);
    }
    ~ExportWindows() override
    {
        // Both are globals that outlive the fixture. A test may switch ShowLibraryOptions on
        // without switching it off again; this reset keeps the next test from seeing the extra
        // export kind or a settings path in a home that has gone.
        ShowLibraryOptions = false;
        SettingsFilePath.clear();
    }

    static QStringList comboTexts(const QComboBox& box)
    {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    }
    // Reads one column from top to bottom. Row 0 holds the headings and is left out, so a grid
    // with no entries gives an empty list.
    static QStringList column(const grid::FlexGrid& grid, int col)
    {
        QStringList cells;
        for (int row = 1; row < grid.Rows(); ++row)
            cells << grid.TextMatrix(row, col);
        return cells;
    }
    // Selects the available rows of these tickers and adds them.
    static void add(frmExport& window, const QStringList& tickers)
    {
        grid::FlexGrid& available = window.available();
        for (int row = 1; row < available.Rows(); ++row) {
            // Column 2 holds the ticker. A wanted ticker that the grid lacks is passed over
            // silently, and the additions follow the grid's order, not the order of the list
            // passed in.
            if (tickers.contains(available.TextMatrix(row, 2))) {
                // One row is selected and added at a time, so wanted tickers that lie apart in the
                // grid do not bring in the rows between them.
                available.select(row, 0, row, 3);
                window.buttonClicked(QStringLiteral("selectsome"));
            }
        }
    }

    // Stands in for the file and folder dialogs. It records each request, and a folder request
    // counts as cancelled until a test sets folderAnswer.
    PrinterDialogs dialogs;
    QString folder;
};

TEST_F(ExportWindows, TheExportWindowOffersItsKindsAndKeepsEachCompanyOnceInNameOrder)
{
    {
        // This window lives in its own scope and is built while ShowLibraryOptions is still off,
        // so it offers five kinds. The one built after the flag is set offers six.
        frmExport window;
        EXPECT_EQ(comboTexts(window.exportFormat()),
                  (QStringList{"Harrowgate SDF Datafile", "Veldrin Format", "Ambrel 'TRS' Files", "ASCII Ticker List",
                               "Veldrin Stock Library"}));
        EXPECT_EQ(window.exportFormat().itemData(3).toInt(), 3);
    }
    ShowLibraryOptions = true;
    frmExport window;
    window.show();
    EXPECT_EQ(window.exportFormat().count(), 6);
    EXPECT_EQ(window.exportFormat().currentIndex(), 0);
    EXPECT_EQ(comboTexts(window.portfolioList()), (QStringList{"*Stock Library*", "Open Stocks"}));
    EXPECT_EQ(window.portfolioList().currentIndex(), 0) << "no company window open";
    // OK stays off while no company has been picked; it comes on with a selection and goes off
    // again after RemoveAll.
    EXPECT_FALSE(window.buttonPanel().okEnabled());

    add(window, {QStringLiteral("D'AMC")});
    // D'AMC is added a second time, together with AGI. The result must hold it once, with AGI
    // first although it came later, because Ashgrove sorts before D'Amico. The apostrophe in both
    // ticker and name has to survive the trip.
    add(window, {QStringLiteral("AGI"), QStringLiteral("D'AMC")});
    EXPECT_EQ(column(window.selected(), 2), (QStringList{"AGI", "D'AMC"}));
    // Adding everything to a list that already holds two companies brings in only the third, and
    // Birchwood Foods lands between the two by name rather than at the end.
    window.buttonClicked(QStringLiteral("SelectAll"));
    EXPECT_EQ(column(window.selected(), 1),
              (QStringList{"Ashgrove Instruments", "Birchwood Foods", "D'Amico Marine"}));
    EXPECT_TRUE(window.buttonPanel().okEnabled());
    EXPECT_TRUE(window.button(frmExport::RemoveAll).isEnabled());
    saveForReview(window, QStringLiteral("frmExport"));

    window.buttonClicked(QStringLiteral("RemoveAll"));
    EXPECT_FALSE(window.buttonPanel().okEnabled());
}

TEST_F(ExportWindows, ACancelledDestinationKeepsTheWindowAndAChosenOneIsRemembered)
{
    // Stored before the first OK, so that the folder request below can be seen to start from the
    // remembered location.
    PutIniSetting(QStringLiteral("Export"), QStringLiteral("DefaultLocation"), home.path());
    frmExport window;
    window.show();
    window.exportFormat().setCurrentIndex(3); // "ASCII Ticker List"
    add(window, {QStringLiteral("BWF"), QStringLiteral("AGI")});
    // No folder answer is set yet, so this OK meets a cancelled dialog. The window must stay open
    // with its buttons usable and its selection intact, so that the user can try again.
    window.OkClicked();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.buttonPanel().okEnabled());
    EXPECT_TRUE(window.buttonPanel().cancelEnabled());
    EXPECT_EQ(dialogs.folderRequests, (std::vector<PrinterDialogs::FolderRequest>{
                                          {home.path(), QStringLiteral("Select Export Destination"), 8630}}));
    EXPECT_EQ(column(window.selected(), 2), (QStringList{"AGI", "BWF"}));

    // The same window now gets a folder. That the second OK succeeds without picking the companies
    // again shows that the cancelled attempt lost nothing.
    dialogs.folderAnswer = folder;
    window.OkClicked();
    EXPECT_FALSE(window.isVisible());
    // One ticker stands on each line, in name order and not in the order of adding, with CR LF
    // endings and one empty line at the end.
    EXPECT_EQ(contents(folder + QStringLiteral("/Tickers.txt")), QByteArray("AGI\r\nBWF\r\n\r\n"));
    // The setting held home.path() until now; only the completed export replaces it with the
    // chosen folder.
    EXPECT_EQ(GetIniSetting(QStringLiteral("Export"), QStringLiteral("DefaultLocation")), folder);
}

TEST_F(ExportWindows, TheLibraryKindFillsTheNewLibrary)
{
    const QString otherPath = home.file(QStringLiteral("copy.mdb"));
    frmExport window;
    // Takes the place of the step that creates a new library: it builds one with no companies and
    // returns its path. The database is closed first, so that the export can open the file itself.
    window.setNewLibraryMaker([&otherPath] {
        BuildLibrary(otherPath, {}).database->close();
        return otherPath;
    });
    window.exportFormat().setCurrentIndex(4);
    add(window, {QStringLiteral("BWF")});
    window.OkClicked();
    // The maker has already supplied the destination, so this kind must not ask for a folder as
    // the others do.
    EXPECT_TRUE(dialogs.folderRequests.empty());
    // The library is opened again from disk, so the check sees what was really written. It began
    // empty, so a first row can only come from the export.
    const std::unique_ptr<db::Database> other = db::Database::open(otherPath);
    db::Snapshot names = other->openQuery(QStringLiteral("SELECT Name FROM Company"));
    ASSERT_FALSE(names.eof());
    EXPECT_EQ(rt::CStr(names.field(0)), QStringLiteral("Birchwood Foods"));
}

TEST_F(ExportWindows, AnExportTellsOfUnsavedChangesInACompanyWindow)
{
    CompanyWindow* open = registry.GetCompany(bwf());
    ASSERT_NE(open, nullptr);
    open->TRSDataLoadSource = clsTRS::StockLibrary; // as the company window's load sets it
    // Marks the open company as changed but not saved, the state in which what the window shows
    // and what the library holds can differ.
    open->setBlnDirty(true);
    frmExport window;
    // With a company window open the list starts on "Open Stocks"; with none open it starts on
    // "*Stock Library*", as the first test shows.
    EXPECT_EQ(window.portfolioList().currentText(), QStringLiteral("Open Stocks"));
    window.exportFormat().setCurrentIndex(1); // "Veldrin Format"
    dialogs.folderAnswer = folder;
    window.portfolioList().setCurrentIndex(0);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to make the window react to the new source.
    Q_EMIT window.portfolioList().activated(0);
    add(window, {QStringLiteral("BWF")});
    window.OkClicked();
    ASSERT_FALSE(messages.calls().empty());
    EXPECT_TRUE(messages.calls().front().text.contains(QStringLiteral("Birchwood Foods")));
    EXPECT_TRUE(messages.calls().front().text.contains(QStringLiteral("as the stock library holds them")));
    // The message informs and does not block: the file is still written after it.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/BWF.VDX")));
}

// One way of leaving the overwrite question: which button is pressed, whether the "don't show
// again" box is ticked, and the number expected back.
struct OverwriteButtonCase {
    bool yes;
    bool checked;
    std::int16_t answer;
};

TEST_F(ExportWindows, TheOverwriteQuestionAnswersByButtonAndBox)
{
    // The answer combines two choices: No adds 2 and a ticked box adds 1. Yes with the box clear
    // gives 0, and No with the box ticked gives 2 + 1 = 3.
    const OverwriteButtonCase cases[] = {{true, false, 0}, {true, true, 1}, {false, false, 2}, {false, true, 3}};
    for (const OverwriteButtonCase& c : cases) {
        clsStrPass pass;
        pass.strResult = QStringLiteral("/tmp/AGI.TRS already exists.");
        // 99 is none of the four answers, so a click that failed to write its result would show
        // up, even in the case that expects 0.
        pass.intResult = 99;
        frmOverwrite window;
        // The window gets a pointer and writes the answer through it at the click, so the pass
        // object has to live until then.
        window.setIstrPass(&pass);
        EXPECT_EQ(window.text().text(), pass.strResult);
        window.dontShowAgain().setChecked(c.checked);
        if (c.yes)
            window.yesClicked();
        else
            window.noClicked();
        EXPECT_EQ(pass.intResult, c.answer) << c.yes << c.checked;
    }
    frmOverwrite window;
    clsStrPass pass;
    pass.strResult = folder + QStringLiteral("/AGI.TRS already exists.  \r\n\r\nDo you want to overwrite it?  ");
    window.setIstrPass(&pass);
    window.show();
    saveForReview(window, QStringLiteral("frmOverwrite"));
}

class OneCompanyExport : public ExportWindows {
protected:
    // Builds the one-entry parameter set that the window takes: a study under "trs" or a library
    // id under "companyID".
    std::shared_ptr<clsCollector> bag(const char* key, const rt::Variant& value)
    {
        auto parameters = std::make_shared<clsCollector>();
        parameters->add(value, QString::fromLatin1(key));
        return parameters;
    }
    // Runs one whole export without showing the window: parameters, then folder, format, zip
    // choice and OK. A failed ASSERT in here ends only this helper, so the calling test carries on
    // to its own checks.
    void exportWith(const std::shared_ptr<clsCollector>& parameters, int format, bool zip)
    {
        frmExportCompany window;
        window.setParameters(parameters);
        ASSERT_TRUE(window.folders().goTo(folder));
        window.formatClicked(format);
        window.zipIt().setChecked(zip);
        window.OkClicked();
    }
};

TEST_F(OneCompanyExport, TheWindowShowsTheFormatsAndRemembersItsFolder)
{
    // Written before the window is built, because the window takes its starting folder from this
    // setting.
    PutIniSetting(QStringLiteral("Export"), QStringLiteral("DefaultLocation"), folder);
    frmExportCompany window;
    window.show();
    EXPECT_EQ(window.folders().folder(), folder);
    EXPECT_TRUE(window.formatButton(frmExportCompany::VeldrinFormat).isChecked());
    EXPECT_FALSE(window.zipIt().isVisible());
    EXPECT_TRUE(window.description().text().startsWith(QStringLiteral("The Veldrin format will preserve")));
    window.formatClicked(frmExportCompany::TrsFormat);
    // A Qt widget counts as visible only when its window is shown too, so the show() above is
    // needed for this check to mean anything. The zip box belongs to the TRS format and is hidden
    // under the Veldrin one.
    EXPECT_TRUE(window.zipIt().isVisible());
    EXPECT_FALSE(window.zipIt().isChecked());
    EXPECT_EQ(window.description().text(),
              QStringLiteral("The TRS format can be used by all Ambrel analysis software.  This format has no place "
                             "for notes and some other Veldrin specific items."));
    saveForReview(window, QStringLiteral("frmExportCompany"));
}

TEST_F(OneCompanyExport, AWindowsOwnStudyIsExportedAsItStands)
{
    auto own = std::make_shared<clsTRS>();
    ASSERT_TRUE(own->DBtoTRS(agi()));
    // The name and ticker are changed in memory only, so the exported file tells whether the
    // window's study or the stored row was used.
    own->Name = QStringLiteral("Ashgrove Instruments (edited)");
    own->ticker = QStringLiteral("BRK.B");
    exportWith(bag("trs", rt::Variant(rt::ObjectRef(own))), frmExportCompany::TrsFormat, false);
    clsTRS back;
    // The dot in BRK.B becomes an underscore in the file name, which leaves the one before the
    // extension as the only dot.
    ASSERT_TRUE(back.filetoTRS(folder + QStringLiteral("/BRK_B.TRS"))) << messages.last().text.toStdString();
    EXPECT_EQ(back.Name, own->Name) << "the window's study, not the library's row";

    exportWith(bag("trs", rt::Variant(rt::ObjectRef(own))), frmExportCompany::TrsFormat, true);
    QString error;
    const auto entries = zipfile::ReadArchive(folder + QStringLiteral("/BRK_B.ZIP"), 1 << 20, error);
    ASSERT_TRUE(entries) << error.toStdString();
    ASSERT_FALSE(entries->empty());
    EXPECT_EQ(entries->front().name, QStringLiteral("BRK_B.TRS"));
    // Neither export raised a message, although BRK_B.TRS from the first was already in the folder
    // when the zipped one began.
    EXPECT_TRUE(messages.calls().empty());
}

// An imported study in its window, never saved: its own years, quarters and prices go out.
TEST_F(OneCompanyExport, AStudyNotInTheLibraryExportsItsOwnHistory)
{
    clsTRS stored;
    ASSERT_TRUE(stored.DBtoTRS(agi()));
    // Gives the study one known price, so there is at least one month to find again after the
    // export.
    stored.prices.SetPrice(2004, 6, rt::Variant(31.5));
    stored.CurrentPriceDate = rt::DateSerial(2004, 12, 20);
    auto imported = std::make_shared<clsTRS>();
    // The round trip through text yields a study with the same history but no library id. The
    // check for 0 makes sure that the export cannot fall back on a stored row.
    ASSERT_TRUE(imported->StringToTRS(stored.TRSToString()));
    ASSERT_EQ(imported->companyID, 0);
    exportWith(bag("trs", rt::Variant(rt::ObjectRef(imported))), frmExportCompany::VeldrinFormat, false);
    clsTRS back;
    ASSERT_TRUE(back.VDXFileToTRS(folder + QStringLiteral("/AGI.VDX")));
    for (std::int16_t position = 1; position <= 10; ++position)
        EXPECT_TRUE(back.AnnualData.getData(AnnualIndex::Sales, rt::Variant(position)) ==
                    stored.AnnualData.getData(AnnualIndex::Sales, rt::Variant(position)))
            << position;
    for (int k = 1; k <= clsTRS::VisibleQuarters; ++k)
        EXPECT_TRUE(back.GetQtrData(QuarterIndex::EPS, k) == stored.GetQtrData(QuarterIndex::EPS, k)) << k;
    // Counts the months that hold a price. Without it, two price tables that were both empty would
    // compare equal in all 96 months and the test would pass on nothing.
    int priced = 0;
    for (int year = 1999; year <= 2006; ++year) {
        for (int month = 1; month <= 12; ++month) {
            EXPECT_EQ(back.prices.GetPrice(year, month), imported->prices.GetPrice(year, month)) << year << "/" << month;
            priced += back.prices.GetPrice(year, month) != rt::Currency() ? 1 : 0;
        }
    }
    EXPECT_GT(priced, 0);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(OneCompanyExport, AnExistingZipIsReplacedOnlyAfterAYes)
{
    const QString archive = folder + QStringLiteral("/AGI.ZIP");
    // The file object closes when the lambda returns, so the old bytes are on disk before the
    // export looks for them.
    const auto writeOld = [&] {
        QFile old(archive);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old archive");
    };
    const auto oldKept = [&] {
        QFile file(archive);
        return file.open(QIODevice::ReadOnly) && file.readAll() == "old archive";
    };
    writeOld();
    // Sets the reply to the next question. Declining gives two messages, the question and then the
    // notice that nothing was exported.
    messages.script({MessageAnswer::No});
    exportWith(bag("companyID", rt::Variant(agi())), frmExportCompany::TrsFormat, true);
    ASSERT_EQ(messages.calls().size(), 2u);
    EXPECT_EQ(messages.calls()[0].text,
              QStringLiteral("File already exists at the selected destination.  Do you want to overwrite it?"));
    EXPECT_EQ(messages.last().text, QStringLiteral("File was not exported successfully"));
    EXPECT_TRUE(oldKept());

    messages.script({MessageAnswer::Yes});
    exportWith(bag("companyID", rt::Variant(agi())), frmExportCompany::TrsFormat, true);
    // The recorded messages add up over the whole test: two from the declined export and one
    // question from this one. A fourth would mean that the accepted export had also reported a
    // failure.
    EXPECT_EQ(messages.calls().size(), 3u) << "the question alone";
    EXPECT_FALSE(oldKept());
    QString error;
    EXPECT_TRUE(zipfile::ReadArchive(archive, 1 << 20, error)) << error.toStdString();
}

TEST_F(OneCompanyExport, ALibraryCompanyIsLoadedAndEveryFailureIsTold)
{
    exportWith(bag("companyID", rt::Variant(bwf())), frmExportCompany::VeldrinFormat, false);
    clsTRS back;
    EXPECT_TRUE(back.VDXFileToTRS(folder + QStringLiteral("/BWF.VDX")));
    EXPECT_EQ(back.Name, QStringLiteral("Birchwood Foods"));
    EXPECT_TRUE(messages.calls().empty());

    // No company has this id, so nothing can be loaded, and the user must be told rather than left
    // with a silent failure.
    exportWith(bag("companyID", rt::Variant(std::int32_t{987654})), frmExportCompany::VeldrinFormat, false);
    EXPECT_EQ(messages.last().text, QStringLiteral("File was not exported successfully"));
    // Declining to replace the file is no success either.
    messages.script({MessageAnswer::No});
    // BWF.VDX is still there from the first export of this test, which is why the overwrite
    // question comes up and uses the scripted No.
    exportWith(bag("companyID", rt::Variant(bwf())), frmExportCompany::VeldrinFormat, false);
    EXPECT_EQ(messages.last().text, QStringLiteral("File was not exported successfully"));
}

TEST_F(OneCompanyExport, TheRegistryHandsTheCompanyIdToTheWindow)
{
    FakeExchangeService exchange;
    std::vector<std::int32_t> ids;
    // Catches the parameters in place of opening a window, and keeps the id that the registry put
    // under "companyID".
    exchange.exportCompanyWindow = [&ids](const std::shared_ptr<clsCollector>& parameters) {
        ids.push_back(rt::CLng(parameters->item(QStringLiteral("companyID"))));
    };
    registry.ExportOneCompany(damc());
    // The handler refers to the local ids vector, which is destroyed before the service, so it is
    // taken away first.
    exchange.exportCompanyWindow = {};
    EXPECT_EQ(ids, std::vector<std::int32_t>{damc()});
}

class TickerList : public ExportWindows {
protected:
    TickerList()
    {
        // Supplies the companies against which typed and imported tickers are looked up.
        BuildFinderDatabase(home.file(QStringLiteral("Company.mdb")));
        // The association's service, which answers nothing here: no internet is registered.
        SaveSubscriptionSettings(QStringLiteral("Ambrel S&P Data Feed"), QStringLiteral("3"), QString(),
                                 QStringLiteral("3"));
    }

    // Types a ticker and looks it up at once. The timer must have been started by the text, but
    // the test does not wait out its second and calls the lookup directly.
    void type(frmImportTickerList& window, const QString& text)
    {
        window.tickerBox().setText(text);
        EXPECT_TRUE(window.lookUpTimer().isActive() || text.isEmpty());
        window.lookUpTypedTicker();
    }
    static QStringList tickers(frmImportTickerList& window) { return column(window.list(), 2); }
};

TEST_F(TickerList, TypedTickersAreLookedUpAndAClearedRowGoes)
{
    frmImportTickerList window;
    window.show();
    EXPECT_FALSE(window.buttonPanel().okEnabled());
    EXPECT_FALSE(window.quickViewButton().isEnabled());
    EXPECT_FALSE(window.hint().isVisible());

    // The hyphen is dropped while typing, so the box holds only the letters.
    window.tickerBox().setText(QStringLiteral("IBM-X"));
    EXPECT_EQ(window.tickerBox().text(), QStringLiteral("IBMX"));
    EXPECT_EQ(window.lookUpTimer().interval(), 1000);
    // The lookup takes the first ticker at or after the typed text, whatever its case, so "ib"
    // finds IBKR. The empty string after it is the blank row kept for the next entry.
    type(window, QStringLiteral("ib"));
    EXPECT_EQ(tickers(window), (QStringList{"IBKR", ""}));
    EXPECT_EQ(window.companyBox().text(), QStringLiteral("Interactive Brokers"));
    EXPECT_EQ(window.list().TextMatrix(1, 0), QStringLiteral("NOPATH"));
    EXPECT_TRUE(window.hint().isVisible());
    EXPECT_TRUE(window.buttonPanel().okEnabled());

    window.moveRows(1);
    type(window, QStringLiteral("GE"));
    window.moveRows(1);
    // Nothing sorts at or after ZZZ, so the user is told and the row stays blank instead of taking
    // a wrong company.
    type(window, QStringLiteral("ZZZ"));
    EXPECT_EQ(messages.last().text, QStringLiteral("Company Not Found"));
    EXPECT_EQ(tickers(window), (QStringList{"IBKR", "GE", ""}));
    saveForReview(window, QStringLiteral("frmImportTickerList"));

    // Two steps up lead from the blank third row past GE to IBKR, and the boxes follow the current
    // row.
    window.moveRows(-1);
    window.moveRows(-1);
    EXPECT_EQ(window.tickerBox().text(), QStringLiteral("IBKR"));
    EXPECT_TRUE(window.quickViewButton().isEnabled());
    // Emptying the ticker box removes its row at once, with no lookup. GE is left, so OK stays
    // enabled.
    window.tickerBox().clear();
    EXPECT_EQ(tickers(window), (QStringList{"GE", ""}));
    EXPECT_TRUE(window.buttonPanel().okEnabled());
}

TEST_F(TickerList, AListFileWithUnknownDuplicateBlankAndHostileEntriesHandsOverEachKnownTickerOnce)
{
    const QString path = home.file(QStringLiteral("list.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The ticker is the text before a comma or tab, and case does not matter: "GM,General Motors"
    // and "gm" both give GM, and "GE\tNYSE" gives GE. Empty lines and lines of blanks add no row.
    file.write("GM,General Motors\r\n\r\n   \r\nzzzz\r\n' OR 1=1 --\r\ngm\r\n../../etc\r\nGE\tNYSE\r\n");
    file.close();
    dialogs.openAnswer = path;

    frmImportTickerList window;
    window.importTickerList();
    EXPECT_EQ(dialogs.opened.title, QStringLiteral("Select file with list of ticker symbols"));
    EXPECT_EQ(dialogs.opened.filter, QStringLiteral("Text Files|*.txt|Scoutwell Result|*.fls|All Files|*.*"));
    // "zzzz" and the hostile line find nothing at or after them; "../../etc" reduces to
    // "etc", which finds the next ticker in order.
    EXPECT_EQ(tickers(window), (QStringList{"GM", "GM", "GE", "GE", ""}));
    EXPECT_TRUE(messages.calls().empty()) << "entries not found are skipped silently";

    // Several tickers go into the library through the subscription, which answers nothing.
    FakePortfolioService portfolios;
    portfolios.answer = -1;
    window.OkClicked();
    EXPECT_EQ(portfolios.asked.size(), 1u);
    // The list shows GM and GE twice each, but each is named once here: duplicates are dropped
    // when the tickers are handed over, not when they are read.
    EXPECT_EQ(messages.last().text, QStringLiteral("These files had problems: \r\nGM\r\nGE\r\n"));
}

TEST_F(TickerList, AListFileThatCannotBeReadIsRefusedAndTheListStaysAsItWas)
{
    const QString tooLarge = home.file(QStringLiteral("large.txt"));
    QFile file(tooLarge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("GE\r\n");
    // The file already holds the 4 bytes of "GE" and its line end, so the padding brings it to
    // exactly one byte over the limit. The valid first line would show if part of the file were
    // imported before the refusal.
    file.write(QByteArray(tickerlist::MaxFileBytes + 1 - file.size(), ' '));
    file.close();
    const struct {
        QString path;
        QString reason;
    } refused[] = {{tooLarge, QStringLiteral("it is larger than 16 MB")},
                   {home.file(QStringLiteral("missing.txt")), QStringLiteral("No such file or directory")}};

    frmImportTickerList window;
    // Puts one company in the list first, so that a refusal which cleared or changed it would be
    // noticed.
    type(window, QStringLiteral("ib"));
    for (const auto& list : refused) {
        window.importTickerFile(list.path);
        EXPECT_EQ(messages.last().text, list.path + QStringLiteral(" cannot be read as a ticker list: ") + list.reason +
                                            QStringLiteral("."));
        EXPECT_EQ(tickers(window), (QStringList{"IBKR", ""})) << "the list stays as it was";
    }
}

TEST_F(TickerList, AnEmptyListKeepsOkDisabledAndTheRegistryShowsTheWindow)
{
    FakeExchangeService exchange;
    int shown = 0;
    exchange.tickerListWindow = [&shown] { ++shown; };
    registry.ImportAmbrel();
    // Removed again because the handler refers to a local counter.
    exchange.tickerListWindow = {};
    EXPECT_EQ(shown, 1);

    frmImportTickerList window;
    window.importTickerFile(home.file(QStringLiteral("missing.txt")));
    // An empty list still has its blank entry row, hence one empty string and not an empty list.
    // That row does not count as a ticker, so OK stays disabled.
    EXPECT_EQ(tickers(window), QStringList{""});
    EXPECT_FALSE(window.buttonPanel().okEnabled());
}

} // namespace
