#pragma once

#include <QString>

#include <vector>

// The actions of the command router, one for each caption it knows.
enum class MenuAction {
    None,
    LibraryManager,
    OpenLibrary,
    SaveLibraryAs,
    NewLibrary,
    About,
    NewCompany,
    OpenCompany,
    CloseActiveWindow,
    DeleteCompanies,
    ImportAmbrelDataFiles,
    ImportOtherDataFiles,
    ImportLocalFile,
    ImportSubscribedFile,
    FinancialCalculator,
    UpdateAllPrices,
    CompanyLocator,
    NewParivox,
    OpenPortfolioRova,
    NewChallenge,
    PrinterSetup,
    Print,
    UpdateCompanies,
    ManualPrices,
    ImportPriceFile,
    ImportUserDefinedPriceFile,
    ExportData,
    Exit,
    Preferences,
    InternetAccess,
    CloseAll,
    CompactDatabase,
    PrinterMargins,
};

struct MenuCommand {
    const char* caption; // compared exactly: case, "&" and dots included
    MenuAction action;
    // The window or procedure behind the action is not part of the program yet: the
    // caption is known, and does nothing, until it is.
    bool waiting;
};

// Every caption the router knows, in its order of comparison.
const std::vector<MenuCommand>& MenuCommandTable();
// The first entry whose caption equals the text; MenuAction::None for any other text.
MenuAction ActionForCaption(const QString& caption);
bool ActionIsWaiting(MenuAction action);
