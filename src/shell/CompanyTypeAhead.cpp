#include "CompanyTypeAhead.h"

#include "frame/Places.h"
#include "frame/TextProcedures.h"

#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <QFileInfo>

CompanyTypeAhead::CompanyTypeAhead() = default;
CompanyTypeAhead::~CompanyTypeAhead() = default;

bool CompanyTypeAhead::ensureOpen()
{
    if (m_finder)
        return true;
    const QString path = ProgramFile(QStringLiteral("Company.mdb"));
    if (!QFileInfo::exists(path))
        return false;
    try {
        m_finder = db::Database::open(path, db::OpenMode::ReadOnly);
    } catch (const rt::Error&) {
        m_finder.reset();
    }
    return m_finder != nullptr;
}

std::optional<TypeAheadRow> CompanyTypeAhead::complete(const QString& typed)
{
    if (typed.isEmpty() || !ensureOpen())
        return std::nullopt;
    QString searched = typed;
    SqlSafeCompanyName(searched);
    try {
        db::Snapshot rows = m_finder->openQuery(
            QStringLiteral("Select DISTINCT Ticker, company From Company WHERE ((Company) >= ?) order by company"),
            {rt::Variant(searched)});
        if (rows.eof())
            return std::nullopt;
        const TypeAheadRow first{rows.field(0).toString(), rows.field(1).toString()};
        if (!TypeAheadCompletes(typed, first))
            return std::nullopt;
        return first;
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

void CompanyTypeAhead::close()
{
    m_finder.reset();
}
