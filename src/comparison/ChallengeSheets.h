#pragma once

#include "ChallengeComputation.h"

#include "ui/clsCanvasRegistration.h"

#include "platform/runtime/Variant.h"

#include <QString>

#include <array>
#include <optional>

namespace draw {
class Canvas;
}

// The pictures of a challenge: the table sheet (both sides row by row, the after-tax
// values of the next five years and the total returns) and the five-year graph, drawn
// through two landscape registrations to the screen pictures or to the printed page.

// The display format of a table row; empty for a row printed as it stands.
QString ChallengeRowFormat(int row);
// A cell as the table prints it: empty for Null, else formatted and cut to 16 characters.
QString ChallengeCellText(int row, const rt::Variant& value);
// The label of each of the sheet's 27 rows.
QString ChallengeSheetLabel(int sheetRow);
// The sheet row of a table row: rows above 10 stand one lower, under an empty row.
int ChallengeSheetRow(int tableRow);

// The graph's y of a year value between the smallest and the largest of both sides;
// the middle of the plot when they are equal.
double ChallengeGraphY(double top, double plotHeight, float value, float smallest, float largest);

struct ChallengeMargins {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};
// Where the printed page puts the table (left), the graph (right) and its frame, from
// the printer margins in inches.
struct ChallengePrintLayout {
    ChallengeMargins table;
    ChallengeMargins graph;
    ChallengeMargins frame;
};
ChallengePrintLayout ChallengePrintMargins(const ChallengeMargins& printer);

// What the sheets show beyond the computation.
struct ChallengePageTexts {
    QString explanation; // printed under the graph on the printer only
    QString caption;     // "Challenge for: ..."
    QString printDate;
};

class ChallengeSheets {
public:
    static constexpr std::int32_t TableFontScaleFactor = 6523;
    static constexpr std::int32_t GraphFontScaleFactor = 4095;
    static constexpr float TableScreenMargin = 0.125f;

    ChallengeSheets();

    // The screen pictures; neither is owned.
    void bindScreen(draw::Canvas& table, draw::Canvas& graph);
    // Both sheets on the canvases bound now.
    void draw(const ChallengeComputation& challenge, const QString& explanation);
    // One landscape page, then the screen pictures bound again (their drawing stays).
    void print(draw::Canvas& printer, const ChallengeComputation& challenge, const ChallengePageTexts& texts,
               const ChallengeMargins& printerMargins);

    const clsCanvasRegistration& table() const { return m_table; }
    const clsCanvasRegistration& graph() const { return m_graph; }

private:
    void drawTable(const ChallengeComputation& challenge);
    void drawGraph(const ChallengeComputation& challenge, const QString& explanation);
    void printFrame(const ChallengePageTexts& texts);

    clsCanvasRegistration m_table;
    clsCanvasRegistration m_graph;
    draw::Canvas* m_screenTable = nullptr;
    draw::Canvas* m_screenGraph = nullptr;
};
