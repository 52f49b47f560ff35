#pragma once

// The texts a Rova report page printed on the recording canvas, with where and in what
// font and colour.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

struct Printed {
    QString text;
    double x;
    double y;
    QString style; // font and colour
};

inline std::vector<Printed> printed(const QStringList& calls)
{
    static const QRegularExpression pattern(QStringLiteral("^Print \"(.*)\" at \\(([^,]+), ([^)]+)\\) font=(.*)$"));
    std::vector<Printed> texts;
    for (const QString& call : calls) {
        const QRegularExpressionMatch m = pattern.match(call);
        if (m.hasMatch())
            texts.push_back({m.captured(1), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4)});
    }
    return texts;
}
