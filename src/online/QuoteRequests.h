#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The requests to the quote service and the reading of its answer: one line of
// comma-separated values per symbol, texts in double quotes (symbol, last price, date,
// time, change, open, day's high and low, volume, 52-week low and high).

// Keeps only the characters of "ABCDEFGHIJKLMNOPQRSTUVWXYZ+.", in order.
QString filterTickers(const QString& text);

// The "+"-joined ticker lists of the requests: one for a text without "+", otherwise
// batches of at most batchSize tickers, each filtered, in order.
QStringList QuoteBatches(const QString& tickers, int batchSize = 200);

// The address "scheme://host[:port]" of a service's host setting: a setting without a
// scheme means https (a faked answer must not reach the program unchecked); plain http
// only when the setting names it.
QString ServiceAddress(const QString& hostSetting);

// The quote request for one batch of tickers.
QString QuoteRequestURL(const QString& serviceAddress, const QString& batch);

// The quote web page of the tickers (unfiltered, each percent-encoded, joined by "+");
// an invalid QUrl when the address is not an http or https one.
QUrl QuotePageURL(const QString& serviceAddress, const QString& tickers);

// The quote of the answer's first line, for the ticker asked (compared upper-cased,
// its quotes removed); nullopt when the line is for another symbol or has no price.
struct Quote {
    QString ticker; // the file-name form of the ticker asked
    QString price;
    QString date;
    QString high;
    QString low;
    bool valid = false; // a price that is a finite number above 0 and a date
};
std::optional<Quote> ReadQuote(const QString& answer, const QString& ticker);
