// A study exported as a zip archive of its .TRS text and its note.

#include "EvaluationSupport.h"
#include "StoredCompanyFixture.h"

#include "platform/runtime/Codec1252.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>

namespace {

// Exports a stored company's study with exportAdd, then unpacks the archive with ReadArchive and
// compares entry names, order and bytes with the study's own text and note. The failing cases
// expect false and a message, and the one for a study without quarters also expects an empty
// folder.
class ZipExport : public StoredLibrary {
protected:
    ZipExport() : StoredLibrary({TenYearCompany()}) { QDir().mkpath(folder); }

    std::optional<std::vector<zipfile::ZipEntry>> entriesOf(const QString& path)
    {
        QString error;
        return zipfile::ReadArchive(path, 1 << 20, error);
    }

    // Initialised from the base class's home before the constructor body runs, so mkpath there has
    // the full path.
    const QString folder = home.file(QStringLiteral("export"));
};

TEST_F(ZipExport, HoldsTheTextFileAndTheNote)
{
    auto trs = loaded(storedId());
    trs->ticker = QStringLiteral("AB.C");
    trs->note = QStringLiteral("Buy below 30 \u00E9t\u00E9");
    trs->noteLoaded = true;
    const QString path = folder + QStringLiteral("/AB_C.ZIP");
    ASSERT_TRUE(trs->exportAdd(path));

    const auto entries = entriesOf(path);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2u);
    // The entries bear the archive's base name AB_C, while the ticker inside the text keeps its
    // dot, as the read-back below shows.
    EXPECT_EQ(entries->at(0).name, QStringLiteral("AB_C.TRS"));
    EXPECT_EQ(entries->at(0).data, rt::toCp1252(trs->TRSToString()));
    EXPECT_EQ(entries->at(1).name, QStringLiteral("AB_C.txt"));
    EXPECT_EQ(entries->at(1).data, rt::toCp1252(trs->note));
    // Hidden files are listed too, so a working file left beside the archive would fail the test.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("AB_C.ZIP")});

    // The text reads back as a study.
    clsTRS back;
    EXPECT_TRUE(back.StringToTRS(rt::fromCp1252(entries->at(0).data)));
    EXPECT_EQ(back.ticker, QStringLiteral("AB.C"));
}

TEST_F(ZipExport, AStudyWithoutANoteGetsAnEmptyNoteEntry)
{
    auto trs = loaded(storedId());
    const QString path = folder + QStringLiteral("/AGI.ZIP");
    ASSERT_TRUE(trs->exportAdd(path));
    const auto entries = entriesOf(path);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ(entries->at(1).name, QStringLiteral("AGI.txt"));
    EXPECT_TRUE(entries->at(1).data.isEmpty());
}

TEST_F(ZipExport, AStudyThatCannotBeWrittenGivesNoArchive)
{
    clsTRS empty(nullptr); // no quarters: its text cannot be built
    empty.ticker = QStringLiteral("XYZ");
    const QString path = folder + QStringLiteral("/XYZ.ZIP");
    EXPECT_FALSE(empty.exportAdd(path));
    EXPECT_EQ(messages.last().title, QStringLiteral("Export Error"));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ZipExport, AFolderThatCannotBeWrittenIsReported)
{
    auto trs = loaded(storedId());
    // The fixture makes only the export folder itself, so the subfolder in this path does not
    // exist and the file cannot be created.
    EXPECT_FALSE(trs->exportAdd(folder + QStringLiteral("/missing/AGI.ZIP")));
    EXPECT_FALSE(messages.last().text.isEmpty());
    EXPECT_EQ(messages.last().buttons, MessageButtons::OK);
}

} // namespace
