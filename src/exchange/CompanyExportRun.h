#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class clsTRS;

// The kinds of the multi-company export, by their codes.
namespace exportkind {
constexpr int Vdx = 0;
constexpr int Trs = 1;
constexpr int PriceList = 2;
constexpr int TickerList = 3;
constexpr int Library = 4;
constexpr int Sdf = 5;
} // namespace exportkind

struct ExportKindEntry {
    QString caption;
    int code;
};
// The entries of the kind list in their order; the price list only with the advanced
// library options shown.
std::vector<ExportKindEntry> ExportKinds(bool showLibraryOptions);

// The answers of the overwrite question.
enum OverwriteAnswer : std::int16_t { OverwriteYes = 0, OverwriteYesToAll = 1, OverwriteNo = 2, OverwriteNoToAll = 3 };

struct ChosenCompany {
    std::int32_t id = 0;
    QString ticker; // as the chosen list shows it
};

// One run of the multi-company export into a folder (or, for the library kind, into a
// new library file). Each company is read from the stock library; one that is no longer
// there is skipped. Writers report their own failures and the run goes on.
class CompanyExportRun {
public:
    // Shows the overwrite question with its text and answers one of OverwriteAnswer.
    using OverwriteQuestion = std::function<std::int16_t(const QString& text)>;

    CompanyExportRun(int kind, const QString& destination, OverwriteQuestion ask);

    void run(const std::vector<ChosenCompany>& companies);

    // The names of the chosen companies whose windows hold unsaved changes: the export
    // reads the library, so the user is told first.
    static QStringList unsavedCompanies(const std::vector<ChosenCompany>& companies);
    static QString unsavedNotice(const QStringList& names);

private:
    void exportCompanyFile(std::int32_t id);
    bool mayReplace(const QString& path);
    void exportToLibrary(std::int32_t id);
    void appendPriceLine(std::int32_t id);
    bool writeCompanyFile(clsTRS& trs) const;
    QString extension() const;

    int m_kind;
    QString m_destination;
    OverwriteQuestion m_ask;
    std::optional<std::int16_t> m_answerForAll;
    QString m_lines;
};
