// Every caption of the data subscription windows fits its box and reads on what it is
// drawn on, as each window first shows itself.

#include "CaptionCheck.h"
#include "OnlineFixture.h"

#include "online/forms/frmDataSubSetup.h"
#include "online/forms/frmLogin.h"

#include <functional>

// Left out until their owner-drawn controls land: the connection check (frmCheckConnect)
// and the updater's windows.

namespace {

struct Row {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
};

std::vector<Row> Rows()
{
    return {
        {"frmDataSubSetup", [] { return std::make_unique<frmDataSubSetup>(); }},
        {"frmLogin",
         [] {
             auto window = std::make_unique<frmLogin>();
             window->setInfo(QStringLiteral("Your Ambrel password is invalid."));
             window->setLogin(QStringLiteral("ann@example.org"), QString());
             return window;
         }},
    };
}

TEST(SubscriptionWindowCaptions, EveryCaptionFitsAndReads)
{
    OnlineFixture fixture;
    ForEachPlatformFont([](const QString& family) {
        for (const Row& row : Rows()) {
            std::unique_ptr<QWidget> window = row.open();
            EXPECT_TRUE(CaptionsReadable(*window, QString::fromLatin1(row.name) + QLatin1Char('-') + family))
                << row.name << " in " << family.toStdString();
        }
    });
}

} // namespace
