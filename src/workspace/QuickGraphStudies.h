#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class clsTRS;
namespace draw {
class Canvas;
}

// The studies the quick graph shows, and its drawing. Each loader answers a new study
// or nullptr when it could not be loaded (the graph is then not shown).

// A library company by id.
std::shared_ptr<clsTRS> QuickGraphStudyOfCompany(std::int32_t companyID);
// A company data file of any kind the file import reads.
std::shared_ptr<clsTRS> QuickGraphStudyOfFile(const QString& path);
// The subscription's study text for the ticker, through the registered source, else
// through the open-company registry's subscription download.
std::shared_ptr<clsTRS> QuickGraphStudyOfSubscribedTicker(const QString& ticker);

// For tests: reads every company data file instead of the file import's readers; none
// registered, those readers.
using StudyFileReader = std::function<bool(clsTRS& study, const QString& path)>;
void setQuickGraphFileReader(StudyFileReader reader);
// For tests: the study file text of a ticker in place of the subscription's; empty when
// there is none.
using SubscribedStudyText = std::function<QString(const QString& ticker)>;
void setQuickGraphSubscriptionSource(SubscribedStudyText source);

// The front-page chart alone, filling the canvas, with the study's best scales.
void DrawQuickGraph(clsTRS& trs, draw::Canvas& canvas);
