#pragma once

#include "LandingZone.h"
#include "PageGeometry.h"
#include "QuarterCollection.h"

#include "library/CurrentLibrary.h"
#include "records/clsPrices.h"
#include "records/clsYears.h"
#include "ui/clsCanvasRegistration.h"

#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Variant.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class RedFlagCollection;
class clsQNTData;
struct NoteWindowLink;
class clsGrid;
namespace db {
class Database;
class TableRecordset;
}
namespace draw {
class Canvas;
}

// The study of one company: everything the two worksheet pages show or need. Most
// callers read and write the public fields; windows that edit company data generically
// use the numbered company fields and the quarter accessors.
//
// A nullable value is a Variant: Null is "not judged" or "not available"; Empty is a
// value never set, which counts as 0. Percentages are stored as percent.
class clsTRS : public rt::Object {
public:
    // Where the study came from; setting New initialises a new company. SpanSelection is
    // set only while a worksheet moves the quarter window to choose its span: the window
    // then slides as for a stored or loaded study, whatever the study's origin.
    enum LoadSource : std::int16_t { New = 0, StockLibrary = 1, ParsingFile = 2, LoadedFromFile = 3, SpanSelection = 4 };
    static constexpr int NumSeries = 3;    // 0 sales, 1 EPS, 2 pre-tax profit
    static constexpr int NumQtrSlots = 21; // the quarters of the five projected years and one more
    static constexpr int VisibleQuarters = 8;

    // The library is not owned; the records read and write their rows in it.
    explicit clsTRS(db::Database* library = CurrentLibrary());
    ~clsTRS() override;
    clsTRS(const clsTRS&) = delete;
    clsTRS& operator=(const clsTRS&) = delete;

    db::Database* library() const { return m_library; }

    // ---- owned members ----
    clsYears AnnualData;
    QuarterCollection quarters;
    std::int16_t FirstQuarterPos = 1;
    clsPrices prices;
    std::shared_ptr<clsGrid> grid; // shared with AnnualData
    clsCanvasRegistration FrontCanvasReg;
    clsCanvasRegistration BackCanvasReg;
    clsCanvasRegistration AsciiCanvasReg;
    draw::Canvas* FrontCanvas = nullptr; // not owned
    // The front page's place on FrontCanvas, as last registered (FrontPage.h).
    PageGeometry FrontGeometry;
    // The worksheet zones of both pages; each keeps its last rectangle until drawn again.
    LandingZoneTable LandingZones{};

    // ---- identity and company data ----
    std::int32_t companyID = 0;
    QString Name;
    QString ticker;
    QString Industry;
    std::int16_t ExchangeID = 0;
    QString exchange;
    std::int16_t SourceID = 0;
    QString Source;
    rt::Date DateOfData;
    QString Reference;
    QString PreparedBy;
    // Set through setCurrentprice, which recomputes CurrentPE; the loaders store it alone.
    float CurrentPrice = 0;
    rt::Date CurrentPriceDate;
    float WeekHigh52 = 0;
    float WeekLow52 = 0;
    float CurrentDiv = 0;
    float TotalDebt = 0;
    float PreferredStock = 0;
    float PreferredDiv = 0;
    float CommonIssued = 0;
    double Perc_inside_owner = 0;
    double InstOwner = 0;
    double full_Dil_shares = 0;
    float ACE_EarningsGrowthRate = 0;
    float ACE_FutureEarnings = 0;
    QString QualitySource;
    QString QualityRating;
    bool DataLocked = false;
    QString HWKRec; // "Buy", "Sell" or empty
    QString note;
    bool noteLoaded = false;
    bool hasnote = false;
    float EstTaxRate = 0;

    // ---- fiscal calendar ----
    std::int16_t FiscalYearEndMonth = 0;       // 1-12; 0 in a study not yet given one
    bool FiscalYearStartsInFiscalYear = false; // a fiscal year bears the number of the year it ends in

    // ---- judgement inputs ----
    rt::Variant ProjSalesGrowth;
    rt::Variant ProjEPSGrowth;
    rt::Variant Perc_div_payout;
    float SelectedHighPE = 0;
    float SelectedLowPE = 0;
    float HighEPSEstimate = 0; // derived from ProjEPSGrowth by SetProjEPS
    float LowEPSEstimate = 0;
    float SelectedLowPrice = 0;
    std::int16_t LowPriceSelection = 0; // 0 none, 1-4 candidate 0-3, 5 a price typed as Other
    float ProjPreTaxProfit = 0;
    float ProjTaxRate = 0;
    double ProjPrefDiv = 0;
    float ProjLiab = 0;
    float ProjShares = 0;
    rt::Variant TargetReward; // absent: the program's reward threshold applies

    // ---- computed results ----
    float HistSalesGrowth = 0;
    float HistEPSGrowth = 0;
    float CurrentPE = 0;
    float Avg5YrHighPE = 0;
    float Avg5yrLowPE = 0;
    float Avg5YrPE = 0;
    float Avg5YrPayOut = 0;
    float Min5YrPrice = 0;
    float Max5YrPrice = 0;
    float Min5YrPE = 0;
    float Max5YrPE = 0;
    float Avg5yrLowPrice = 0;
    float Avg5yrHighPrice = 0;
    float AverageProfitMargin = 0;
    float AverageReturnEquity = 0;
    QString TrendPretax; // "UP", "DOWN", "EVEN" or "NMF"
    QString TrendROE;
    rt::Variant ProjPE;
    float ProjExtremeHighPrice = 0;
    float ProjSeverePrice = 0;
    float RelativeValue = 0;
    float ProjRelativeValue = 0;
    float UpDownRatio = 0;
    float AvgEarningsPerShare5 = 0;
    float CombinedEstYield = 0;
    double CurrentDivYield = 0;
    double AverageYield = 0;
    rt::Variant PAR;
    rt::Variant TotalReturn;
    QString currentPriceRange; // "Buy", "Hold" or "Sell"
    bool StockStudyDone = false;
    bool needsOffense = false;
    float HighYield = 0;
    std::array<float, 4> lowPriceCandidates{};

    // ---- projection working state of the chart ----
    // Base-10 logarithms in chart units (the value times the series' scale factor).
    std::array<double, NumSeries> projStartLog{};
    std::array<double, NumSeries> projEndLog{};
    std::array<double, NumSeries> projStartX{};
    // Slot i is fiscal year LastFiscalYearofData + 1 + i / 4, quarter i % 4 + 1: the
    // logarithm of its trailing four-quarter total, or none.
    std::array<std::array<std::optional<double>, NumSeries>, NumQtrSlots> qtrTrendLog{};
    std::array<std::int16_t, NumSeries> qtrTrendCount{};
    std::array<bool, 2> projShown{true, true}; // sales, EPS

    // ---- options and chart state ----
    bool useFull5YearsForProjection = false;
    bool usePreviousPeriodBkValForRoe = false;
    bool showPeriodOnReturnCalculation = false;
    bool showLTDebt = false;
    bool ShowPPData = false;
    bool Grid_Initialized = false;
    std::int16_t GraphScale = 2;
    float FrontFontScale = 0;
    std::int16_t FrontOutlierTextHeight = 0;
    bool TRS2 = false;

    // ---- further Company columns the study carries ----
    rt::Variant EPSEst12Month;
    bool UseEpsOverride = false;
    rt::Date EpsEstDate;
    QString EpsEstSource;
    QString QNTData;
    bool IgnorePriceDate = false;
    bool needsDefense = false;
    std::int16_t NumberOfYears = 0;
    double StockSplitIndicator = 0;
    rt::Date LastUpdate;

    // ---- numbered company fields ----
    // Field 0-30; Empty for any other number.
    rt::Variant getCompanyData(int field);
    // Fields 1-29 (others are ignored). A value that does not convert raises its
    // rt::Error to the caller and nothing is stored.
    void SetCompanyData(int field, const rt::Variant& value);
    // False, after telling the user, for a last fiscal year past this year (9) or a
    // price date past the present moment (13).
    bool ValidateCompanyData(int field, const rt::Variant& value);

    // ---- quarters ----
    // Visible position 1-8; codes 0-3 the figure (Null when absent), 13 the fiscal year,
    // 14 the quarter number, 18 the caption. rt::Error for a position outside the collection.
    rt::Variant GetQtrData(int code, int position);
    // Visible position counted from 0 (GetQtrData's position - 1). Keeps the trailing
    // totals of the quarter and the three after it, and CurrentPE for EPS.
    void SetQtrData(int code, int position, const rt::Variant& value);
    // Visible quarter k, 1-8.
    clsQuarter& visibleQuarter(int k) const;
    // After the user chose a fourth quarter: offers to derive it from the annual figures.
    void QueryAndFill4thQtr();

    // ---- fiscal calendar members ----
    rt::Date LastQuarterDate() const { return m_lastQuarterDate; }
    // Derives the quarter fields and moves the quarter window (rules by load source).
    void setLastQuarterDate(rt::Date date);
    // Derives the quarter fields from the date, leaving the window as it is.
    void setInternalLastQuarterDate(rt::Date date);
    std::int16_t LastQuarterYear() const { return m_lastQuarterYear; }
    std::int16_t LastQuarterNumber() const { return m_lastQuarterNumber; }
    std::int16_t LastQuarterMonth() const { return m_lastQuarterMonth; }
    std::int16_t LastFiscalYearofData() const { return m_lastFiscalYear; }
    // Moves the annual window and forgets the low EPS and payout that were only defaults
    // of the old one.
    void setLastFiscalYearofData(std::int16_t year);
    rt::Date GetDateFromYearAndQuarter(int year, int quarter) const;
    // Whether the fiscal year bears the number of the year it ends in (always for a
    // December year end, whatever FiscalYearStartsInFiscalYear holds).
    bool fiscalYearNamedAfterEnd() const;
    // The last quarter as the library stores it: its fiscal year and number kept as they
    // are, its end date and month derived; the window is left as it is.
    void setStoredLastQuarter(std::int16_t year, std::int16_t quarter);

    // ---- other members ----
    std::int16_t TRSDataLoadSource() const { return m_loadSource; }
    void setTRSDataLoadSource(std::int16_t source);
    // Puts back a source the study had before a passing change: a new study stays the
    // same new study instead of starting over.
    void restoreTRSDataLoadSource(std::int16_t source);
    void setCurrentprice(float price);
    std::int16_t StartProjFromPoint() const { return m_startProjFromPoint; }
    // 0 the last fiscal year, 1 the last trailing four-quarter point, 2 the trend line's end.
    void setStartProjFromPoint(std::int16_t point);
    // The chart's log cycles: the grid's vertical axis runs from 1 to 2 x 10^cycles.
    void setGridScale(std::int16_t cycles);
    void clearallOutliers() { AnnualData.clearallOutliers(); }
    std::int16_t rlowPrice() const { return static_cast<std::int16_t>(LowPriceSelection - 1); }
    float lowChoiceValue(int i) const;
    bool DataMovable() const { return false; }
    // The loaders keep the stored year keys when they set the last fiscal year.
    void lockAnnualData() { AnnualData.lockData(); }
    static rt::Variant nullToZero(const rt::Variant& value);

    // ---- computations (StudyGrowth.cpp) ----
    // Recomputes the whole study; a complete study tells the portfolios (offense alerts).
    void CalcDataOnTRS();

    // ---- price from the quote service (StudyPriceUpdate.cpp) ----
    // Stores the quote of the ticker (less its trailing digits): price, price date and
    // the 52-week range. False, after telling the user, when off line or without a quote.
    bool GetCurrentPrice();
    // GetCurrentPrice behind the price update status window, then the study recomputed
    // (which re-opens the offense alerts of a complete study). True when a price came.
    bool UpdatePrice();
    // Recomputes the whole study without telling the portfolios: for a study whose
    // figures did not change, so that the alerts the user answered stay answered.
    void RecalcUnchanged();
    void CalcDataFromFront();
    void SimulatePlotAllData();
    void SetQtrNotNullAndRegressionPoints();
    void SimulatePlotQtrPoints(int series);
    // Where the projection of the series starts; a missing figure leaves start as passed.
    void GetGrowthStartingData(int series, rt::Currency& start, float& offset);
    // The series' projection would start from the last fiscal year's figure and that
    // year holds none (its last fiscal year set past the data): nothing can be projected.
    bool projectionBaseMissing(int series);
    void SetProjEPS(const rt::Variant& growth);
    float TotalEarning();
    void CalcCurrentPe();
    void setLowEPSTo4QtrEPS();
    float GetRogueGrowth(int series);
    // The evaluation of the back page.
    void CalcDataFromBack();

    // ---- the library's Company row (StudyLibraryMapping.cpp, StudyLoading.cpp) ----
    // Assigns the columns of a row that the caller put in add or edit mode; any updating
    // value (not missing) is the data update's mode. Answers the first error's number, 0.
    std::int32_t MoveTRSCompanyDataToRecordSetBuffer(db::TableRecordset& company,
                                                     const rt::Variant& updating = rt::Variant::missing());
    // The current row into the study; a column that cannot be read keeps the study's value.
    std::int32_t MoveRecordSetBufferToTRSCompanyData(db::TableRecordset& company);
    // Loads a newly created study from its library rows. False for an id not in the
    // library, and when any of its rows could not be read.
    bool DBtoTRS(std::int32_t id);
    // Reloads the study's rows (after a stock split), without recomputing; a Boolean.
    rt::Variant RefreshTRSFromDB();

    // ---- saving in the library (StudySaving.cpp) ----
    // Each writes in one transaction and fires its StockLibraryEvent after the commit;
    // False, after telling the user, when nothing was written.
    // Over the company's own rows ("UpdateCompanyData" with the id).
    bool SaveTRSToExistingDBRecord();
    // As a new company, or over a same-named one after asking (or without asking when
    // the caller settled it; a locked one is still refused); binds the study to the new
    // id ("AddRemoveCompany").
    bool WriteNewCompanyToDB(bool overwriteWithoutAsking = false);
    // The same inside the caller's transaction, for writes that stand or fall together:
    // an error reaches the caller untold and nothing is announced, which the caller does
    // after its commit. False when the same-named company stays (declined or locked).
    bool WriteNewCompanyWithin(bool overwriteWithoutAsking);
    // A copy under the study's name with the company's stored rows; binds the study to
    // the copy ("AddRemoveCompany").
    bool SaveCopyTRS();
    // A copy into another library file; companyID then holds the id in that file.
    bool WriteTRStoExternalDB(const QString& path);

    // ---- stock split (StockSplit.cpp) ----
    // Divides the company's stored per-share figures by the ratio (new shares per old
    // share) and multiplies its share counts and holdings, in one transaction; the study
    // itself is left as it is. The company is the study's own unless id is given. True
    // when committed, then DatabaseEvent "Updated"; False, after telling the user, with
    // the library as it was (also for a ratio that is not a finite number above 0).
    bool splitstock(float ratio, std::optional<std::int32_t> id = std::nullopt);

    // ---- note and web link (StudyNote.cpp) ----
    // The note text (company field 29), read from the library on first use.
    QString noteText();
    // Opens the study's note window, creating it the first time.
    void ViewNote();
    bool noteWindowOpen() const;
    // The reports of every note window; only this study's own count.
    void NoteEvent_notification(const QString& tag, const rt::Variant& parameter);
    // Adds, replaces or (for an empty text) deletes the Notes row; nothing while the
    // company has no id. rt::Error reaches the caller.
    void WriteCompanyNote();
    void readNote();
    // The note's length in characters, asked of the library while it is not read.
    qint64 noteLength();
    // The web link (company field 27), as the web-links database holds it.
    QString GetCompanyURL();
    // Into the study and at once into the web-links database; in memory only without a
    // ticker or a database.
    void setCompanyURL(const QString& link);

    // ---- company files (StudyTextWriter.cpp, StudyTextReader.cpp, StudyCheckList.cpp,
    // StudyZipExport.cpp) ----
    // The .TRS text; empty, after telling the user, when it cannot be built.
    QString TRSToString();
    // The .TRS file in the folder, named after the ticker; overwrite true means the
    // caller has settled overwriting an existing file.
    bool TRSToFile(const QString& folder, bool overwrite);
    // Parses a .TRS text into this newly created study; False, after telling the user.
    bool StringToTRS(const QString& text);
    bool filetoTRS(const QString& fileName);
    // The check-list record from the study, and back.
    void LoadQNTData(clsQNTData& record);
    void GetQNTData(const clsQNTData& record);
    // A zip archive at the path holding the .TRS text and the note.
    bool exportAdd(const QString& archivePath);
    // The .SDF exchange text (StudySdfWriter.cpp); its lists come from the company's rows
    // in the library. Empty, after telling the user, when it cannot be built.
    QString TRSToSDFString();
    // The .SDF file in the folder, named after the ticker; overwrite true means the caller
    // has settled overwriting an existing file. An old file is replaced only once the new
    // one is written.
    bool TRSToSDF(const QString& folder, bool overwrite);
    // Reads an .SDF file into this newly created study (StudySdfReader.cpp); False, after
    // telling the user, for a refused or damaged file or a version warning cancelled.
    bool SDFFileToTRS(const QString& fileName);
    // The .VDX binary file in the folder, named after the ticker (StudyVdxWriter.cpp), as
    // TRSToSDF; its records come from the company's rows in the library.
    bool TRSToVDX(const QString& folder, bool overwrite);
    // The .VDX record; rt::Error when it cannot be built.
    QByteArray TRSToVDXStream();
    // Reads a .VDX file into this newly created study (StudyVdxReader.cpp); False, after
    // telling the user, for a file that cannot be read.
    bool VDXFileToTRS(const QString& fileName);

    // ---- data update from the subscription (StudyDataUpdate.cpp) ----
    // Rewrites the stored company from the subscription's newer study file, asking about
    // splits and discrepancies; run once on a fresh study. updateType 0 replaces stored
    // rows, 1 only adds missing ones. splitChoice and discrepancyChoice (-1: ask) carry
    // the user's answers over a batch; cancel is set when the user stops the batch. True
    // when the company's rows were rewritten.
    bool UpdateData(std::int32_t companyID, std::int16_t updateType, bool& cancel,
                    std::int16_t& discrepancyChoice, bool withPriceUpdate = false);

    // ---- evaluation members (StudyEvaluation.cpp) ----
    // The highest price that still earns the yearly return (a fraction); 0 while the
    // study cannot tell.
    float buyPrice(float requiredReturn) const;
    float peg() const;
    float rationalPrice() const;
    float sustainablegrowth() const;
    QString UpDownRatioString() const;
    // Runs the low-price window; true when the user confirmed a price.
    bool SelectLowPrice();

    // ---- judgement (StudyJudgement.cpp) ----
    static constexpr int AuditSections = 11;
    // Judges every item from the history; any style given ("DORVEL") is the
    // conservative one. An item that cannot be computed keeps its value.
    void AllJudgement(const rt::Variant& style = rt::Variant::missing());
    // The missing-items message, lines ended by CR LF.
    QString WhatsMissing() const;
    // Clears the judgement and every outlier mark, then tells the user.
    void ResetJudgement();
    // Flag i: audit section i has caution flags.
    std::array<bool, AuditSections> getFlaggedSections();

    // ---- caution flags (CautionFlags.cpp) ----
    // The flags raised in audit section 0-10, in the order the checks raise them.
    std::shared_ptr<RedFlagCollection> getYellowFlags(int section);
    bool sectionHasFlags(int section);

private:
    void initialiseNewCompany();
    void endNoteSubscription();
    void closeNoteWindow();
    QString linkTicker() const;

    db::Database* m_library;
    rt::Date m_lastQuarterDate;
    std::int16_t m_lastQuarterYear = 0;
    std::int16_t m_lastQuarterNumber = 0;
    std::int16_t m_lastQuarterMonth = 0;
    std::int16_t m_lastFiscalYear = 0;
    std::int16_t m_loadSource = New;
    std::int16_t m_startProjFromPoint = 0;
    QString m_webLink;
    std::unique_ptr<NoteWindowLink> m_noteWindow;
};
