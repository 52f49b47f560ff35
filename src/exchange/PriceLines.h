#pragma once

#include "platform/runtime/Date.h"

#include <QChar>
#include <QString>

#include <optional>

// Where the values stand in the lines of a price text, positions counted from 1.
struct PriceFileLayout {
    QChar separator = QLatin1Char(',');
    int tickerPos = 1;
    int datePos = 3;
    int pricePos = 2;
    int highPos = 11; // 0: the file has none
    int lowPos = 10;  // 0: the file has none
};

// One line of a price text as read.
struct PriceLine {
    QString ticker;
    std::optional<rt::Date> date; // nullopt: the field is not a date
    float price = 0;
    float high = 0; // 0: none or not a number
    float low = 0;
};

// Reads date fields and shows dates, remembering the last of each: the lines of one
// file mostly share their date, reading a date asks the clock and showing one runs
// a format pattern.
class PriceDateReader {
public:
    // nullopt when the text is not a date.
    std::optional<rt::Date> read(const QString& text);
    // PriceDateText of the date.
    QString shown(rt::Date date);

private:
    QString m_text;
    std::optional<rt::Date> m_date;
    bool m_known = false;
    std::optional<rt::Date> m_shownDate;
    QString m_shownText;
};

// "!Type:Prices" and lines of 8 characters or fewer carry no price.
bool IsSkippedPriceLine(const QString& line);

// The values of one line. rt::Error when a position lies beyond the line's fields
// (9, "Subscript out of range") or the price is not a number.
PriceLine ReadPriceLine(const QString& line, const PriceFileLayout& layout, PriceDateReader* dates = nullptr);

// The date as the preview and the price rule take it: "mm/dd/yyyy".
QString PriceDateText(rt::Date date);
