/*
 * Fills one combo box from a newly created library, first with exchanges and then with data
 * sources, and checks names, ids and order.
 */
#include "QtPrinters.h"

#include "library/CurrentLibrary.h"
#include "library/LibrarySchema.h"
#include "library/forms/LibraryCombos.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LibraryCombos, ListTheNamesInOrderWithTheirIdsReplacingWhatWasThere)
{
    QTemporaryDir folder;
    std::unique_ptr<db::Database> library = CreateLibrarySchema(folder.filePath(QStringLiteral("lib.mdb")));
    setCurrentLibrary(library.get());
    QComboBox combo;
    combo.addItem(QStringLiteral("left over"), 99);

    // Entries come by name and not by id: AMEX with id 3 leads, while NYSE with id 1 is fourth.
    FillExchangeCombo(combo);
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << QStringLiteral("%1=%2").arg(combo.itemText(i)).arg(combo.itemData(i).toInt());
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("AMEX=3"), QStringLiteral("ASE=7"), QStringLiteral("NASDAQ=2"),
                           QStringLiteral("NYSE=1"), QStringLiteral("OTC=4"), QStringLiteral("OTHER=6"),
                           QStringLiteral("TORONTO=5")}));

    FillDataSourceCombo(combo);
    // Five, not twelve: the seven exchanges are gone.
    EXPECT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.itemText(2), QStringLiteral("Other"));
    EXPECT_EQ(combo.itemData(2).toInt(), 6);
    // The library is destroyed when the test ends, so it must not stay current.
    setCurrentLibrary(nullptr);
}

} // namespace
