#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "ui/cButtonClipped.h"

#include "frame/CommonDialogs.h"

#include "QtPrinters.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordingHelp : HelpService {
    std::vector<std::int32_t> contexts;
    RecordingHelp() { setHelpService(this); }
    ~RecordingHelp() override { setHelpService(nullptr); }
    RecordingHelp(const RecordingHelp&) = delete;
    RecordingHelp& operator=(const RecordingHelp&) = delete;
    void showContext(std::int32_t contextId) override { contexts.push_back(contextId); }
    void showKeyword(const QString&) override {}
};

QImage plainBackground(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A dialog with the panel docked at its foot, 283 pixels wide as designed.
class ButtonPanel : public testing::Test {
protected:
    ButtonPanel()
    {
        dialog.resize(283, 200);
        SetWindowBackground(dialog, plainBackground(dialog.size(), QColor(40, 80, 120)));
        panel = new gelButtonPanel(&dialog);
        panel->setGeometry(0, 121, 283, 79);
        QObject::connect(panel, &gelButtonPanel::OkClicked, [this] { events.push_back("ok"); });
        QObject::connect(panel, &gelButtonPanel::CancelClicked, [this] { events.push_back("cancel"); });
        dialog.show();
        QApplication::processEvents();
    }

    const QImage& shown(ButtonPicture& picture) { return picture.canvas().image(); }

    QWidget dialog;
    gelButtonPanel* panel = nullptr;
    std::vector<std::string> events;
};

TEST_F(ButtonPanel, LaysOutTheVisibleButtonsAroundTheMiddle)
{
    struct Case {
        const char* name;
        bool ok;
        bool cancel;
    };
    const Case cases[] = {{"both", true, true}, {"OK alone", true, false}, {"Cancel alone", false, true}};
    const int mid = 142; // 283 / 2, halves to even
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->setOkVisible(c.ok);
        panel->setCancelvisible(c.cancel);
        const QRect ok = panel->picOk().geometry();
        const QRect cancel = panel->picCancel().geometry();
        EXPECT_EQ(ok.top(), 0);
        EXPECT_EQ(cancel.top(), 0);
        if (c.ok && c.cancel) {
            EXPECT_EQ(ok.left() + ok.width(), mid - 10);
            EXPECT_EQ(cancel.left(), mid + 10);
        } else {
            const QRect& alone = c.ok ? ok : cancel;
            EXPECT_LE(std::abs(2 * alone.left() + alone.width() - 2 * mid), 1) << "centred";
        }
        EXPECT_EQ(panel->okVisible(), c.ok);
        EXPECT_EQ(panel->cancelvisible(), c.cancel);
    }
    const QRect help = panel->picHelp().geometry();
    EXPECT_EQ(help.left() + help.width(), 283 - 10);
    EXPECT_LE(std::abs(2 * help.top() + help.height() - 79), 1) << "centred down the panel";
}

TEST_F(ButtonPanel, AWiderMarginMovesTheButtonsAtTheNextLayout)
{
    panel->setHelpMargin(20);
    EXPECT_EQ(panel->picCancel().x(), 152) << "not until the next layout";
    panel->resize(300, 79);
    EXPECT_EQ(panel->picCancel().x(), 150 + 20);
    EXPECT_EQ(panel->picHelp().x() + panel->picHelp().width(), 300 - 20);
}

TEST_F(ButtonPanel, EnterIsOkAndEscIsCancelOrOkWhileCancelIsHidden)
{
    struct Case {
        int key;
        bool cancelVisible;
        bool okEnabled;
        bool cancelEnabled;
        bool handled;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {13, true, true, true, true, {"ok"}},     {13, true, false, true, true, {}},
        {27, true, true, true, true, {"cancel"}}, {27, true, true, false, true, {}},
        {27, false, true, true, true, {"ok"}},    {27, false, false, true, true, {}},
        {32, true, true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "key " << c.key << ", Cancel " << (c.cancelVisible ? "shown" : "hidden") << ", OK "
                     << (c.okEnabled ? "enabled" : "disabled") << ", Cancel "
                     << (c.cancelEnabled ? "enabled" : "disabled"));
        events.clear();
        panel->setCancelvisible(c.cancelVisible);
        panel->setOkEnabled(c.okEnabled);
        panel->setCancelEnabled(c.cancelEnabled);
        EXPECT_EQ(panel->keyPress(c.key), c.handled);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(ButtonPanel, EnablingChangesTheButtonsLookAndWhetherItActs)
{
    panel->setOkEnabled(false);
    EXPECT_FALSE(panel->okEnabled());
    EXPECT_EQ(panel->painter(0)->buttonState(), 4);
    panel->okClick();
    EXPECT_TRUE(events.empty());
    panel->setOkEnabledInitialState(true);
    EXPECT_TRUE(panel->OkEnabledInitialState());
    EXPECT_EQ(panel->painter(0)->buttonState(), 1);
    panel->okClick();
    EXPECT_EQ(events, (std::vector<std::string>{"ok"}));

    const QImage enabledCancel = shown(panel->picCancel());
    panel->setCancelEnabled(false);
    EXPECT_NE(shown(panel->picCancel()), enabledCancel) << "greyed, though it has no disabled picture";
}

TEST_F(ButtonPanel, HelpOpensTheDialogsTopicUnlessTheDialogTakesIt)
{
    RecordingHelp help;
    dialog.setProperty(gelButtonPanel::HelpContextProperty, 3300);
    int asked = 0;
    bool takeIt = false;
    QObject::connect(panel, &gelButtonPanel::HelpClicked, [&](bool& cancel) {
        ++asked;
        cancel = takeIt;
    });
    panel->helpClick();
    takeIt = true;
    panel->helpClick();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(help.contexts, (std::vector<std::int32_t>{3300}));
}

TEST_F(ButtonPanel, ALongerOkTextWidensTheButtonFromItsLeftEdge)
{
    const QRect before = panel->picOk().geometry();
    const QImage look = shown(panel->picOk());
    panel->setOkText(QStringLiteral("Accept and close"));
    const QRect after = panel->picOk().geometry();
    EXPECT_EQ(panel->OkText(), QStringLiteral("Accept and close"));
    EXPECT_EQ(after.left(), before.left());
    EXPECT_GT(after.width(), before.width());
    EXPECT_EQ(after.height(), before.height());
    EXPECT_NE(shown(panel->picOk()), look) << "repainted";
    panel->setCancelText(QStringLiteral("Stop"));
    EXPECT_EQ(panel->CancelText(), QStringLiteral("Stop"));
}

TEST_F(ButtonPanel, TipsDefaultToTheirTextsAndMayBeEmpty)
{
    EXPECT_EQ(panel->OkTipText(), QStringLiteral("Click here to accept this action"));
    EXPECT_EQ(panel->CancelTipText(), QStringLiteral("Click here to close the window"));
    EXPECT_EQ(panel->picHelp().toolTip(), QStringLiteral("Help"));
    panel->setOkTipText(QString());
    EXPECT_EQ(panel->OkTipText(), QString());
}

TEST_F(ButtonPanel, RefreshPaintsTheButtonsOverTheDialogsNewBackground)
{
    const auto corner = [this] { return shown(panel->picOk()).pixel(0, 0); };
    EXPECT_EQ(corner(), qRgb(40, 80, 120));
    SetWindowBackground(dialog, plainBackground(dialog.size(), QColor(200, 10, 10)));
    panel->refresh();
    EXPECT_TRUE(panel->repaintPending());
    EXPECT_EQ(corner(), qRgb(40, 80, 120)) << "not at once";
    QElapsedTimer waited;
    waited.start();
    while (panel->repaintPending() && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(waited.elapsed(), 90);
    EXPECT_EQ(corner(), qRgb(200, 10, 10));
}

TEST_F(ButtonPanel, TerminateLetsThePaintersGo)
{
    panel->terminate();
    EXPECT_EQ(panel->painter(0), nullptr);
    panel->setOkEnabled(false);
    EXPECT_FALSE(panel->okEnabled());
    panel->setOkText(QStringLiteral("Done"));
    panel->refresh();
    panel->keyPress(13);
    EXPECT_TRUE(events.empty());
}

} // namespace
