/*
 * Measures the captions of a window's widgets as laid out and collects a fault for text that its
 * box would clip or whose colour is too close to what lies beneath. CaptionFaults passes the
 * visible descendants of the window one at a time to a Walker, which picks a check by widget type
 * and gathers the faults in one list. The checks rebuild the text box from style metrics and
 * compare it with font metrics; where contrast is tested, colours come from the palette or from
 * grabbed pixels. Sizes and polish must be final before measuring, so CaptionsReadable shows the
 * window and processes events first. The table-driven entry point repeats this for every row under
 * two application fonts.
 */
#include "CaptionCheck.h"

#include "ui/CaptionContrast.h"
#include "ui/forms/FormStyle.h"

#include "platform/forms/PictureBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <map>

namespace {

// Rows of a grid looked at: enough for any fixture, few enough to stay quick.
constexpr int GridRowsChecked = 40;
// A painted caption's colour covers at least this many pixels of its picture, which has
// an edge this wide.
constexpr int StrokePixels = 3;
constexpr int PictureEdge = 3;
// The gap a line edit keeps on each side of its text.
constexpr int LineEditTextMargin = 2;

// QTabBar keeps initStyleOption protected; the using-declaration makes its name reachable here.
// The member pointer taken through this type still belongs to QTabBar, so it can be called on an
// ordinary tab bar without a cast.
struct TabBarPeek : QTabBar {
    using QTabBar::initStyleOption;
};

QString nameOf(const QWidget& widget)
{
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                         : widget.objectName();
}

// Gives the text as drawn once the mnemonic markers are gone. Doubled ampersands are parked as a
// control character first, since removing single ones would otherwise delete them too: "A && B &C"
// becomes "A & B C".
QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Rich text is reduced to its plain characters, or the tags would be measured as if they were
// drawn. Ampersands are markers only in a plain label that has a buddy; without one QLabel draws
// them literally, so they stay in the text.
QString shownText(const QLabel& label)
{
    const QString text = label.text();
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich)
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return label.buddy() ? withoutMnemonic(text) : text;
}

// Where the text's ink lies when drawn into the box with the flags, and whether it stays
// inside: the box clips, so ink outside it is cut. Ascent and descent space that no
// glyph of this text uses may stand outside.
QString cutBy(const QFont& font, const QRect& box, int flags, const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    const QFontMetrics metrics(font);
    // The block has the full line height of the font, wrapped if the flags ask for it, and may be
    // larger than the box.
    const QRect block = metrics.boundingRect(box, flags, text);
    QString flattened = text;
    flattened.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Tight bounds are relative to the baseline, so the top is normally negative. Newlines are
    // flattened to spaces to measure the glyphs of all lines as one, which gives the smallest
    // unused space that holds for any line.
    const QRect ink = metrics.tightBoundingRect(flattened);
    const int unusedTop = std::max(0, metrics.ascent() + ink.top());
    const int unusedBottom = std::max(0, metrics.descent() - (ink.bottom() + 1));
    // The vertical place of the block follows from the flags, with top alignment as the fallback.
    // Example: ascent 12, descent 3 and ink from 7 above the baseline down to it leave 5 unused
    // above and 3 below. A 15-high block centred in a 10-high box at 0 starts at -2, so the ink
    // runs from 3 to 10 and fits although the block does not.
    int blockTop = box.top();
    if (flags & Qt::AlignBottom)
        blockTop = box.bottom() + 1 - block.height();
    else if (flags & Qt::AlignVCenter)
        blockTop = box.top() + (box.height() - block.height()) / 2;
    const int inkTop = blockTop + unusedTop;
    const int inkBottom = blockTop + block.height() - unusedBottom;
    // One pixel of excess width is tolerated: in a box 50 wide, a block of 51 passes and one of 52
    // is a fault. The +1 on the bottom edge below is of another kind: QRect::bottom() is the last
    // row inside the rectangle, not the one after it.
    const bool wide = block.width() > box.width() + 1;
    const bool tall = inkTop < box.top() || inkBottom > box.bottom() + 1;
    if (!wide && !tall)
        return {};
    return QStringLiteral("cut: needs %1x%2 in %3x%4")
        .arg(block.width())
        .arg(inkBottom - inkTop)
        .arg(box.width())
        .arg(box.height());
}

QColor meanOf(const QImage& image)
{
    return MeanColour(image, image.rect());
}

// What lies under the area of the widget when the widget itself is not drawn: its own
// background when it fills one, else what its window shows there without it.
QColor backgroundUnder(QWidget& window, QWidget& widget, const QRect& area)
{
    // A widget that fills its own background hides what is behind it, so its brush answers without
    // a grab. A textured brush has no single colour, and its image is averaged instead.
    if (widget.autoFillBackground()) {
        const QBrush brush = widget.palette().brush(widget.backgroundRole());
        if (brush.textureImage().isNull())
            return brush.color();
        return MeanColour(brush.textureImage(), area);
    }
    const QRect inWindow(widget.mapTo(&window, area.topLeft()), area.size());
    // Installing another effect would delete the one the widget already has. Such a widget is
    // therefore left as it is, and the grab includes its own drawing.
    if (widget.graphicsEffect())
        return meanOf(window.grab(inWindow).toImage());
    // Zero opacity removes the widget from the picture while it keeps its place; hiding it could
    // make a layout move its neighbours. The widget owns the effect, and setting a null effect
    // after the grab deletes it, so the pointer must not be used after that.
    auto* invisible = new QGraphicsOpacityEffect(&widget);
    invisible->setOpacity(0);
    widget.setGraphicsEffect(invisible);
    const QImage under = window.grab(inWindow).toImage();
    widget.setGraphicsEffect(nullptr);
    return meanOf(under);
}

// Holds the faults found so far and the window whose pixels serve as background. It does not
// descend into children itself: the caller hands it each widget in turn.
class Walker {
public:
    explicit Walker(QWidget& window) : m_window(window) {}

    void visit(QWidget& widget)
    {
        if (auto* label = qobject_cast<QLabel*>(&widget))
            return visitLabel(*label);
        if (auto* box = qobject_cast<QGroupBox*>(&widget))
            return visitGroupBox(*box);
        if (auto* bar = qobject_cast<QTabBar*>(&widget))
            return visitTabBar(*bar);
        if (auto* header = qobject_cast<QHeaderView*>(&widget))
            return visitHeader(*header);
        if (auto* table = qobject_cast<QTableView*>(&widget))
            return visitTable(*table);
        // Check boxes and radio buttons are abstract buttons too, so this test has to come before
        // the general button test. Otherwise their text would be measured against a push-style box
        // and the button colour.
        if (qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget))
            return visitCheck(*static_cast<QAbstractButton*>(&widget));
        if (auto* button = qobject_cast<QAbstractButton*>(&widget))
            return visitButton(*button);
        if (auto* box = qobject_cast<QLineEdit*>(&widget))
            return visitTextBox(*box);
        visitOwnerDrawn(widget);
    }

    std::vector<CaptionFault> faults;

private:
    // An empty description means no fault, which lets callers pass the result of cutBy straight
    // in.
    void report(const QWidget& widget, const QString& caption, const QString& what)
    {
        if (!what.isEmpty())
            faults.push_back({nameOf(widget), caption, what});
    }

    void checkContrast(const QWidget& widget, const QString& caption, const QColor& text,
                       const QColor& background)
    {
        // A widget carrying this property set to true is exempt from the contrast check only; its
        // caption is still tested for being cut. An unset property reads as false.
        if (widget.property(OwnCaptionColourProperty).toBool())
            return;
        // Disabled widgets are held to their own threshold. A ratio equal to the threshold passes.
        const double needed = widget.isEnabled() ? ReadableContrast : DisabledContrast;
        const double ratio = ContrastRatio(text, background);
        if (ratio < needed)
            report(widget, caption,
                   QStringLiteral("contrast %1 (%2 on %3)")
                       .arg(ratio, 0, 'f', 2)
                       .arg(text.name(), background.name()));
    }

    QColor textColour(const QWidget& widget, QPalette::ColorRole role) const
    {
        // Enabled widgets are read from the Active group, so the result does not depend on whether
        // the window has the focus.
        const QPalette::ColorGroup group = widget.isEnabled() ? QPalette::Active : QPalette::Disabled;
        return widget.palette().color(group, role);
    }

    void visitLabel(QLabel& label)
    {
        // Labels that show a picture or only blanks have no caption to judge.
        if (!label.pixmap().isNull() || label.text().trimmed().isEmpty())
            return;
        const QString text = shownText(label);
        // The label's margin is not part of contentsRect, so it is taken off on every side to get
        // the space left for text.
        const int m = label.margin();
        const QRect box = label.contentsRect().adjusted(m, m, -m, -m);
        const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
        report(label, text, cutBy(label.font(), box, flags, text));
        // Only the part of the box that the text covers is sampled for the background, so colours
        // elsewhere under the label do not distort the mean. Text lying wholly outside the box
        // leaves nothing to sample.
        const QRect ink = QFontMetrics(label.font()).boundingRect(box, flags, text).intersected(box);
        if (!ink.isEmpty())
            checkContrast(label, text, textColour(label, label.foregroundRole()),
                          backgroundUnder(m_window, label, ink));
    }

    void visitCheck(QAbstractButton& button)
    {
        const QString text = withoutMnemonic(button.text());
        if (text.trimmed().isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        const bool radio = qobject_cast<QRadioButton*>(&button) != nullptr;
        // The style answers with the space beside the indicator, which is where the caption has to
        // fit. The option carries the raw text with its markers, while the measuring uses the
        // stripped one.
        const QRect box = button.style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &button);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter;
        report(button, text, cutBy(button.font(), box, flags, text));
        const QRect ink = QFontMetrics(button.font()).boundingRect(box, flags, text).intersected(box);
        if (!ink.isEmpty())
            checkContrast(button, text, textColour(button, button.foregroundRole()),
                          backgroundUnder(m_window, button, ink));
    }

    void visitButton(QAbstractButton& button)
    {
        const QString text = withoutMnemonic(button.text());
        if (text.trimmed().isEmpty())
            return;
        // An icon-only tool button may have text set, but does not draw it.
        if (auto* tool = qobject_cast<QToolButton*>(&button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        // Buttons other than push buttons get a fixed inset of 3 pixels; for push buttons the
        // style's own contents rectangle replaces it.
        QRect box = button.rect().adjusted(3, 3, -3, -3);
        if (auto* push = qobject_cast<QPushButton*>(&button)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            box = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        }
        // The icon takes room on the left, with a gap of 4: a 16-pixel icon moves the left edge by
        // 20.
        if (!button.icon().isNull())
            box.setLeft(box.left() + button.iconSize().width() + 4);
        report(button, text, cutBy(button.font(), box, Qt::AlignCenter, text));
        // The background is taken from the palette's Button role rather than from a grab, because
        // the caption stands on the button's own face, which a grab without the button would lose.
        checkContrast(button, text, textColour(button, QPalette::ButtonText),
                      button.palette().color(QPalette::Button));
    }

    // A box whose text is wider than it shows only a part at a time.
    void visitTextBox(QLineEdit& box)
    {
        // Other echo modes do not show the typed text as it is, so its width would say nothing
        // about the picture.
        if (box.echoMode() != QLineEdit::Normal || box.text().isEmpty())
            return;
        QStyleOptionFrame option;
        option.initFrom(&box);
        option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
        const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
        const QMargins margins = box.textMargins();
        // The usable width shrinks by the box's own text margins plus the fixed gap on each side.
        // No contrast check follows for line edits.
        const QRect shown = contents.adjusted(margins.left() + LineEditTextMargin, margins.top(),
                                              -(margins.right() + LineEditTextMargin), -margins.bottom());
        report(box, box.text(), cutBy(box.font(), shown, Qt::AlignLeft | Qt::AlignVCenter, box.text()));
    }

    void visitGroupBox(QGroupBox& box)
    {
        const QString text = withoutMnemonic(box.title());
        if (text.trimmed().isEmpty())
            return;
        // The style places the title from these fields: text and alignment set its size and
        // position, and the check box, when there is one, takes room beside it.
        QStyleOptionGroupBox option;
        option.initFrom(&box);
        option.text = box.title();
        option.lineWidth = 1;
        option.textAlignment = box.alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box.isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect title = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
        // A title rectangle may reach past the group box, where the widget clips it. Measuring
        // against the overlap makes such a title count as cut.
        const QRect shown = title.intersected(box.rect());
        report(box, text, cutBy(box.font(), shown, Qt::AlignLeft | Qt::AlignVCenter, text));
        if (!shown.isEmpty())
            checkContrast(box, text, textColour(box, QPalette::WindowText), backgroundUnder(m_window, box, shown));
    }

    void visitTabBar(QTabBar& bar)
    {
        const auto init = &TabBarPeek::initStyleOption;
        for (int i = 0; i < bar.count(); ++i) {
            const QString text = withoutMnemonic(bar.tabText(i));
            if (text.trimmed().isEmpty() || !bar.isTabVisible(i))
                continue;
            QStyleOptionTab option;
            (bar.*init)(&option, i);
            // The option may come back with an elided caption, so the full text is put back before
            // the style computes the rectangle. The full text is also what gets measured, which
            // makes a shortened tab caption a fault.
            option.text = bar.tabText(i);
            const QRect box = bar.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &bar);
            report(bar, text, cutBy(bar.font(), box, Qt::AlignCenter, text));
        }
    }

    void visitHeader(QHeaderView& header)
    {
        const QAbstractItemModel* model = header.model();
        if (!model)
            return;
        const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        for (int i = 0; i < header.count(); ++i) {
            if (header.isSectionHidden(i) || header.sectionSize(i) <= 0)
                continue;
            const QString text = model->headerData(i, header.orientation(), Qt::DisplayRole).toString();
            // A font or alignment supplied by the model takes precedence over the header's own, so
            // the measuring follows what the section is given.
            const QVariant fontData = model->headerData(i, header.orientation(), Qt::FontRole);
            const QFont font = fontData.isValid() ? fontData.value<QFont>() : header.font();
            const bool across = header.orientation() == Qt::Horizontal;
            // Only the size of the section matters to cutBy, so the rectangle starts at the origin
            // instead of at the section's real position.
            const QRect section = across ? QRect(0, 0, header.sectionSize(i), header.height())
                                         : QRect(0, 0, header.width(), header.sectionSize(i));
            const QRect box = section.adjusted(margin, 0, -margin, 0);
            const QVariant aligned = model->headerData(i, header.orientation(), Qt::TextAlignmentRole);
            const int flags = aligned.isValid() ? aligned.toInt() : static_cast<int>(header.defaultAlignment());
            report(header, text, cutBy(font, box, flags, text));
        }
    }

    void visitTable(QTableView& table)
    {
        const QAbstractItemModel* model = table.model();
        if (!model)
            return;
        const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
        // Caps the work on long grids; rows past the limit are not measured.
        const int rows = std::min(model->rowCount(table.rootIndex()), GridRowsChecked);
        for (int column = 0; column < model->columnCount(table.rootIndex()); ++column) {
            if (table.isColumnHidden(column) || table.columnWidth(column) <= 0)
                continue;
            for (int row = 0; row < rows; ++row) {
                if (table.isRowHidden(row) || table.rowHeight(row) <= 0)
                    continue;
                const QModelIndex index = model->index(row, column, table.rootIndex());
                const QString text = index.data(Qt::DisplayRole).toString();
                const QVariant fontData = index.data(Qt::FontRole);
                const QFont font = fontData.isValid() ? fontData.value<QFont>() : table.font();
                // The margin comes off both sides: a column 80 wide with a margin of 4 leaves 72
                // for the text.
                const QRect box(margin, 0, table.columnWidth(column) - 2 * margin, table.rowHeight(row));
                const QVariant aligned = index.data(Qt::TextAlignmentRole);
                const int flags = (aligned.isValid() ? aligned.toInt() : Qt::AlignLeft | Qt::AlignVCenter) |
                                  (table.wordWrap() ? Qt::TextWordWrap : 0);
                const QString cut = cutBy(font, box, flags, text);
                // The fault names the widget only once per grid, so the cell's row and column,
                // counted from zero in the model, are put in front of the description.
                if (!cut.isEmpty())
                    report(table, text, QStringLiteral("row %1 column %2 %3").arg(row).arg(column).arg(cut));
            }
        }
    }

    // A picture whose painter draws the caption of a hidden label inside it.
    void visitOwnerDrawn(QWidget& canvas)
    {
        if (!qobject_cast<forms::PictureBox*>(&canvas))
            return;
        const QLabel* label = nullptr;
        // The first hidden direct child label with text supplies the caption and its font. A
        // picture without such a label is passed over, since there is nothing to compare its
        // pixels with.
        for (QLabel* child : canvas.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (child->isHidden() && !child->text().trimmed().isEmpty()) {
                label = child;
                break;
            }
        if (!label)
            return;
        const QString text = withoutMnemonic(label->text());
        const QFontMetrics metrics(label->font());
        // Wrapping is allowed only when two lines fit: with a line spacing of 15, a canvas 30 high
        // wraps and one 29 high is measured as a single line.
        const bool twoLines = canvas.height() >= 2 * metrics.lineSpacing();
        const int flags = Qt::AlignCenter | (twoLines ? Qt::TextWordWrap : 0);
        report(canvas, text, cutBy(label->font(), canvas.rect(), flags, text));
        checkPaintedContrast(canvas, text, label->alignment());
    }

    // The background is the picture's commonest colour; the caption's colour is the one
    // standing out most from it (the cores of the strokes), among colours that cover a few
    // pixels. A left-aligned caption stands beside its glyph, which is left out; the
    // picture's own edge is too.
    void checkPaintedContrast(QWidget& canvas, const QString& caption, Qt::Alignment alignment)
    {
        // A format without alpha makes equal colours equal keys in the count below.
        const QImage whole = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRect area = whole.rect().adjusted(PictureEdge, PictureEdge, -PictureEdge, -PictureEdge);
        // A glyph is assumed to fill a square as high as the picture. At 200x40 the area starts at
        // x = 40; at 80x40 the width is not more than twice the height, so the left edge stays at
        // 3.
        if ((alignment & Qt::AlignHCenter) == 0 && whole.width() > 2 * whole.height())
            area.setLeft(whole.height());
        std::map<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++counts[whole.pixel(x, y)];
        // A picture too small to have pixels inside its edge gives no counts, and max_element
        // would then return an end iterator that must not be dereferenced.
        if (counts.empty())
            return;
        const QColor background(
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first);
        // Starting from the background means that a picture with no other colour of at least 3
        // pixels is checked against itself, so a caption that was never painted does not slip by
        // unmeasured.
        QColor text = background;
        for (const auto& [colour, count] : counts)
            if (count >= StrokePixels && ContrastRatio(QColor(colour), background) > ContrastRatio(text, background))
                text = QColor(colour);
        checkContrast(canvas, caption, text, background);
    }

    // Borrowed from the caller; it has to outlive the walker and be an ancestor of the visited
    // widgets, as mapTo requires.
    QWidget& m_window;
};

} // namespace

namespace {

// False for a widget that lies wholly outside one of the widgets holding it (as a caption
// scrolled out of its view port): it is not shown until it comes into view, and what the
// window shows where it would be is not what it stands on.
bool withinItsHolders(const QWidget& widget, const QWidget& window)
{
    QRect area = widget.rect();
    for (const QWidget* at = &widget; at != &window && at->parentWidget(); at = at->parentWidget()) {
        // The area is moved into the parent's coordinates and clipped there, level by level. A
        // label 20 high at y = 120 in a view port 100 high leaves an empty area and is rejected;
        // one at y = 90 keeps 10 rows and passes.
        area = area.translated(at->pos()) & at->parentWidget()->rect();
        if (area.isEmpty())
            return false;
    }
    return true;
}

} // namespace

std::vector<CaptionFault> CaptionFaults(QWidget& window)
{
    Walker walker(window);
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    for (QWidget* child : children) {
        // Polishing applies the style's and style sheet's fonts and palettes, which the
        // measurements rely on.
        child->ensurePolished();
        const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
        if (child->isVisibleTo(&window) && inWindow.intersects(window.rect()) && withinItsHolders(*child, window))
            walker.visit(*child);
    }
    // A member is not moved implicitly on return, hence the explicit move; the walker is not used
    // again.
    return std::move(walker.faults);
}

// The three parts are filled in by a single arg call, so a caption that itself contains "%1" is
// not substituted again. A line reads: okButton "Save": cut: needs 60x12 in 50x20. No faults give
// an empty string.
QString DescribeCaptionFaults(const std::vector<CaptionFault>& faults)
{
    QStringList lines;
    for (const CaptionFault& fault : faults)
        lines << QStringLiteral("%1 \"%2\": %3").arg(fault.widget, fault.caption, fault.what);
    return lines.join(QLatin1Char('\n'));
}

testing::AssertionResult CaptionsReadable(QWidget& window, const QString& name)
{
    // Layouts settle only once the window is shown and its events are handled; box sizes read
    // earlier could differ from those on screen.
    window.show();
    QApplication::processEvents();
    // The picture is written before the check, so it exists for failing windows as well.
    if (const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR"); !folder.isEmpty())
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    const std::vector<CaptionFault> faults = CaptionFaults(window);
    if (faults.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << DescribeCaptionFaults(faults).toStdString();
}

void ForEachPlatformFont(const std::function<void(const QString& family)>& action)
{
    const QFont original = QApplication::font();
    QFont liberation = original;
    liberation.setFamily(QStringLiteral("Liberation Sans"));
    // The family passed on is the requested name, not the font the system may have substituted for
    // it.
    for (const QFont& font : {original, liberation}) {
        QApplication::setFont(font);
        action(font.family());
    }
    QApplication::setFont(original);
}

void ExpectCaptionsReadable(const std::function<std::vector<CaptionRow>()>& rows)
{
    // The rows are built anew inside the action, after the font is set, so nothing made under the
    // previous font is reused. Each window is destroyed before the next one opens, and EXPECT_TRUE
    // lets the remaining rows run after a failure.
    ForEachPlatformFont([&rows](const QString& family) {
        for (const CaptionRow& row : rows()) {
            std::unique_ptr<QWidget> window = row.open();
            EXPECT_TRUE(CaptionsReadable(*window, QString::fromLatin1(row.name) + QLatin1Char('-') + family))
                << row.name << " in " << family.toStdString();
        }
    });
}
