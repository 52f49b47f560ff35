/*
 * Exports chosen companies from the stock library, one after another, in a single pass. run()
 * warns about unsaved windows, then sends each company down a path chosen by kind. Three kinds
 * load it into a clsTRS and write one file per company, and the library kind writes it into
 * another library. The two list kinds only gather text in m_lines, which goes to disk once after
 * the loop. m_lines and m_answerForAll live as long as the object and are not reset, so each run
 * needs a new object.
 */
#include "CompanyExportRun.h"

#include "ExportLists.h"

#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "library/CurrentLibrary.h"
#include "study/CompanyFileName.h"
#include "study/clsTRS.h"
#include "workspace/CompanyWindow.h"
#include "workspace/clsCompanies.h"

#include "platform/runtime/Error.h"

#include <QFileInfo>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Does nothing when there is no main window, so an export can run without one.
void setMainPointerBusy(bool busy)
{
    if (MainWindowService* main = mainWindowService())
        main->setMousePointerBusy(busy);
}

// The hourglass on the main window for the length of the run.
class BusyPointer {
public:
    // The destructor takes the hourglass away, so the pointer also comes back when an exception
    // leaves the block.
    BusyPointer() { setMainPointerBusy(true); }
    ~BusyPointer() { setMainPointerBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

QString overwriteText(const QString& path)
{
    return path + QStringLiteral(" already exists.  ") + CRLF + CRLF + QStringLiteral("Do you want to overwrite it?  ");
}

bool holdsForAll(std::int16_t answer)
{
    return answer == OverwriteYesToAll || answer == OverwriteNoToAll;
}

// Only the two "No" answers decline. Any other number counts as permission to overwrite, so a
// question callback must return an OverwriteAnswer value.
bool declines(std::int16_t answer)
{
    return answer == OverwriteNo || answer == OverwriteNoToAll;
}

} // namespace

std::vector<ExportKindEntry> ExportKinds(bool showLibraryOptions)
{
    std::vector<ExportKindEntry> kinds{
        {QStringLiteral("Harrowgate SDF Datafile"), exportkind::Sdf},
        {QStringLiteral("Veldrin Format"), exportkind::Vdx},
        {QStringLiteral("Ambrel 'TRS' Files"), exportkind::Trs},
        {QStringLiteral("CSV Price File"), exportkind::PriceList},
        {QStringLiteral("ASCII Ticker List"), exportkind::TickerList},
        {QStringLiteral("Veldrin Stock Library"), exportkind::Library},
    };
    // The price list is removed by its position in the table, 3, not by its code, 2. Reordering or
    // inserting entries above it means changing this offset too.
    if (!showLibraryOptions)
        kinds.erase(kinds.begin() + 3);
    return kinds;
}

CompanyExportRun::CompanyExportRun(int kind, const QString& destination, OverwriteQuestion ask)
    : m_kind(kind), m_destination(destination), m_ask(std::move(ask))
{
}

void CompanyExportRun::run(const std::vector<ChosenCompany>& companies)
{
    // The ticker list takes its text from the chosen list and never reads the library, so unsaved
    // changes make no difference to it.
    if (m_kind != exportkind::TickerList) {
        const QStringList unsaved = unsavedCompanies(companies);
        if (!unsaved.isEmpty())
            ShowMessage(unsavedNotice(unsaved), MessageButtons::OK, MessageIcon::Information,
                        QStringLiteral("Unsaved Changes"));
    }
    {
        // The inner block ends the hourglass before the list files are written, because
        // WriteListFile may ask the user a question.
        const BusyPointer busy;
        for (const ChosenCompany& company : companies) {
            // The try sits inside the loop so that an rt::Error costs one company only. Lines
            // already collected in m_lines are kept.
            try {
                if (m_kind == exportkind::Vdx || m_kind == exportkind::Trs || m_kind == exportkind::Sdf)
                    exportCompanyFile(company.id);
                else if (m_kind == exportkind::PriceList)
                    appendPriceLine(company.id);
                else if (m_kind == exportkind::TickerList)
                    m_lines += company.ticker + CRLF;
                else if (m_kind == exportkind::Library)
                    exportToLibrary(company.id);
            } catch (const rt::Error& e) {
                // The library failed under this company; the others may still go out.
                ShowMessage(e.description());
            }
        }
    }
    const QString folder = AddBackslash(m_destination);
    // The list is written even when no company gave a line. The file then holds just the closing
    // CR LF.
    if (m_kind == exportkind::PriceList)
        WriteListFile(folder + QStringLiteral("Prices.csv"), m_lines);
    else if (m_kind == exportkind::TickerList)
        WriteListFile(folder + QStringLiteral("Tickers.txt"), m_lines);
}

// Every kind other than Vdx and Sdf gets .TRS here, which is right only because run() sends just
// the three file kinds this way.
QString CompanyExportRun::extension() const
{
    if (m_kind == exportkind::Vdx)
        return QStringLiteral(".VDX");
    return m_kind == exportkind::Sdf ? QStringLiteral(".SDF") : QStringLiteral(".TRS");
}

void CompanyExportRun::exportCompanyFile(std::int32_t id)
{
    clsTRS trs;
    if (!trs.DBtoTRS(id))
        return;
    // A ticker without a usable name goes to the writer, which says so.
    const QString name = CompanyFileName(trs.ticker, extension());
    // The writer is handed the folder alone and forms the file name itself, so the name checked
    // here has to match the writer's for the question to be about the right file.
    if (!name.isEmpty() && !mayReplace(AddBackslash(m_destination) + name))
        return;
    writeCompanyFile(trs);
}

// True to write; an existing file is asked about unless an answer for all holds.
bool CompanyExportRun::mayReplace(const QString& path)
{
    // A new file needs no answer. After "No to All" the existing files are skipped, while
    // companies without a file yet are still exported.
    if (!QFileInfo::exists(path))
        return true;
    // With no question callback this default stands, and existing files are overwritten without
    // asking.
    std::int16_t answer = OverwriteYes;
    if (m_answerForAll) {
        answer = *m_answerForAll;
    } else if (m_ask) {
        // Only the two "for all" answers are remembered. A plain Yes or No covers this one file,
        // and the next existing file is asked about again.
        answer = m_ask(overwriteText(path));
        if (holdsForAll(answer))
            m_answerForAll = answer;
    }
    return !declines(answer);
}

bool CompanyExportRun::writeCompanyFile(clsTRS& trs) const
{
    if (m_kind == exportkind::Vdx)
        return trs.TRSToVDX(m_destination, true);
    if (m_kind == exportkind::Sdf)
        return trs.TRSToSDF(m_destination, true);
    return trs.TRSToFile(m_destination, true);
}

void CompanyExportRun::exportToLibrary(std::int32_t id)
{
    // Here m_destination is the library file itself, so no file name is built and the overwrite
    // question is not asked.
    clsTRS trs;
    if (trs.DBtoTRS(id))
        trs.WriteTRStoExternalDB(m_destination);
}

void CompanyExportRun::appendPriceLine(std::int32_t id)
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return;
    // The line already ends in CR LF, so it is appended as it is. A company missing from the
    // library adds nothing, not even a blank line.
    if (const std::optional<QString> line = PriceListLine(*library, id))
        m_lines += *line;
}

QStringList CompanyExportRun::unsavedCompanies(const std::vector<ChosenCompany>& companies)
{
    QStringList names;
    // Without a registry no window can be checked, and the empty list means that run() shows no
    // notice.
    const clsCompanies* registry = Companies();
    if (!registry)
        return names;
    for (const ChosenCompany& company : companies) {
        const CompanyWindow* window = registry->GetOpenCompanybyIdOrTicker(company.id);
        // The window's own name is preferred, and the ticker from the chosen list stands in when
        // the window holds no company data.
        if (window && window->blnDirty())
            names << (window->trs ? window->trs->Name : company.ticker);
    }
    return names;
}

QString CompanyExportRun::unsavedNotice(const QStringList& names)
{
    return QStringLiteral("These companies have unsaved changes in their windows. They are exported as the "
                          "stock library holds them:") +
           CRLF + CRLF + names.join(CRLF);
}
