#pragma once

#include <QString>
#include <QStringList>

#include <array>

class clsTRS;

// The preferred-procedure EPS calculator without its window: project sales five years,
// take off expenses at the pre-tax margin, taxes and preferred dividends, divide by the
// shares. The window (frmPrefProc) edits the rows and the selection through it; the
// study's reports take its text. The study is written only by apply().
class PrefProcCalculator {
public:
    enum Mode { EstimateEPS = 0, EstimateGrowth = 1 };
    enum Choice { Preferred = 0, Projected = 1, Other = 2 };
    enum RowIndex { SalesRow = 0, MarginRow = 1, TaxRow = 2, PrefDivRow = 3, SharesRow = 4 };
    static constexpr int Rows = 5;

    struct Row {
        double defaultValue = 0;
        bool useOverride = false;
        double overrideValue = 0;
        QString overrideText; // as the box shows it
    };

    struct History {
        QString title;
        std::array<QString, 10> years;
        std::array<QString, 10> values;
    };

    // Loads the defaults, the stored overrides and the start values, and computes.
    PrefProcCalculator(clsTRS& trs, int mode);

    int mode() const { return m_mode; }
    QString caption() const;
    const Row& row(int r) const { return m_rows.at(static_cast<std::size_t>(r)); }
    double value(int r) const;
    QString defaultText(int r) const;

    // Override chosen or Default chosen; recomputes.
    void setUseOverride(int r, bool useOverride);
    // The box's text on leaving it: reformatted, text that is no number counts as 0.
    void setOverrideText(int r, const QString& text);
    void PPCalcs();

    double sales() const { return m_sales; }
    double expenses() const { return m_expenses; }
    double taxes() const { return m_taxes; }
    double prefDividends() const { return m_prefDiv; }
    double totalEarnings() const { return m_total; }
    double eps() const { return m_eps; }
    double growth() const { return m_growth; }
    bool preferredSelectable() const { return m_row4NotZero; }
    // The results column as shown, sales to EPS (expense rows negative).
    QString resultText(int r) const;
    QString totalText() const;
    QString epsText() const;
    QString growthText() const;

    // Choice 1: the EPS the projected growth gives; both texts empty when not judged.
    bool growthJudged() const;
    double projectedEPS() const;
    QString projectedEPSText() const;
    QString projectedGrowthText() const;
    QString analystsText() const;

    int choice() const { return m_choice; }
    void setChoice(int choice);
    // The Other box left with this text; false when the growth cannot be computed from
    // the start EPS (the caller tells the user; the growth is then 0).
    bool setOtherEPS(const QString& text);
    QString otherEPSText() const { return m_otherText; }
    QString otherGrowthText() const;
    bool okEnabled() const;

    History history(int r) const;
    // The calculation as nine lines, each ended by CR LF.
    QString AsciiDisplayPP() const;
    // OK: stores the overrides and the chosen EPS; true when any field it stores changed.
    bool apply();

private:
    void loadDefaults();
    void loadOverride(int r, double stored);
    double growthFor(double eps) const;

    clsTRS& m_trs;
    int m_mode;
    std::array<Row, Rows> m_rows{};
    double m_salesStart = 0;
    double m_salesYears = 5;
    double m_epsStart = 0;
    double m_epsYears = 5;
    double m_sales = 0;
    double m_expenses = 0;
    double m_taxes = 0;
    double m_prefDiv = 0;
    double m_total = 0;
    double m_eps = 0;
    double m_growth = 0;
    bool m_row4NotZero = false;
    int m_choice = Projected;
    QString m_otherText = QStringLiteral("0.00");
    double m_otherEPS = 0;
    double m_otherGrowth = 0;
    bool m_otherPending = false;
};
