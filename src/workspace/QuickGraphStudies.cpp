/*
 * Loads a study for the quick graph and draws its front chart. The three loaders differ in the
 * read step they hand to loadedOrNone, which creates the study and turns a failed read into
 * nullptr. The file and subscription loaders first look for a function registered through the
 * setters and otherwise take the ordinary route.
 */
#include "QuickGraphStudies.h"

#include "CompanyFileKinds.h"
#include "clsCompanies.h"

#include "study/FrontPage.h"
#include "study/LogChart.h"
#include "study/clsTRS.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Error.h"

namespace {

// Quick graph margins in inches: a quarter inch above and below the chart.
constexpr float TopMargin = 0.25f;
constexpr float BottomMargin = 0.25f;

StudyFileReader& fileReader()
{
    // Built on first use, so setter and loader share one object whichever runs first. Registering
    // an empty function brings the ordinary readers back.
    static StudyFileReader reader;
    return reader;
}

SubscribedStudyText& subscriptionSource()
{
    static SubscribedStudyText source;
    return source;
}

template <typename Load> std::shared_ptr<clsTRS> loadedOrNone(Load&& load)
{
    auto study = std::make_shared<clsTRS>();
    // An answer of false and an rt::Error end alike, and the partly filled study is released.
    // Other exceptions pass on to the caller.
    try {
        if (load(*study))
            return study;
    } catch (const rt::Error&) {
    }
    return nullptr;
}

} // namespace

std::shared_ptr<clsTRS> QuickGraphStudyOfCompany(std::int32_t companyID)
{
    return loadedOrNone([companyID](clsTRS& study) { return study.DBtoTRS(companyID); });
}

std::shared_ptr<clsTRS> QuickGraphStudyOfFile(const QString& path)
{
    // A registered reader gets every path, whatever the kind of file.
    if (const StudyFileReader& reader = fileReader())
        return loadedOrNone([&](clsTRS& study) { return reader(study, path); });
    const std::optional<companyfiles::StudyReader> reader = companyfiles::ReaderOf(companyfiles::KindOfPath(path));
    if (!reader)
        return nullptr;
    return loadedOrNone([&](clsTRS& study) { return (*reader)(study, path); });
}

std::shared_ptr<clsTRS> QuickGraphStudyOfSubscribedTicker(const QString& ticker)
{
    const SubscribedStudyText& source = subscriptionSource();
    QString text;
    if (source) {
        text = source(ticker);
    } else if (clsCompanies* companies = Companies()) {
        // A folder subscription has no text to show.
        const clsCompanies::SubscribedText fetched = companies->GetTRSContentsFromSubscribedDatafile(ticker);
        if (!fetched.unsupportedSubscription)
            text = fetched.text;
    }
    // No registry, an unsupported subscription and an empty answer all end here, before a study is
    // created.
    if (text.isEmpty())
        return nullptr;
    return loadedOrNone([&text](clsTRS& study) { return study.StringToTRS(text); });
}

void setQuickGraphFileReader(StudyFileReader reader)
{
    fileReader() = std::move(reader);
}

void setQuickGraphSubscriptionSource(SubscribedStudyText source)
{
    subscriptionSource() = std::move(source);
}

void DrawQuickGraph(clsTRS& trs, draw::Canvas& canvas)
{
    canvas.cls();
    // Must come before the drawing: QuickDrawFront is given no canvas and depends on the one
    // registered here.
    RegisterFrontCanvasScaleAndMargins(trs, &canvas, 0, TopMargin, 0, BottomMargin);
    SetBestGraphScale(trs);
    QuickDrawFront(trs);
}
