#pragma once

#include "PrinterDialogs.h"
#include "TempHome.h"

#include "workspace/CompanyPrinting.h"
#include "workspace/forms/frmCompany.h"

#include "frame/PrintTarget.h"
#include "frame/clsCollector.h"
#include "frame/forms/PrinterPrintTarget.h"

#include <QByteArray>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <gtest/gtest.h>

#include <array>

// The window prints the chosen pages, in colour and once, on a Letter PDF printer that
// writes <name>.pdf in the test's folder (the print-to-file question answered with it);
// the number of pages the file holds. The print target registered before comes back
// afterwards. With VELDRIN_REVIEW_DIR set the file is kept there as <name>-pages.pdf.
inline int PagesPrintedToPdf(frmCompany& w, const TempHome& home, PrinterDialogs& dialogs,
                             const QString& name, const std::array<bool, CompanyPrinting::Pages>& pages)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = home.file(name + QStringLiteral(".pdf"));
    printer.setOutputFileName(pdf);
    dialogs.saveAnswer = pdf;
    printer.setPageSize(QPageSize(QPageSize::Letter));
    PrintTargetService* before = printTargetService();
    PrinterPrintTarget onPaper(printer);
    setPrintTargetService(&onPaper);
    clsCollector parms;
    parms.item(QStringLiteral("selections"), CompanyPrinting::SelectionsValue(pages));
    parms.item(QStringLiteral("Copies"), rt::Variant("1"));
    parms.item(QStringLiteral("PrintBlack"), false);
    parms.item(QStringLiteral("result"), true);
    w.PrintSheet(&parms);
    setPrintTargetService(before);

    QFile file(pdf);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(pdf);
    const QByteArray content = file.readAll();
    if (const QString review = qEnvironmentVariable("VELDRIN_REVIEW_DIR"); !review.isEmpty())
        QFile::copy(pdf, review + QLatin1Char('/') + name + QStringLiteral("-pages.pdf"));
    return static_cast<int>(content.count("/Type /Page\n") + content.count("/Type /Page\r") +
                            content.count("/Type /Page "));
}
