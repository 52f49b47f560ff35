// The two quarterly editor windows offscreen: a typed figure reaches the study through
// the entry box's keys, and the close box keeps or lets go of the window.

#include "../workspace/RovaSupport.h"

#include "FakeMessageService.h"

#include "workspace/clsHWK.h"
#include "workspace/clsRovaa.h"
#include "workspace/forms/frmHWKEdit.h"
#include "workspace/forms/frmRovaAEdit.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using quarter_editor::PositionOf;

namespace {

QString reviewPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(VELDRIN_BINARY_DIR "/review"));
    return QStringLiteral(VELDRIN_BINARY_DIR "/review/") + name + QStringLiteral(".png");
}

void press(QWidget& widget, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &up);
}

TEST(HoldwickEditorWindow, TypedEpsReachesTheStudy)
{
    FakeMessageService messages;
    auto trs = SteadyQuarters();
    RovaHost host;
    clsHWK sheet;
    sheet.register_(&host, trs.get());
    frmHWKEdit editor;
    editor.register_(sheet);
    editor.show();
    QApplication::processEvents();

    HoldwickEditorSheet& cells = *editor.holdwick();
    const int row = PositionOf(*trs, QuarterOf(*trs, 2003, 2)) - cells.cells.RowOffset();
    cells.grid.SetActiveCell(2, static_cast<std::int16_t>(row));
    editor.txtentry().setText(QStringLiteral("1.25"));
    press(editor.txtentry(), Qt::Key_Return);

    EXPECT_EQ(QuarterOf(*trs, 2003, 2).getData(QuarterIndex::EPS).toDouble(), 1.25);
    EXPECT_TRUE(host.dirty);
    EXPECT_EQ(cells.grid.activeCell(), (clsDataGrid::Cell{2, static_cast<std::int16_t>(row + 1)}));
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_TRUE(editor.grab().save(reviewPath(QStringLiteral("frmHWKEdit"))));

    // The close box hides the window and keeps it, with what it had.
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    editor.register_(sheet);
    EXPECT_EQ(editor.holdwick(), &cells);
}

TEST(RovaAEditorWindow, TypedSalesReachTheStudy)
{
    FakeMessageService messages;
    auto trs = SteadyQuarters();
    RovaHost host;
    clsRovaa sheet;
    sheet.register_(&host, trs.get());
    frmRovaAEdit editor;
    editor.register_(sheet);
    editor.show();
    QApplication::processEvents();

    RovaAEditorSheet& cells = *editor.rova();
    cells.grid.SetActiveCell(7, 30);
    editor.txtentry().setText(QStringLiteral("120"));
    press(editor.txtentry(), Qt::Key_Down);

    const int position = cells.cells.RowOffset() + 30;
    EXPECT_EQ(trs->quarters.item(position).getData(QuarterIndex::Sales).toDouble(), 120.0);
    EXPECT_TRUE(host.dirty);
    EXPECT_EQ(cells.grid.activeCell(), (clsDataGrid::Cell{7, 31}));
    EXPECT_TRUE(editor.grab().save(reviewPath(QStringLiteral("frmRovaAEdit"))));
}

} // namespace
