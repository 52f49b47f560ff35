// The note of a study (its Notes row and the reports of its note window) and its web
// link in the web-links database.

#include "FakeExchangeService.h"
#include "FakeStudyWindows.h"
#include "SavingTestSupport.h"

#include "study/StudyNote.h"
#include "study/VdxFile.h"

#include "frame/clsCollector.h"


namespace {

using V = rt::Variant;
// The expected texts below are put together from this constant and so follow note::Separators if
// it changes. The ASingleSeparatorIsText row is the exception: it spells its characters out and
// has to be kept in step by hand.
const QString SS = note::Separators;

// ---- the note text ----

struct SplitCase {
    const char* name;
    QString text;
    QString notes;
    QString description;
};

class NoteText : public ::testing::TestWithParam<SplitCase> {};

TEST_P(NoteText, SplitsAtTheFirstPairOfSeparators)
{
    // Only the first pair divides the text. With "a", a pair, "b" and another pair, the notes are
    // "a" and the description is "b" with the second pair still behind it, so nothing the user
    // typed is lost.
    const note::Pages pages = note::split(GetParam().text);
    EXPECT_EQ(pages.notes, GetParam().notes);
    EXPECT_EQ(pages.description, GetParam().description);
}

// The lambda names each test after its row. Google Test takes only letters, digits and underscores
// there, and no name twice, so a new row needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(
    Table, NoteText,
    ::testing::Values(SplitCase{"NoSeparatorsIsAllNotes", QStringLiteral("Buy below 30"), QStringLiteral("Buy below 30"), {}},
                      SplitCase{"BothPages", QStringLiteral("Notes") + SS + QStringLiteral("Line 1\r\nLine 2"),
                                QStringLiteral("Notes"), QStringLiteral("Line 1\r\nLine 2")},
                      SplitCase{"JustTheSeparators", SS, {}, {}},
                      SplitCase{"ALaterPairStaysInTheDescription", QStringLiteral("a") + SS + QStringLiteral("b") + SS,
                                QStringLiteral("a"), QStringLiteral("b") + SS},
                      SplitCase{"ASingleSeparatorIsText", QStringLiteral("\u00C8t\u00E9"), QStringLiteral("\u00C8t\u00E9"), {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NoteTextJoin, AlwaysWritesTheSeparators)
{
    // Two empty pages still give the separators and not an empty text. The difference matters to
    // WriteCompanyNote, which deletes the row when the text is empty.
    EXPECT_EQ(note::join({}), SS);
    EXPECT_EQ(note::join({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a") + SS + QStringLiteral("b"));
}

// ---- the Notes row ----

class StudyNote : public SavingLibrary {
protected:
    QString storedNote()
    {
        // Reads the row by SQL and not through the study, so a test sees what was written and not
        // what the study holds in memory. "(none)" keeps a missing row apart from a row with an
        // empty text.
        db::Snapshot rows =
            library().openQuery(QStringLiteral("SELECT note FROM Notes WHERE Companyid = ?"), {V(storedId())});
        return rows.eof() ? QStringLiteral("(none)") : rt::CStr(rows.field(0));
    }
};

TEST_F(StudyNote, WritingAddsReplacesAndDeletesTheRow)
{
    // One study goes through the whole life of a row: none at first, then added, replaced and
    // deleted. Index 29 is the note, and hasnote has to follow each write without a reload.
    const auto trs = loaded(storedId());
    EXPECT_FALSE(trs->hasnote);
    EXPECT_EQ(trs->getCompanyData(29), V(QString()));

    trs->SetCompanyData(29, V(QStringLiteral("Margins") + SS));
    trs->WriteCompanyNote();
    EXPECT_EQ(storedNote(), QStringLiteral("Margins") + SS);
    EXPECT_TRUE(trs->hasnote);

    trs->SetCompanyData(29, V("Margins improved"));
    trs->WriteCompanyNote();
    EXPECT_EQ(storedNote(), QStringLiteral("Margins improved"));

    // An empty text removes the row instead of storing an empty one, which is why the expected
    // answer is "(none)".
    trs->SetCompanyData(29, V(QString()));
    trs->WriteCompanyNote();
    EXPECT_EQ(storedNote(), QStringLiteral("(none)"));
    EXPECT_FALSE(trs->hasnote);

    // A fresh load takes hasnote from the library, so it confirms the deletion apart from the flag
    // the first study kept.
    const auto again = loaded(storedId());
    EXPECT_FALSE(again->hasnote);
}

TEST_F(StudyNote, ACompanyNotInTheLibraryKeepsItsNoteInMemory)
{
    // This study was never loaded or saved, so there is no company for a Notes row to belong to.
    // The write must add none, yet the text stays readable from the study.
    clsTRS trs;
    trs.SetCompanyData(29, V("From a file"));
    trs.WriteCompanyNote();
    EXPECT_EQ(rt::CLng(library().openQuery(QStringLiteral("SELECT COUNT(*) FROM Notes")).field(0)), 0);
    EXPECT_EQ(trs.getCompanyData(29), V("From a file"));
}

TEST_F(StudyNote, TheTextIsReadWhenFirstAskedForAndAgainAfterARefresh)
{
    // The row goes in before the load because loading sets hasnote, while the text itself waits
    // for the first getCompanyData(29).
    library().execute(QStringLiteral("INSERT INTO Notes (Companyid, note) VALUES (?, ?)"), {V(storedId()), V("First")});
    const auto trs = loaded(storedId());
    EXPECT_TRUE(trs->hasnote);
    EXPECT_FALSE(trs->noteLoaded);
    EXPECT_EQ(trs->getCompanyData(29), V("First"));
    // Changes the row behind the study's back. The study goes on answering "First", the text it
    // has already read, until RefreshTRSFromDB makes it read the row again.
    library().execute(QStringLiteral("UPDATE Notes SET note = ?"), {V("Second")});
    EXPECT_EQ(trs->getCompanyData(29), V("First"));
    ASSERT_TRUE(rt::CBool(trs->RefreshTRSFromDB()));
    EXPECT_EQ(trs->getCompanyData(29), V("Second"));
}

// ---- the note window's reports ----

bool noteEventIsGone(clsEventMgr& bus)
{
    try {
        // Releasing an event the bus does not have throws, and that error is the answer. The probe
        // is a real Release, so where the event still exists it may change the bus; ask only when
        // the test is done with it.
        bus.Release(V("NoteEvent"));
        return false;
    } catch (const rt::Error&) {
        return true;
    }
}

TEST_F(StudyNote, ViewNoteOpensOneWindowWithTheBag)
{
    library().execute(QStringLiteral("INSERT INTO Notes (Companyid, note) VALUES (?, ?)"), {V(storedId()), V("Stored")});
    FakeStudyWindows windows;
    windows.openNoteWindows = true;
    const auto trs = loaded(storedId());
    trs->ViewNote();
    trs->ViewNote(); // brings the same window forward
    ASSERT_EQ(windows.noteWindows.size(), 1u);
    const auto& window = *windows.noteWindows[0];
    EXPECT_EQ(window.shown, 2);
    EXPECT_EQ(window.bag->item(QStringLiteral("Name")), V("Ashgrove Instruments"));
    EXPECT_EQ(window.bag->item(QStringLiteral("note")), V("Stored"));
    // The bag carries the study itself, not a copy: the pointers are compared.
    EXPECT_EQ(window.bag->item(QStringLiteral("trs")).object().get(), trs.get());
    EXPECT_TRUE(trs->noteWindowOpen());
}

TEST_F(StudyNote, EachStudyTakesOnlyItsOwnWindowsReport)
{
    CompanyFixture second = TenYearCompany();
    second.name = QStringLiteral("Birchwood Foods");
    second.ticker = QStringLiteral("BWF");
    const std::int32_t secondId = AddCompany(library(), second);
    FakeStudyWindows windows;
    windows.openNoteWindows = true;
    // Both studies listen to the same NoteEvent, so each has to tell its own window's report from
    // the other's. The windows are listed in the order they were opened: 0 belongs to the first
    // study, 1 to the second.
    const auto a = loaded(storedId());
    const auto b = loaded(secondId);
    a->ViewNote();
    b->ViewNote();

    windows.noteWindows[0]->report(QStringLiteral("Save"), QStringLiteral("About A") + SS);
    EXPECT_EQ(storedNote(), QStringLiteral("About A") + SS);
    EXPECT_EQ(a->getCompanyData(29), V(QStringLiteral("About A") + SS));
    EXPECT_FALSE(a->noteWindowOpen());
    EXPECT_TRUE(b->noteWindowOpen());
    EXPECT_EQ(b->getCompanyData(29), V(QString()));

    // A "Close" report carries a text too, but it must be dropped: the second study's note stays
    // empty and the table keeps its single row.
    windows.noteWindows[1]->report(QStringLiteral("Close"), QStringLiteral("Not kept"));
    EXPECT_FALSE(b->noteWindowOpen());
    EXPECT_EQ(b->getCompanyData(29), V(QString()));
    EXPECT_EQ(rt::CLng(library().openQuery(QStringLiteral("SELECT COUNT(*) FROM Notes")).field(0)), 1);
    EXPECT_TRUE(noteEventIsGone(bus)); // both subscriptions released, once each
}

TEST_F(StudyNote, SurvivesSaveCloseAndReopen)
{
    FakeStudyWindows windows;
    windows.openNoteWindows = true;
    {
        const auto trs = judged();
        trs->ViewNote();
        // Puts the text into the window's bag, as typing would. Nothing has been reported at this
        // point, so the study does not know the new text when it is saved on the next line.
        windows.noteWindows[0]->bag->item(QStringLiteral("note"),
                                          V(QStringLiteral("Typed") + SS + QStringLiteral("Maker")));
        ASSERT_TRUE(trs->SaveTRSToExistingDBRecord());
    } // the study ends with its window open: the window reports "Save"
    EXPECT_TRUE(windows.noteWindows[0]->reported);
    EXPECT_TRUE(noteEventIsGone(bus));

    const auto reopened = loaded(storedId());
    EXPECT_TRUE(reopened->hasnote);
    EXPECT_EQ(reopened->getCompanyData(29), V(QStringLiteral("Typed") + SS + QStringLiteral("Maker")));
}

TEST_F(StudyNote, ANoteOverTheCapIsNotShownAndNoSaveChangesIt)
{
    // One character over the cap. The letter is a single byte in UTF-8, so the count of characters
    // is also the count of bytes.
    const QString huge = QString(vdxfile::MaxTextBytes + 1, QLatin1Char('n'));
    library().execute(QStringLiteral("INSERT INTO Notes (Companyid, note) VALUES (?, ?)"), {V(storedId()), V(huge)});
    FakeStudyWindows windows;
    windows.openNoteWindows = true;
    {
        const auto trs = judged();
        trs->ViewNote();
        EXPECT_TRUE(windows.noteWindows.empty()) << "no window for it";
        EXPECT_FALSE(trs->noteWindowOpen());
        EXPECT_EQ(messages.last().text, QStringLiteral("Ashgrove Instruments: the note is too large to show (5 MB)."));
        // The save has to succeed although the note could not be shown, and must not replace the
        // stored text with an empty or shortened one.
        ASSERT_TRUE(trs->SaveTRSToExistingDBRecord());
    }
    // Compared by the engine: a read gives at most the cap.
    const db::Snapshot same = library().openQuery(
        QStringLiteral("SELECT count(*) FROM Notes WHERE Companyid = ? AND note = ?"), {V(storedId()), V(huge)});
    EXPECT_EQ(rt::CLng(same.field(0)), 1) << "the stored note as it was";

    // At the cap the note is shown.
    const QString atCap = huge.left(vdxfile::MaxTextBytes);
    // Exactly MaxTextBytes long, so the limit itself is still allowed. The statement needs no
    // WHERE because the table has just this one row.
    library().execute(QStringLiteral("UPDATE Notes SET note = ?"), {V(atCap)});
    const auto trs = loaded(storedId());
    trs->ViewNote();
    ASSERT_EQ(windows.noteWindows.size(), 1u);
    EXPECT_EQ(windows.noteWindows[0]->bag->item(QStringLiteral("note")), V(atCap));
}

// ---- the web link ----

struct LinkTickerCase {
    // The key in the web-links database is not always the ticker: BRK.B is filed under BRK_B and
    // ABC2 under ABC.
    const char* ticker;
    const char* linkTicker;
};

class WebLink : public ::testing::TestWithParam<LinkTickerCase> {};

TEST_P(WebLink, LivesUnderTheLinkTicker)
{
    TempHome home;
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    clsTRS trs(nullptr);
    trs.ticker = QString::fromLatin1(GetParam().ticker);
    trs.Name = QStringLiteral("Some company");
    // Index 27 is the web link. Setting it writes to the database at once, with the company's name
    // beside it, so ticker and name have to be set before.
    trs.SetCompanyData(27, V("http://example.com"));
    ASSERT_EQ(links.urls.size(), 1u);
    EXPECT_EQ(links.urls.begin()->first, QString::fromLatin1(GetParam().linkTicker));
    EXPECT_EQ(links.names.begin()->second, QStringLiteral("Some company"));

    links.urls.begin()->second = QStringLiteral("http://changed.example");
    EXPECT_EQ(trs.getCompanyData(27), V("http://changed.example")); // read through every time
}

INSTANTIATE_TEST_SUITE_P(Tickers, WebLink,
                         ::testing::Values(LinkTickerCase{"AGI", "AGI"}, LinkTickerCase{"BRK.B", "BRK_B"},
                                           LinkTickerCase{"ABC2", "ABC"}));

TEST(WebLinkStore, AnEmptyLinkDeletesTheRow)
{
    TempHome home;
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    links.urls[QStringLiteral("AGI")] = QStringLiteral("http://agi.example");
    clsTRS trs(nullptr);
    trs.ticker = QStringLiteral("AGI");
    EXPECT_EQ(trs.GetCompanyURL(), QStringLiteral("http://agi.example"));
    // An empty link removes the row rather than storing an empty address, and the study must not
    // go on answering the old one from memory.
    trs.setCompanyURL(QString());
    EXPECT_TRUE(links.urls.empty());
    EXPECT_EQ(trs.GetCompanyURL(), QString());
}

TEST(WebLinkStore, WithoutATickerOrADatabaseTheLinkStaysInMemory)
{
    TempHome home;
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    clsTRS trs(nullptr);
    // Without a ticker there is no key to file the link under, so the study keeps it itself.
    trs.setCompanyURL(QStringLiteral("http://no-ticker.example"));
    EXPECT_TRUE(links.urls.empty());
    EXPECT_EQ(trs.getCompanyData(27), V("http://no-ticker.example"));

    // Now there is a ticker but no database to write to; the link must again be kept and answered
    // from memory.
    links.available = false;
    trs.ticker = QStringLiteral("AGI");
    trs.setCompanyURL(QStringLiteral("http://closed.example"));
    EXPECT_TRUE(links.urls.empty());
    EXPECT_EQ(trs.getCompanyData(27), V("http://closed.example"));
}

TEST_F(StudyNote, ANewCompanyStoresItsWebLink)
{
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    links.available = false; // set while the study was read from a file
    const auto trs = judged();
    trs->Name = QStringLiteral("Ashgrove Optics");
    trs->ticker = QStringLiteral("AGO");
    // The database is closed here, so the link is held only in the study. WriteNewCompanyToDB has
    // to write it once the database is available.
    trs->setCompanyURL(QStringLiteral("http://ago.example"));
    links.available = true;
    ASSERT_TRUE(trs->WriteNewCompanyToDB());
    EXPECT_EQ(links.urls[QStringLiteral("AGO")], QStringLiteral("http://ago.example"));
}

TEST_F(StudyNote, ANewCompanyWithoutALinkKeepsTheOneStoredForItsTicker)
{
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    links.urls[QStringLiteral("AGO")] = QStringLiteral("http://ago.example");
    const auto trs = judged();
    trs->Name = QStringLiteral("Ashgrove Optics");
    trs->ticker = QStringLiteral("AGO");
    // The study has no link of its own. Writing that empty link would delete the row already
    // stored for AGO, so saving has to leave the row alone.
    ASSERT_TRUE(trs->WriteNewCompanyToDB());
    EXPECT_EQ(links.urls[QStringLiteral("AGO")], QStringLiteral("http://ago.example"));
}

} // namespace
