/*
 * Runs one fixed list of conversions and formats twice, first under the settings the test starts
 * with and then under German ones, and requires equal texts. German swaps the roles of point and
 * comma, so code that consulted either the C or the Qt locale would differ.
 */
#include "QtPrinters.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using rt::Variant;

namespace {

// Results that must not depend on the machine's locale.
std::vector<QString> localeSensitiveResults()
{
    return {
        rt::CStr(Variant(1.5)),
        rt::CStr(Variant(1.0f / 3)),
        rt::CStr(Variant(1.5e-10)),
        rt::CStr(Variant(rt::Currency::fromRaw(12345))),
        rt::NumberText(1234.5),
        rt::Format(1234.5, QStringLiteral("#,##0.00")),
        rt::Format(0.125, QStringLiteral("0.0%")),
        rt::Format(Variant(rt::DateSerial(2001, 1, 5)), QStringLiteral("mmmm dddd mm/dd/yyyy")),
        rt::Format(-5, QStringLiteral("Currency")),
        rt::CStr(Variant(rt::CDate(Variant("1/5/2001 3:04 PM")))),
        QString::number(rt::CDbl(Variant("1,234.5"))),
        QString::number(rt::Val(QStringLiteral("1.5"))),
        QString::number(rt::CCur(Variant("1,234.5678")).raw()),
        rt::UCase(QStringLiteral("i")),
    };
}

// Holds German settings for its lifetime, covering both the C library and Qt.
class GermanLocale {
public:
    // The name is copied into a string because a later setlocale call may overwrite the buffer it
    // returned.
    GermanLocale() : m_previous(std::setlocale(LC_ALL, nullptr))
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Only where the machine has the locale; QLocale's default changes in any case.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~GermanLocale()
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        QLocale::setDefault(QLocale::c());
    }

private:
    std::string m_previous;
};

TEST(LocaleIndependence, GermanSettingsChangeNothing)
{
    const auto reference = localeSensitiveResults();
    // Two entries are pinned by position, so keep their places when extending the list. Without
    // them, output wrong in the same way both times would pass.
    EXPECT_EQ(reference[0], u"1.5");
    EXPECT_EQ(reference[5], u"1,234.50");
    std::vector<QString> german;
    {
        GermanLocale locale;
        german = localeSensitiveResults();
    }
    EXPECT_EQ(german, reference);
}

} // namespace
