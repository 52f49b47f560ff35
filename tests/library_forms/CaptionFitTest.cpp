// Every caption of the library windows fits its box and reads on what it is drawn on, as
// each window first shows itself.

#include "CaptionCheck.h"
#include "FakeMessageService.h"
#include "FinderBuilder.h"
#include "TempHome.h"

#include "library/CompanyLocator.h"
#include "library/forms/frmCompanyFinder.h"
#include "library/forms/frmDBUtilities.h"
#include "library/forms/frmDriveSelect.h"
#include "library/forms/frmLibrary.h"
#include "library/forms/frmOpenCompanyDB.h"
#include "library/forms/frmOpenOrNew.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"

#include <functional>

namespace {

// Holds what the windows need while they are shown. The bags are members because windows are given
// references or pointers to them, so they have to outlive each window.
class LibraryWindowCaptions : public ::testing::Test {
protected:
    // SettingsFilePath is shared by the whole program. It points into the temporary home during a
    // test and is cleared afterwards, so that the next test does not find a path to a deleted
    // folder.
    LibraryWindowCaptions() { SettingsFilePath = home.file(QStringLiteral("vd.ini")); }
    ~LibraryWindowCaptions() override { SettingsFilePath.clear(); }


    // Pairs each window's name with a function that builds it, so no window exists until its
    // function is called.
    std::vector<CaptionRow> rows()
    {
        return {
            {"frmLibrary",
             [] {
                 // Only the first action matters here, since it supplies the path on display; the
                 // others do nothing.
                 return std::make_unique<frmLibrary>(LibraryManagerActions{
                     [] { return QStringLiteral("/home/user/Veldrin/vd.mdb"); }, [] {}, [] {}, [] {}});
             }},
            {"frmDBUtilities",
             [] {
                 return std::make_unique<frmDBUtilities>(
                     DatabaseUtilityActions{[](clsCollector&) {}, [](const QString&, int) {}, [] {}, [] {}, [] {}});
             }},
            {"frmDriveSelect",
             [this] {
                 driveBag.item(QStringLiteral("Mode"), QStringLiteral("Backup"));
                 driveBag.item(QStringLiteral("Caption"), QStringLiteral("Backup Database"));
                 driveBag.item(QStringLiteral("Label"), QStringLiteral("Select the destination to backup to:"));
                 return std::make_unique<frmDriveSelect>(
                     driveBag, std::vector<Volume>{{QStringLiteral("/"), "ext4", "/dev/sda1"},
                                                   {QStringLiteral("/media/stick"), "vfat", "/dev/sdb1"}});
             }},
            {"frmOpenCompanyDB", [] { return std::make_unique<frmOpenCompanyDB>(); }},
            {"frmCompanyFinder",
             [this] {
                 // The database is built and opened on the first call only; later calls reuse the
                 // bag.
                 if (!finderBag) {
                     BuildFinderDatabase(home.file(QStringLiteral("Company.mdb")));
                     finderBag = OpenFinderDatabase();
                 }
                 return std::make_unique<frmCompanyFinder>(*finderBag);
             }},
            {"frmOpenOrNew",
             [this] {
                 auto window = std::make_unique<frmOpenOrNew>();
                 window->setParameters(&openBag);
                 return window;
             }},
        };
    }

    TempHome home;
    FakeMessageService messages;
    clsCollector driveBag;
    clsCollector openBag;
    std::shared_ptr<clsCollector> finderBag;
};

TEST_F(LibraryWindowCaptions, EveryCaptionFitsAndReads)
{
    // Passes a function instead of a finished list, so the check can ask for fresh rows.
    ExpectCaptionsReadable([this] { return rows(); });
}

} // namespace
