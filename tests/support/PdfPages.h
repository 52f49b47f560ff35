#pragma once

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <vector>

// What each page of a PDF file draws: its content stream inflated, from the last save
// of the graphics state before its first drawing on, so that the set-up a PDF engine
// writes at the head of a page drops out and pages drawn alike compare equal; the
// numbers of the pictures each page embeds anew are left out too.
inline std::vector<QByteArray> PdfPageDrawings(const QByteArray& pdf)
{
    static const QRegularExpression stream(QStringLiteral(R"(<<([^>]*)>>\s*stream\r?\n)"));
    std::vector<QByteArray> pages;
    const QString text = QString::fromLatin1(pdf);
    for (auto it = stream.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString dictionary = match.captured(1);
        if (!dictionary.contains(QStringLiteral("/FlateDecode")) || dictionary.contains(QStringLiteral("/Subtype")) ||
            dictionary.contains(QStringLiteral("/Length1")))
            continue;
        const qsizetype start = match.capturedEnd();
        const qsizetype end = pdf.indexOf("endstream", start);
        QByteArray packed = pdf.mid(start, end - start);
        const auto guess = static_cast<quint32>(packed.size() * 8);
        packed.prepend(QByteArray(1, char(guess & 0xff)))
            .prepend(QByteArray(1, char((guess >> 8) & 0xff)))
            .prepend(QByteArray(1, char((guess >> 16) & 0xff)))
            .prepend(QByteArray(1, char((guess >> 24) & 0xff)));
        const QList<QByteArray> lines = qUncompress(packed).split('\n');
        qsizetype first = 0;
        while (first < lines.size() && !lines[first].endsWith(" m") && !lines[first].endsWith(" re") &&
               lines[first] != "BT" && !lines[first].endsWith(" Do"))
            ++first;
        if (first == lines.size())
            continue;
        qsizetype from = first;
        while (from > 0 && lines[from - 1] != "q")
            --from;
        static const QRegularExpression picture(QStringLiteral(R"(/Im\d+ )"));
        pages.push_back(QString::fromLatin1(lines.mid(from).join('\n')).replace(picture, QStringLiteral("/Im ")).toLatin1());
    }
    return pages;
}
