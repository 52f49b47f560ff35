#pragma once

#include <QString>
#include <QStringList>

// Writes a small company locator database to path: three industries (Automotive,
// Banking, Computers) and seven companies with their name words, among them IBM,
// IBKR, IBZA, GM, GE, OBR ("O'Brien Motor Works") and AAPL. Without the Ticker index
// when withTickerIndex is False.
void BuildFinderDatabase(const QString& path, bool withTickerIndex = true);

// The shape of a locator that another program wrote as a plain SQLite file: default text
// columns (no declared size, no collation) and none of the db layer's own catalogue.
struct PlainFinderShape {
    QString companyColumnType = QStringLiteral("TEXT"); // the Company column's declared type
    bool versionColumn = true;                          // DBVersion has its column dbversion
    bool tickerIndex = true;                            // an index named Ticker, made by plain SQL
    QStringList statements;                             // run after the rows
};

// Writes such a file to path with one industry, Automotive, and the companies IBM
// ("International Business Machines"), AAPL ("Apple Computer") and the lower-case
// row acme ("acme tools"), with their name words.
void BuildPlainFinderFile(const QString& path, const PlainFinderShape& shape = {});
