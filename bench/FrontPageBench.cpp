// Draws the fixture company's front page on a screen image at 100 % zoom through the
// canvas, and replays the canvas calls of one drawing straight on a QPainter, and prints
// both times and their ratio; the logo of the printed form is also timed alone. Run by
// hand: bench_frontpage [runs] [drawings].

#include "LibraryBuilder.h"
#include "PageBench.h"
#include "StudyTestSupport.h"

#include "study/FrontPage.h"
#include "study/LogChart.h"
#include "study/clsTRS.h"
#include "ui/frmCommonDialog.h"

#include "platform/draw/ImageCanvas.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

void registerAndDraw(clsTRS& trs, draw::Canvas& canvas)
{
    RegisterFrontCanvasScaleAndMargins(trs, &canvas, -0.25F, 0, 0, 0.056F);
    SetBestGraphScale(trs);
    DrawFront(trs);
}

// The painter state the log sets up, as the canvas keeps it.
struct ReplayState {
    QColor fore = Qt::black;
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;
    draw::FontSpec font;
};

QPointF pixel(const QString& x, const QString& y)
{
    return {std::round(x.toDouble() / draw::TwipsPerPixel), std::round(y.toDouble() / draw::TwipsPerPixel)};
}

QColor colourOf(const QString& text)
{
    return draw::ToQColor(static_cast<draw::Colour>(text.mid(2).toUInt(nullptr, 16)));
}

QPen penOf(const ReplayState& s, const QColor& colour)
{
    QPen pen(colour);
    pen.setWidth(s.width);
    pen.setStyle(s.style);
    return pen;
}

// Turns the recorded calls into painter operations, circles too, ahead of the timing.
std::vector<ReplayOp> compile(const QStringList& calls, const QImage& logo)
{
    static const QRegularExpression line(
        QStringLiteral(R"re(^Line \((\S+), (\S+)\)-\((\S+), (\S+)\) colour=(&H\w+))re"));
    static const QRegularExpression box(
        QStringLiteral(R"re(^(Box|FilledBox) \((\S+), (\S+)\)-\((\S+), (\S+)\) colour=(&H\w+))re"));
    static const QRegularExpression circle(
        QStringLiteral(R"re(^Circle \((\S+), (\S+)\) r=(\S+) colour=(&H\w+))re"));
    static const QRegularExpression print(
        QStringLiteral(R"re(^Print "(.*)" at \((\S+), (\S+)\) font=(.+) colour=(&H\w+))re"));
    static const QRegularExpression picture(
        QStringLiteral(R"re(^PaintPicture \S+ \((\S+), (\S+)\) w=(\S+) h=(\S+))re"));
    ReplayState state;
    std::vector<ReplayOp> ops;
    for (const QString& call : calls) {
        QRegularExpressionMatch m;
        if (call.startsWith(QStringLiteral("DrawWidth "))) {
            state.width = call.mid(10).toInt();
        } else if (call.startsWith(QStringLiteral("DrawStyle "))) {
            state.style = call.mid(10).toInt() == 2 ? Qt::DotLine : Qt::SolidLine;
        } else if ((m = line.match(call)).hasMatch()) {
            const QPen pen = penOf(state, colourOf(m.captured(5)));
            const QLineF segment(pixel(m.captured(1), m.captured(2)), pixel(m.captured(3), m.captured(4)));
            ops.push_back([pen, segment](QPainter& p) {
                p.setPen(pen);
                p.drawLine(segment);
            });
        } else if ((m = box.match(call)).hasMatch()) {
            const QRectF r =
                QRectF(pixel(m.captured(2), m.captured(3)), pixel(m.captured(4), m.captured(5))).normalized();
            const QColor c = colourOf(m.captured(6));
            if (m.captured(1) == QStringLiteral("FilledBox")) {
                ops.push_back([r, c](QPainter& p) { p.fillRect(r.adjusted(0, 0, 1, 1), c); });
            } else {
                const QPen pen = penOf(state, c);
                ops.push_back([r, pen](QPainter& p) {
                    p.setPen(pen);
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(r);
                });
            }
        } else if ((m = circle.match(call)).hasMatch()) {
            const QPointF centre = pixel(m.captured(1), m.captured(2));
            const double r = m.captured(3).toDouble() / draw::TwipsPerPixel;
            const QPen pen = penOf(state, colourOf(m.captured(4)));
            ops.push_back([centre, r, pen](QPainter& p) {
                p.setPen(pen);
                p.drawEllipse(centre, r, r);
            });
        } else if ((m = print.match(call)).hasMatch()) {
            const QStringList parts = m.captured(4).split(QLatin1Char('/'));
            state.font.name = parts[0];
            state.font.size = parts[1].toFloat();
            state.font.bold = parts.contains(QStringLiteral("B"));
            state.font.italic = parts.contains(QStringLiteral("I"));
            const QFont font = draw::MakeFont(state.font);
            const QString text = m.captured(1);
            const QPointF at = pixel(m.captured(2), m.captured(3));
            const QColor ink = colourOf(m.captured(5));
            ops.push_back([font, text, at, ink](QPainter& p) {
                p.setFont(font);
                p.setPen(ink);
                p.drawText(QRectF(at, QSizeF(2000, 200)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                           text);
            });
        } else if ((m = picture.match(call)).hasMatch()) {
            const QRectF r(
                pixel(m.captured(1), m.captured(2)),
                QSizeF(m.captured(3).toDouble() / draw::TwipsPerPixel, m.captured(4).toDouble() / draw::TwipsPerPixel));
            ops.push_back([r, logo](QPainter& p) {
                p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
                p.drawImage(r, logo);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            });
        }
    }
    return ops;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const PageBenchRuns runs = PageBenchRunsFrom(argc, argv);
    QTemporaryDir home;
    qputenv("VELDRIN_HOME", home.path().toLocal8Bit());
    const BuiltLibrary built = BuildLibrary(home.filePath(QStringLiteral("vd.mdb")), {TenYearCompany()});
    clsTRS trs(built.database.get());
    LoadStoredCompany(trs, built.companyIds.at(0), 2004, 2004, 4);
    trs.setCurrentprice(45);
    trs.CalcDataOnTRS();

    // The printed form's logo alone, the part of the page that builds its picture each time.
    draw::ImageCanvas image(816, 1056);
    const double logoSeconds = ProcessorSecondsFor(
        runs.drawings, [&] { DrawLogoWithText(image, draw::Green, 600, 600, 2400, 1800); });
    std::printf("logo alone, %d drawings: %.3f s\n", runs.drawings, logoSeconds);

    const QImage logo = frmCommonDialog().getColoredLogo(draw::Green);
    RunPageBench({"front page", [&](draw::Canvas& canvas) { registerAndDraw(trs, canvas); },
                  [&](const QStringList& calls) { return compile(calls, logo); }},
                 runs);
    return 0;
}
