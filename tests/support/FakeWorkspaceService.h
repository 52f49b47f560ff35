#pragma once

#include "frame/WorkspaceService.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

// Registers itself as the company workspace for its lifetime. The open companies are
// the rows of all (evaluated when only completed studies are asked and it is given);
// the data subscription's study text of a ticker is its entry in texts, else text.
// Records the lists filled, the tickers asked and the settings updates.
class FakeWorkspaceService : public WorkspaceService {
public:
    FakeWorkspaceService() { setWorkspaceService(this); }
    ~FakeWorkspaceService() override { setWorkspaceService(nullptr); }
    FakeWorkspaceService(const FakeWorkspaceService&) = delete;
    FakeWorkspaceService& operator=(const FakeWorkspaceService&) = delete;

    std::int32_t FillStockList(QStringList& rows, bool evaluatedOnly) override
    {
        ++calls;
        rows << (evaluatedOnly && evaluatedGiven() ? evaluated : all);
        return static_cast<std::int32_t>(all.size());
    }
    void UpdateGlobalSettings() override { ++updates; }
    QString UpdateWithCVTRS(QString& ticker) override
    {
        asked << ticker;
        return texts.value(ticker, text);
    }

    QStringList all;
    QStringList evaluated;
    QHash<QString, QString> texts;
    QString text;
    QStringList asked;
    int calls = 0;
    int updates = 0;

private:
    bool evaluatedGiven() const { return !evaluated.isEmpty(); }
};
