#include "CompanyTypeAhead.h"

#include "frame/Places.h"
#include "frame/TextProcedures.h"
#include "library/clsCompanyDBMgr.h"

#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <QFile>

#include <sys/stat.h>

CompanyTypeAhead::CompanyTypeAhead() = default;
CompanyTypeAhead::~CompanyTypeAhead() = default;

// The file as it stands: a locator database installed over it (another file moved in,
// or the same one rewritten) differs in one of these.
CompanyTypeAhead::FileStamp CompanyTypeAhead::stampOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

bool CompanyTypeAhead::ensureOpen()
{
    const QString path = ProgramFile(QStringLiteral("Company.mdb"));
    const FileStamp stamp = stampOf(path);
    if (m_finder && stamp == m_openedStamp)
        return true;
    m_finder.reset();
    if (!stamp.exists)
        return false;
    try {
        m_finder = db::Database::open(path, db::OpenMode::ReadOnly);
        CapFinderTexts(*m_finder);
        m_openedStamp = stamp;
        if (!IsFinderDatabase(*m_finder))
            m_finder.reset();
    } catch (const rt::Error&) {
        m_finder.reset();
    }
    return m_finder != nullptr;
}

CompanyTypeAhead::Answer CompanyTypeAhead::complete(const QString& typed)
{
    if (typed.isEmpty() || !ensureOpen())
        return {};
    QString searched = typed;
    SqlSafeCompanyName(searched);
    try {
        // The locator file comes from outside: the comparison is stated here, upper-cased
        // on both sides, rather than left to the collation its columns were made with.
        db::Snapshot rows = m_finder->openQuery(
            QStringLiteral("Select DISTINCT Ticker, company From Company WHERE UPPER(Company) >= UPPER(?) "
                           "order by UPPER(company)"),
            {rt::Variant(searched)});
        if (rows.eof())
            return {true, std::nullopt};
        const TypeAheadRow first{rows.field(0).toString(), rows.field(1).toString()};
        if (!TypeAheadCompletes(typed, first))
            return {true, std::nullopt};
        return {true, first};
    } catch (const rt::Error&) {
        return {};
    }
}

void CompanyTypeAhead::close()
{
    m_finder.reset();
}
