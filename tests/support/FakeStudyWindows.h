#pragma once

#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "study/StudyNote.h"
#include "study/StudyWindows.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Registers itself as the study's windows for its lifetime, without windows. Each
// judgement dialog, the low-price window and the data update's alerts are recorded and
// answer as scripted; the note windows are recorded and made only when asked for.
class FakeStudyWindows : public StudyWindows {
public:
    // A note window that shows nothing and reports on the bus, once: when told, or with
    // "Save" when its study closes it, as the real one does.
    class Note : public NoteWindow {
    public:
        explicit Note(std::shared_ptr<clsCollector> parameters) : bag(std::move(parameters)) {}
        void showNote() override { ++shown; }
        void closeNote() override { report(QStringLiteral("Save")); }
        // A null text leaves the bag's "note" as it is.
        void report(const QString& tag, const QString& text = QString())
        {
            if (reported)
                return;
            reported = true;
            if (!text.isNull())
                bag->item(QStringLiteral("note"), rt::Variant(text));
            EventMgr()->FireEvent(rt::Variant(QStringLiteral("NoteEvent")), tag,
                                  rt::Variant(rt::ObjectRef(bag)));
        }

        std::shared_ptr<clsCollector> bag;
        int shown = 0;
        bool reported = false;
    };

    FakeStudyWindows() { setStudyWindows(this); }
    ~FakeStudyWindows() override { setStudyWindows(nullptr); }
    FakeStudyWindows(const FakeStudyWindows&) = delete;
    FakeStudyWindows& operator=(const FakeStudyWindows&) = delete;

    bool salesEPS(clsTRS& trs, int firstField) override
    {
        return judge(trs, QStringLiteral("salesEPS %1").arg(firstField));
    }
    bool hiLoPE(clsTRS& trs, int firstField) override
    {
        return judge(trs, QStringLiteral("hiLoPE %1").arg(firstField));
    }
    bool prefProc(clsTRS& trs, int mode) override
    {
        return judge(trs, QStringLiteral("prefProc %1").arg(mode));
    }
    bool lowEPS(clsTRS& trs) override { return judge(trs, QStringLiteral("lowEPS")); }
    bool avgPayout(clsTRS& trs) override { return judge(trs, QStringLiteral("avgPayout")); }
    void upDownSide(float, float, float) override { judgements << QStringLiteral("upDownSide"); }

    void showLowPrice(clsCollector& parameters) override
    {
        ++lowPriceShown;
        lowPriceGiven = {parameters.item(QStringLiteral("SelectedLowPrice")),
                         parameters.item(QStringLiteral("LowPriceSelection")),
                         parameters.item(QStringLiteral("Lowprices")),
                         parameters.item(QStringLiteral("trs")).object().get()};
        parameters.item(QStringLiteral("result"), rt::Variant(confirmLowPrice));
        if (confirmLowPrice) {
            parameters.item(QStringLiteral("SelectedLowPrice"), rt::Variant(chosenLowPrice));
            parameters.item(QStringLiteral("LowPriceSelection"), rt::Variant(chosenLowPriceSelection));
        }
    }

    NoteWindow* createNoteWindow(std::shared_ptr<clsCollector> parameters) override
    {
        noteNames << rt::CStr(parameters->item(QStringLiteral("Name")));
        if (!openNoteWindows)
            return nullptr;
        noteWindows.push_back(std::make_unique<Note>(std::move(parameters)));
        return noteWindows.back().get();
    }

    void confirmSplit(clsCollector& parms) override
    {
        splitTexts << rt::CStr(parms.item(QStringLiteral("InfoText")));
        parms.item(QStringLiteral("splitChoice"), rt::Variant(static_cast<std::int16_t>(splitChoice)));
    }
    void confirmDiscrepancy(clsCollector& parms) override
    {
        discrepancyTexts << rt::CStr(parms.item(QStringLiteral("InfoText")));
        discrepancyNames << rt::CStr(parms.item(QStringLiteral("Name")));
        parms.item(QStringLiteral("Choice"), rt::Variant(static_cast<std::int16_t>(discrepancyChoice)));
        parms.item(QStringLiteral("DowithAll"), rt::Variant(discrepancyForAll));
    }

    // The judgement dialogs are confirmed (they answer that the study changed), after
    // enterJudgement, when given, has changed the study as the user's entry would.
    bool confirmJudgements = false;
    std::function<void(clsTRS&)> enterJudgement;
    // Each judgement dialog asked, as "name argument" ("name" alone for those without).
    QStringList judgements;

    // The low-price window is confirmed with this price and the choice's index in the
    // window's list; else it is cancelled.
    bool confirmLowPrice = false;
    float chosenLowPrice = 0;
    std::int16_t chosenLowPriceSelection = 0;
    int lowPriceShown = 0;
    // What the last low-price window was given.
    struct LowPriceBag {
        rt::Variant selectedLowPrice;
        rt::Variant lowPriceSelection;
        rt::Variant candidates;
        const rt::Object* study = nullptr;
    };
    LowPriceBag lowPriceGiven;

    // The note windows are made (kept here, in order); else there is no window.
    bool openNoteWindows = false;
    std::vector<std::unique_ptr<Note>> noteWindows;
    // The "Name" of each note window asked for.
    QStringList noteNames;

    // The alerts' answers (SplitChoice, DiscrepancyChoice, and the same answer for the
    // rest of the run).
    int splitChoice = SplitChoice::UpdateWithoutSplit;
    int discrepancyChoice = DiscrepancyChoice::Update;
    bool discrepancyForAll = false;
    // Each alert's text, and the company each discrepancy alert named.
    QStringList splitTexts;
    QStringList discrepancyTexts;
    QStringList discrepancyNames;

private:
    bool judge(clsTRS& trs, const QString& asked)
    {
        judgements << asked;
        if (confirmJudgements && enterJudgement)
            enterJudgement(trs);
        return confirmJudgements;
    }
};
