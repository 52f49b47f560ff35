// Every caption of the shared settings dialogs and the folder picker fits its box and
// reads on what it is drawn on, and the check itself sees the faults it is for.

#include "CaptionCheck.h"
#include "FakeMessageService.h"
#include "TempHome.h"

#include "ui/clsCtrlBitmaps.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/frmColors.h"
#include "ui/forms/frmGetPath.h"
#include "ui/forms/frmMargins.h"
#include "ui/forms/frmPreferences.h"

#include "frame/Settings.h"
#include "frame/clsStrPass.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>

namespace {

// A cream panel on the form's gradient, as the dialogs draw theirs.
std::unique_ptr<QWidget> PanelWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(300, 200);
    PaintFormBackground(*window);
    auto* shape = new QWidget(window.get());
    // The panel covers y 10 to 109 of the window; what is placed lower lies on the gradient.
    shape->setGeometry(10, 10, 280, 100);
    DrawRoundedPanel(*window, *shape);
    return window;
}

QLabel* AddLabel(QWidget& window, const QString& name, const QString& text, const QRect& where)
{
    auto* label = new QLabel(text, &window);
    // The check reports a widget by this name, so the names here must match those in the faulty
    // lists.
    label->setObjectName(name);
    label->setGeometry(where);
    return label;
}

// One window to check. The build function adds its widgets to a fresh panel window before that
// window is shown.
struct CheckCase {
    const char* what;
    std::function<void(QWidget&)> build;
    std::vector<const char*> faulty; // the widgets reported, in order
};

class CaptionCheckSees : public testing::TestWithParam<CheckCase> {};

TEST_P(CaptionCheckSees, TheCutAndTheUnreadableCaptions)
{
    std::unique_ptr<QWidget> window = PanelWindow();
    // The widgets are added before show(), because a child made after its parent is visible stays
    // hidden until it is shown itself.
    GetParam().build(*window);
    window->show();
    std::vector<QString> reported;
    for (const CaptionFault& fault : CaptionFaults(*window))
        reported.push_back(fault.widget);
    std::vector<QString> expected;
    for (const char* name : GetParam().faulty)
        expected.push_back(QString::fromLatin1(name));
    // Whole lists are compared, so a fault that is missing, extra, repeated or out of order fails
    // the case. The description runs the check a second time, but only when the comparison fails.
    EXPECT_EQ(reported, expected) << DescribeCaptionFaults(CaptionFaults(*window)).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionCheckSees,
    testing::Values(
        CheckCase{"white labels on the panel and below it",
                  [](QWidget& w) {
                      // Both labels have the same text, size and colour, and only the ground
                      // differs. White at y 20 is lost on the cream panel, while white at y 170
                      // reads on the gradient.
                      for (QLabel* label :
                           {AddLabel(w, QStringLiteral("OnPanel"), QStringLiteral("Copies:"), QRect(20, 20, 100, 22)),
                            AddLabel(w, QStringLiteral("Below"), QStringLiteral("Copies:"), QRect(20, 170, 100, 22))}) {
                          QPalette palette = label->palette();
                          palette.setColor(QPalette::WindowText, Qt::white);
                          label->setPalette(palette);
                      }
                  },
                  {"OnPanel"}},
        CheckCase{"black text on the panel, one box too narrow, one too low",
                  [](QWidget& w) {
                      AddLabel(w, QStringLiteral("Fits"), QStringLiteral("Copies:"), QRect(20, 20, 100, 22));
                      // Each faulty box fails in one direction only: this one has the height of
                      // the label that fits but is 30 wide, and the next is 150 wide but 6 high.
                      AddLabel(w, QStringLiteral("Narrow"), QStringLiteral("Destination:"), QRect(20, 50, 30, 22));
                      AddLabel(w, QStringLiteral("Low"), QStringLiteral("Destination:"), QRect(20, 80, 150, 6));
                  },
                  {"Narrow", "Low"}},
        CheckCase{"a group title and a check box caption wider than their boxes",
                  [](QWidget& w) {
                      auto* group = new QGroupBox(QStringLiteral("Destination of the reports"), &w);
                      group->setObjectName(QStringLiteral("fraNarrow"));
                      group->setGeometry(20, 20, 60, 60);
                      auto* check = new QCheckBox(QStringLiteral("Print forms using black"), &w);
                      check->setObjectName(QStringLiteral("chkNarrow"));
                      // The 60 pixels must hold the tick box as well as the text, so the caption
                      // has less room than the widget's width.
                      check->setGeometry(100, 20, 60, 22);
                      auto* fits = new QCheckBox(QStringLiteral("Black"), &w);
                      fits->setObjectName(QStringLiteral("chkFits"));
                      fits->setGeometry(100, 50, 120, 22);
                  },
                  {"fraNarrow", "chkNarrow"}},
        CheckCase{"a heading and a cell wider than their column",
                  [](QWidget& w) {
                      auto* table = new QTableWidget(1, 2, &w);
                      table->setObjectName(QStringLiteral("grdNarrow"));
                      table->setHorizontalHeaderLabels({QStringLiteral("Id"), QStringLiteral("Exchange")});
                      table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
                      table->setItem(0, 1, new QTableWidgetItem(QStringLiteral("12/27/2005")));
                      table->setGeometry(20, 20, 200, 80);
                      // Column 1 is too narrow for both its heading and its cell, which gives two
                      // reports: one under the table's name and one for the header, a widget of
                      // its own that is given no name here and appears as QHeaderView. Column 0
                      // keeps its default width and is not at fault.
                      table->setColumnWidth(1, 30);
                  },
                  {"grdNarrow", "QHeaderView"}},
        CheckCase{"white labels in a view port, one in view and one scrolled out of it",
                  [](QWidget& w) {
                      auto* port = new QWidget(&w);
                      // The port is 30 high and lies on the cream panel. Qt clips children to
                      // their parent, so the label at y 60 of the inner widget is never seen, and
                      // its white text must not be reported.
                      port->setGeometry(20, 20, 200, 30);
                      auto* lines = new QWidget(port);
                      lines->setGeometry(0, 0, 200, 90);
                      for (QLabel* label : {AddLabel(*lines, QStringLiteral("InView"), QStringLiteral("Copies:"),
                                                     QRect(0, 0, 100, 22)),
                                            AddLabel(*lines, QStringLiteral("OutOfView"), QStringLiteral("Copies:"),
                                                     QRect(0, 60, 100, 22))}) {
                          QPalette palette = label->palette();
                          palette.setColor(QPalette::WindowText, Qt::white);
                          label->setPalette(palette);
                      }
                  },
                  {"InView"}}));

// Builds the dialogs with a settings file in a temporary home and a glyph set owned by the
// fixture. Both are reached through globals, so they are set before a dialog is built and taken
// back when the test ends.
class SettingsDialogCaptions : public ::testing::Test {
protected:
    SettingsDialogCaptions()
    {
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        setCtrlBitmaps(&glyphs);
    }
    ~SettingsDialogCaptions() override
    {
        // This runs before the members are destroyed, so the global pointer does not outlive
        // glyphs.
        setCtrlBitmaps(nullptr);
        SettingsFilePath.clear();
    }


    // Gives one row for each dialog or page: a name and a function that builds the dialog. Nothing
    // is built here; the functions run later and may use the fixture's members.
    std::vector<CaptionRow> rows()
    {
        std::vector<CaptionRow> rows = {
            {"frmColors", [] { return std::make_unique<frmColors>(); }},
            {"frmGetPath",
             [this] {
                 // The picker writes its answer back into the object it is given, so pass is a
                 // member of the fixture and not a local of this function, which has returned by
                 // the time the dialog exists.
                 pass.strTitle = QStringLiteral("Select your e-mail attachments folder");
                 pass.strResult = folder.path();
                 return std::make_unique<frmGetPath>(pass, 235);
             }},
            {"frmMargins", [] { return std::make_unique<frmMargins>(); }},
        };
        // The names follow the page numbers. Too many names would not compile, but too few would
        // leave null pointers at the end, so a new page needs its name here.
        static const char* const pages[frmPreferences::PageCount] = {
            "frmPreferences-general", "frmPreferences-study", "frmPreferences-files", "frmPreferences-internet",
            "frmPreferences-thresholds"};
        for (int page = 0; page < frmPreferences::PageCount; ++page)
            rows.push_back({pages[page], [page] {
                                // Each page gets a dialog of its own, so no page depends on one
                                // shown earlier. The page number is captured by value because the
                                // loop is over when this function runs.
                                auto dialog = std::make_unique<frmPreferences>(ProxyValues{});
                                dialog->showPage(page);
                                return dialog;
                            }});
        return rows;
    }

    TempHome home;
    FakeMessageService messages;
    QTemporaryDir folder;
    clsStrPass pass;
    clsCtrlBitmaps glyphs;
};

TEST_F(SettingsDialogCaptions, EveryCaptionFitsAndReads)
{
    ExpectCaptionsReadable([this] { return rows(); });
}

} // namespace
