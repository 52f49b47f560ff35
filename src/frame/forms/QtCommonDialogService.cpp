#include "QtCommonDialogService.h"

#include "frame/MessageService.h"

#include "platform/draw/Colour.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

enum class FileChoice { Existing, Any };

void prepare(QFileDialog& dialog, const FileDialogRequest& request, FileChoice choice)
{
    // Qt's own dialog on every desktop, so that its filters ignore case everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setWindowTitle(request.title);
    dialog.setNameFilters(NameFiltersFromPairs(request.filter));
    QString suffix = request.defaultExtension;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (choice == FileChoice::Existing) {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

// The path must exist: a name in a folder that does not is refused with a word, and the
// dialog asks again in the folder the user was in, with the name typed.
QString runFileDialog(const FileDialogRequest& request, FileChoice choice)
{
    FileDialogRequest asked = request;
    for (;;) {
        QFileDialog dialog;
        prepare(dialog, asked, choice);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        const QString path = dialog.selectedFiles().value(0);
        if (path.isEmpty())
            return QString();
        const QFileInfo chosen(path);
        if (QFileInfo(chosen.absolutePath()).isDir())
            return path;
        ShowMessage(QDir::toNativeSeparators(chosen.absolutePath()) +
                        QStringLiteral("\nThe folder does not exist.  Please check the name and try again."),
                    MessageButtons::OK, MessageIcon::Exclamation, request.title);
        asked.folder = dialog.directory().absolutePath();
        asked.fileName = chosen.fileName();
    }
}

} // namespace

QStringList NameFiltersFromPairs(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.simplified()));
    }
    return filters;
}

QtCommonDialogService::QtCommonDialogService() = default;

QtCommonDialogService::~QtCommonDialogService() = default;

QString QtCommonDialogService::openFile(const FileDialogRequest& request)
{
    return runFileDialog(request, FileChoice::Existing);
}

QString QtCommonDialogService::saveFile(const FileDialogRequest& request)
{
    return runFileDialog(request, FileChoice::Any);
}

QString QtCommonDialogService::chooseFolder(const QString& startFolder, const QString& title,
                                            std::int32_t helpTopic)
{
    return m_folderPicker ? m_folderPicker(startFolder, title, helpTopic) : QString();
}

std::int32_t QtCommonDialogService::chooseColour(std::int32_t colour)
{
    QColorDialog dialog(draw::ToQColor(colour));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return colour;
    return draw::FromQColor(dialog.selectedColor());
}

bool QtCommonDialogService::printerSetup(std::int16_t /*flags: every caller asks for the set-up form*/)
{
    QPrinter& program = printer();
    // The dialog starts at the choice made before; a cancelled dialog keeps it.
    const QString systemDefault = QPrinterInfo::defaultPrinterName();
    if (program.outputFormat() == QPrinter::NativeFormat && program.printerName().isEmpty() &&
        !systemDefault.isEmpty())
        program.setPrinterName(systemDefault);
    QPrintDialog dialog(&program);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    // Set-up only: which printer (a PDF file is one), paper and orientation, never
    // what to print.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The dialog asks before it accepts a file that exists.
    return dialog.exec() == QDialog::Accepted;
}

QString QtCommonDialogService::printerName()
{
    QPrinter& program = printer();
    if (program.outputFormat() == QPrinter::PdfFormat)
        return program.outputFileName();
    const QString name = program.printerName();
    if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull())
        return QString();
    return name;
}

QPrinter& QtCommonDialogService::printer()
{
    // Made on first use: finding the printers can take a while.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}
