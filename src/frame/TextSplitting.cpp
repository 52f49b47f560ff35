/*
 * Cuts text into single lines, wrapped lines or separated pieces, which can also be converted to
 * typed values. PopLine takes its line off the front of the caller's text, so repeated calls walk
 * through it; the other functions leave their input unchanged. Wrapping works on a copy, finding a
 * break and then removing the line with the characters that belong to the break.
 */
#include "TextSplitting.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

const QChar CR(QLatin1Char('\r'));
const QChar LF(QLatin1Char('\n'));
const QChar Blank(QLatin1Char(' '));

// Where the next wrapped line ends in text, and whether a break character
// (CR or blank) stands there.
struct LineBreak {
    qsizetype at;
    bool dropsCharacter;
};

LineBreak nextBreak(const QString& text, int width)
{
    const qsizetype cr = text.indexOf(CR);
    // A CR within the width wins over any blank, even one further right, so existing line ends are
    // kept.
    if (cr >= 0 && cr < width)
        return {cr, true};
    // A rest exactly as long as the width still goes through the blank search: "ab cd" at width 5
    // becomes the lines "ab" and "cd".
    if (text.size() < width)
        return {text.size(), false};
    const qsizetype blank = text.left(width).lastIndexOf(Blank);
    if (blank >= 0)
        return {blank, true};
    return {width, false};
}

qsizetype leadingBlanks(const QString& text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size() && text[i] == Blank)
        ++i;
    return i;
}

rt::Variant convertPiece(const QString& piece, int typeCode)
{
    using rt::VarType;
    const rt::Variant text(piece);
    try {
        switch (static_cast<VarType>(typeCode)) {
        case VarType::Integer:
            return rt::CInt(text);
        case VarType::Long:
            return rt::CLng(text);
        case VarType::Single:
            return rt::CSng(text);
        case VarType::Double:
            return rt::CDbl(text);
        case VarType::Currency:
            return rt::CCur(text);
        case VarType::Date:
            return rt::CDate(text);
        case VarType::Boolean:
            return rt::CBool(text);
        case VarType::Decimal:
            return rt::Variant::decimal(rt::CDbl(text));
        case VarType::Byte:
            return rt::Variant::byte(rt::CByte(text));
        default:
            return text;
        }
    } catch (const rt::Error&) {
        // A piece that cannot be converted keeps its slot as text, so the pieces after it stay in
        // their positions.
        return text;
    }
}

} // namespace

QString PopLine(QString& text)
{
    // Files from other systems end their lines in LF or a lone CR as often as in CR LF.
    qsizetype end = 0;
    // An empty line also returns the empty text, so a loop over the lines must test whether text
    // is used up, not whether the returned line is empty.
    while (end < text.size() && text[end] != CR && text[end] != LF)
        ++end;
    if (end == text.size()) {
        QString line;
        line.swap(text);
        return line;
    }
    const QString line = text.left(end);
    // CR LF counts as one line end, so "a\r\nb" leaves "b"; taking only the CR would make the LF
    // look like an extra empty line.
    const bool crlf = text[end] == CR && end + 1 < text.size() && text[end + 1] == LF;
    text.remove(0, end + (crlf ? 2 : 1));
    return line;
}

QString WrapText(const QString& text, int width)
{
    // With a width of at least 1 each pass removes at least one character. A width of 0 could give
    // a break at 0 that drops nothing, and the loop would not end.
    const int lineWidth = qMax(width, 1);
    QString result;
    QString rest = text;
    while (!rest.isEmpty()) {
        const LineBreak lineBreak = nextBreak(rest, lineWidth);
        result += rest.left(lineBreak.at) + QLatin1String("\r\n");
        qsizetype next = lineBreak.at;
        if (lineBreak.dropsCharacter) {
            ++next;
            // The LF of a CR LF goes with its CR; otherwise it would start the next line.
            if (next < rest.size() && rest[next] == LF)
                ++next;
        }
        // Blanks at the start of the next line are dropped, including an indent after a CR: "a\r\n
        // b" gives "a" and "b".
        rest.remove(0, leadingBlanks(rest, next));
    }
    return result;
}

QStringList SplitText(const QString& separator, const QString& text)
{
    if (text.isEmpty() || separator.isEmpty())
        return {};
    QStringList pieces = text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    // Only one empty piece is dropped: "a,b,," gives "a", "b" and one empty piece.
    if (pieces.size() > 1 && pieces.back().isEmpty())
        pieces.removeLast();
    return pieces;
}

rt::VariantArray SplitToTypedArray(const QString& separator, const QString& text, int count,
                                   const rt::Variant& defaultValue, int& pieceCount, int typeCode, bool keepLength)
{
    rt::VariantArray values(static_cast<std::size_t>(qMax(count, 0)), defaultValue);
    pieceCount = 0;
    if (text.isEmpty() || separator.isEmpty())
        return values;
    // With the added separator, removing the last piece takes away only the artificial one. So
    // "a;b;" gives "a", "b" and an empty piece here, where SplitText gives just "a" and "b".
    QStringList pieces = (text + separator).split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    pieces.removeLast(); // the empty rest after the appended separator
    for (const QString& piece : pieces) {
        if (pieceCount >= static_cast<int>(values.size()))
            break;
        values[static_cast<std::size_t>(pieceCount)] = convertPiece(piece, typeCode);
        ++pieceCount;
    }
    // The loop stops at the array's size, so this resize can shorten the array but never lengthen
    // it.
    if (keepLength)
        values.resize(static_cast<std::size_t>(pieceCount));
    return values;
}
