/*
 * Translates a menu caption into a MenuAction and tells whether that action can run yet. One table
 * serves both lookups: ActionForCaption searches it by text, ActionIsWaiting by action, and each
 * takes the first entry that fits. A new action therefore needs an entry here before a caption can
 * reach it.
 */
#include "MenuCommands.h"

#include <algorithm>

const std::vector<MenuCommand>& MenuCommandTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The captions must match the menu items character for character: "&Close" finds
    // CloseActiveWindow, while "Close" finds nothing.
    static const std::vector<MenuCommand> table{
        {"&Library Manager", MenuAction::LibraryManager, false},
        {"&Open Library", MenuAction::OpenLibrary, false},
        {"&Save Library as", MenuAction::SaveLibraryAs, false},
        {"&New Library", MenuAction::NewLibrary, false},
        {"&About Veldrin ...", MenuAction::About, false},
        {"&New Company ...", MenuAction::NewCompany, false},
        {"&Open Company ...", MenuAction::OpenCompany, false},
        {"&Close", MenuAction::CloseActiveWindow, false},
        {"&Delete Companies ...", MenuAction::DeleteCompanies, false},
        {"&Ambrel DataFiles ...", MenuAction::ImportAmbrelDataFiles, false},
        {"&Other Data Files ...", MenuAction::ImportOtherDataFiles, false},
        {"From my Computer ...", MenuAction::ImportLocalFile, false},
        {"From Subscribed Data ...", MenuAction::ImportSubscribedFile, false},
        {"&Financial Calculator", MenuAction::FinancialCalculator, false},
        {"Update all Stock Prices from the Internet", MenuAction::UpdateAllPrices, false},
        {"&Company Locator", MenuAction::CompanyLocator, false},
        {"New &Parivox ...", MenuAction::NewParivox, false},
        {"Open &Portfolio/Rova ...", MenuAction::OpenPortfolioRova, false},
        {"New &Challenge", MenuAction::NewChallenge, false},
        {"Printer Setup ...", MenuAction::PrinterSetup, false},
        {"Print ...", MenuAction::Print, false},
        {"&Update Companies", MenuAction::UpdateCompanies, false},
        {"Manually Enter Prices", MenuAction::ManualPrices, false},
        {"Import Price File", MenuAction::ImportPriceFile, false},
        {"Import User Defined Price File", MenuAction::ImportUserDefinedPriceFile, false},
        {"&Export Data", MenuAction::ExportData, false},
        {"E&xit", MenuAction::Exit, false},
        {"&Preferences", MenuAction::Preferences, false},
        {"&Internet Access", MenuAction::InternetAccess, false},
        {"&Close All", MenuAction::CloseAll, false},
        {"&Compact Database", MenuAction::CompactDatabase, false},
        {"Printer Margins", MenuAction::PrinterMargins, false},
    };
    return table;
}

MenuAction ActionForCaption(const QString& caption)
{
    for (const MenuCommand& command : MenuCommandTable()) {
        // The table's bytes are read as UTF-8, so a caption with accented letters needs this file
        // saved in that encoding.
        if (caption == QString::fromUtf8(command.caption))
            return command.action;
    }
    return MenuAction::None;
}

bool ActionIsWaiting(MenuAction action)
{
    const auto& table = MenuCommandTable();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [action](const MenuCommand& command) { return command.action == action; });
    // An action without an entry counts as waiting, so an enum value added without a table line is
    // ignored by the router and does not run half connected. MenuAction::None has no entry and
    // gives true as well.
    return entry == table.end() || entry->waiting;
}
