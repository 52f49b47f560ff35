// Every caption of the import, export and price windows fits its box and reads on what it
// is drawn on, as each window first shows itself.

#include "CaptionCheck.h"
#include "FakeMessageService.h"
#include "PriceFixtures.h"
#include "TempHome.h"

#include "exchange/forms/frmAddURL.h"
#include "exchange/forms/frmExport.h"
#include "exchange/forms/frmExportCompany.h"
#include "exchange/forms/frmFindFile.h"
#include "exchange/forms/frmImportFile.h"
#include "exchange/forms/frmImportPrices.h"
#include "exchange/forms/frmImportTickerList.h"
#include "exchange/forms/frmOverwrite.h"
#include "exchange/forms/frmSelectTRSs.h"
#include "exchange/forms/frmStalePrices.h"
#include "exchange/forms/frmUpdatePrices.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsStrPass.h"
#include "library/CurrentLibrary.h"
#include "ui/clsCtrlBitmaps.h"

#include "platform/runtime/Date.h"

#include <QDateTime>

#include <functional>

namespace {

// Two of the lines name companies of the test library. NOPE is not among them, so the import
// window is also given a quote without a company.
const QString Quotes = QStringLiteral("XYZ,31.47,3/4/2005,a,b,c,d,e,f,9,30\r\n"
                                      "NOPE,5,3/4/2005,a,b,c,d,e,f,9,30\r\n"
                                      "ABC,20,3/4/2005,a,b,c,d,e,f,9,30\r\n");

// Puts in place the settings file, current library and control pictures that the windows reach
// through globals, then builds each window in a state that fills its captions.
class ExchangeWindowCaptions : public ::testing::Test {
protected:
    // The library file lies inside the temporary home, and members are built in the order of their
    // declaration, so home has to be declared before built.
    ExchangeWindowCaptions()
        : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")),
                             {PricedCompany("Xylo Instruments Inc", "XYZ"), PricedCompany("Abbot", "ABC")}))
    {
        // Points the settings at a file in the temporary folder, so that the windows neither read
        // nor change the user's own.
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        setCurrentLibrary(built.database.get());
        setCtrlBitmaps(&bitmaps);
        built.database->execute(QStringLiteral("UPDATE Company SET CurrentPriceDate = ?"),
                                {rt::Variant(rt::fromQDate(QDate(2005, 12, 27)))});
    }
    // The destructor's body runs before the members are destroyed, so no global is left pointing
    // at a library or bitmaps object that is gone.
    ~ExchangeWindowCaptions() override
    {
        setCtrlBitmaps(nullptr);
        setCurrentLibrary(nullptr);
        SettingsFilePath.clear();
    }


    // Gives a name and a function for each window instead of finished windows, so a window is
    // built only when its function is called.
    std::vector<CaptionRow> rows()
    {
        db::Database& library = *built.database;
        return {
            {"frmImportPrices",
             [&library] {
                 // The quotes are loaded before the window is shown, as its first display is to
                 // have them.
                 auto window = std::make_unique<frmImportPrices>(library);
                 EXPECT_TRUE(window->LoadFileBeforeFormLoad(Quotes, 1));
                 return window;
             }},
            {"frmUpdatePrices", [&library] { return std::make_unique<frmUpdatePrices>(library); }},
            {"frmStalePrices",
             [&library] {
                 // The test clock is in force only while the window is being constructed. The
                 // empty function puts the normal clock back, so the windows built after this one
                 // are not affected.
                 rt::setClockForTesting([] { return QDateTime(QDate(2005, 3, 15), QTime(9, 0)); });
                 // Changes every company in the shared library, and the change stays for windows
                 // built later.
                 library.execute(QStringLiteral("UPDATE Company SET IgnorePriceDate = 0, CurrentPriceDate = ?"),
                                 {rt::Variant(rt::fromQDate(QDate(2005, 12, 27)))});
                 auto window = std::make_unique<frmStalePrices>(library);
                 rt::setClockForTesting({});
                 return window;
             }},
            {"frmExport", [] { return std::make_unique<frmExport>(); }},
            {"frmExportCompany", [] { return std::make_unique<frmExportCompany>(); }},
            {"frmOverwrite",
             [this] {
                 // The window gets a pointer to pass, which is therefore a member of the fixture:
                 // a local would be gone before the returned window is shown.
                 pass.strResult = QStringLiteral("/tmp/AGI.TRS already exists.  \r\n\r\nDo you want to overwrite it?  ");
                 auto window = std::make_unique<frmOverwrite>();
                 window->setIstrPass(&pass);
                 return window;
             }},
            {"frmImportTickerList", [] { return std::make_unique<frmImportTickerList>(); }},
            {"frmImportFile", [] { return std::make_unique<frmImportFile>(); }},
            {"frmFindFile",
             [] {
                 auto window = std::make_unique<frmFindFile>();
                 // Called here because load is a step of its own, apart from the constructor.
                 window->load();
                 return window;
             }},
            {"frmSelectTRSs",
             [] {
                 auto parms = std::make_shared<clsCollector>();
                 // The extension has to be in the collector before the window takes it over with
                 // setParms.
                 parms->item(QStringLiteral("Extension"), rt::Variant(QStringLiteral("TRS")));
                 auto window = std::make_unique<frmSelectTRSs>();
                 window->setParms(parms);
                 return window;
             }},
            {"frmAddURL",
             [this] {
                 // The title and number are filled in before the constructor gets the record. It
                 // too is a member, so it is still there after this function has returned.
                 link.strTitle = QStringLiteral("Add New Internet Address");
                 link.intResult = 1135;
                 return std::make_unique<frmAddURL>(link);
             }},
        };
    }

    // Declared first and so destroyed last, after the library whose file lies in it.
    TempHome home;
    FakeMessageService messages;
    BuiltLibrary built;
    clsCtrlBitmaps bitmaps;
    clsStrPass pass;
    clsStrPass link;
};

TEST_F(ExchangeWindowCaptions, EveryCaptionFitsAndReads)
{
    // Passes a function and not a list, so that the check can ask for freshly built windows.
    ExpectCaptionsReadable([this] { return rows(); });
}

} // namespace
