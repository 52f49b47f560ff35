/*
 * Holds the button bar's hot areas and tooltips in two parallel tables, and the arithmetic that
 * steps the logo animation through its strip of frames. A region's number is its index in both
 * tables, so an entry added or moved in one needs the same change in the other.
 */
#include "ButtonBarRegions.h"

const std::array<ButtonBarRegion, 14>& ButtonBarRegions()
{
    static const std::array<ButtonBarRegion, 14> regions{{
        {"Gripper", QRect(-15, 0, 195, 795)},
        {"Ticker", QRect(240, 135, 1050, 465)},
        {"Company", QRect(1590, 120, 2490, 465)},
        {"Retrieve", QRect(4065, 120, 585, 615)},
        {"Find", QRect(4650, 120, 435, 615)},
        {"Home", QRect(5640, 120, 510, 615)},
        {"Web", QRect(6240, 120, 450, 615)},
        {"Study", QRect(7080, 0, 1170, 420)},
        {"Compare", QRect(8235, 0, 1110, 420)},
        {"Rova", QRect(9330, 0, 1275, 420)},
        {"Preferences", QRect(7140, 405, 1170, 405)},
        {"Tools", QRect(8295, 405, 1065, 405)},
        {"Help", QRect(9360, 405, 1275, 405)},
        {"Gripper", QRect(-15, -15, 210, 255)},
    }};
    return regions;
}

QString ButtonBarToolTip(int region)
{
    static const std::array<const char*, 14> texts{
        "Click here to hide the button bar",
        "Enter ticker for a company you wish to open",
        "Enter the name of the company you want to open",
        "Click here to retrieve the ticker or name you have entered to the left",
        "Click here to open the company finder window for additional ways to locate a company to study",
        "Click here to show the home page",
        "Click here to open the web resource manager window",
        "Begin a stock study for a new or existing company",
        "Compare companies",
        "Open a Rova, Trend and Summary for a portfolio",
        "Open the preferences screen",
        "Database tools",
        "Access the online help system",
        "Click on me to show the main menu",
    };
    if (region < 0 || region >= static_cast<int>(texts.size()))
        return {};
    return QString::fromUtf8(texts[static_cast<std::size_t>(region)]);
}

int NextLogoFrame(int frame)
{
    // With 15 frames the last is 14: 12 leads to 14, and 14 would lead to 16, which wraps to 0.
    const int next = frame + 2;
    return next > LogoFrameCount - 1 ? 0 : next;
}

QRect LogoFrameSource(int frame)
{
    // Frame 2 is copied from x = 56 * 2 + 1 = 113 and is 50 pixels wide, so it stays inside its
    // own 56-pixel slot.
    return {LogoFrameWidthPx * frame + 1, 0, 50, LogoFrameHeightPx};
}
