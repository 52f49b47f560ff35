// The help pages against the code: every help id a window, menu or dialog can open has
// its page, every link of the pages leads somewhere, and the build puts the pages where
// the running program looks for them.

#include "checklist/QuennetSteps.h"
#include "exchange/WebLinkEdits.h"
#include "frame/CommonDialogs.h"
#include "frame/forms/QtHelpService.h"
#include "portfolio/RovaWindowRules.h"
#include "study/JudgementAudit.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/CompanyViews.h"
#include "workspace/forms/CompanyMenus.h"

#include "FakeMessageService.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const QString SourceFolder = QStringLiteral(VELDRIN_SOURCE_DIR);
const QString PagesFolder = SourceFolder + QStringLiteral("/help");

using IdSources = std::map<std::int32_t, QStringList>; // id -> where it was found

QString withoutCommentsAndStrings(QString line)
{
    static const QRegularExpression strings(QStringLiteral(R"("(?:[^"\\]|\\.)*")"));
    line.replace(strings, QStringLiteral("\"\""));
    const qsizetype comment = line.indexOf(QStringLiteral("//"));
    return comment < 0 ? line : line.left(comment);
}

// Help ids written as numbers in the code: the numbers on a line that names a help id,
// context or topic (the lines that place or size a picture aside), in a call of the
// folder picker, in the check-list steps' table and in the How Do I tables of the menus.
void addIdsWrittenInTheCode(IdSources& ids)
{
    static const QRegularExpression helpLine(QStringLiteral("help|context|topic|HowDoI"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression geometryLine(
        QStringLiteral(R"(QRect|setGeometry|move\(|Margin|paintTextButton|\{"pic|resize)"));
    static const QRegularExpression number(QStringLiteral(R"((?<![\w.])(\d{2,5})(?![\w.]))"));
    static const QRegularExpression stepRow(QStringLiteral(R"(\{(?:Front|Back), (\d+),)"));
    static const QRegularExpression menuTopic(QStringLiteral(R"(\{"[^"]+", (\d+)\})"));

    QDirIterator files(SourceFolder + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const bool menus = path.endsWith(QStringLiteral("Menus.cpp"));
        int lineNumber = 0;
        QString folderPickerCall; // a call that runs over several lines, up to its ";"
        for (const QByteArray& bytes : file.readAll().split('\n')) {
            ++lineNumber;
            const QString line = QString::fromUtf8(bytes);
            const QString where = QDir(SourceFolder).relativeFilePath(path) + u':' + QString::number(lineNumber);
            const auto take = [&](const QRegularExpression& pattern, const QString& text) {
                for (const QRegularExpressionMatch& m : pattern.globalMatch(text))
                    ids[m.captured(1).toInt()] << where;
            };
            if (helpLine.match(line).hasMatch() && !geometryLine.match(line).hasMatch())
                take(number, withoutCommentsAndStrings(line));
            if (line.contains(QStringLiteral("BrowseForFolder(")) || !folderPickerCall.isEmpty()) {
                folderPickerCall += withoutCommentsAndStrings(line);
                if (line.contains(u';')) {
                    take(number, folderPickerCall);
                    folderPickerCall.clear();
                }
            }
            take(stepRow, line);
            if (menus)
                take(menuTopic, line);
        }
    }
}

// Help ids the code computes or keeps in tables, read through the code itself.
void addIdsFromTables(IdSources& ids)
{
    for (int step = checklist::FirstStep; step <= checklist::LastStep; ++step)
        ids[checklist::Step(step).helpId] << QStringLiteral("check list step %1").arg(step);
    for (int row = 0; row < JudgementAuditState::Rows; ++row)
        ids[AuditRowHelpId(row)] << QStringLiteral("judgement audit row %1").arg(row);
    for (int view = 1; view <= CompanyView::Count; ++view)
        ids[CompanyView::helpContext(view)] << QStringLiteral("company view %1").arg(view);
    for (const RovaViewInfo& view : RovaViewTable()) {
        if (view.helpContext != 0)
            ids[view.helpContext] << QStringLiteral("Rova view %1").arg(view.view);
    }
    for (const weblinks::Tab tab : {weblinks::Tab::Companies, weblinks::Tab::Favorites}) {
        ids[weblinks::WindowHelpId(tab)] << QStringLiteral("web links tab");
        ids[weblinks::AddHelpId(tab)] << QStringLiteral("web link added");
        ids[weblinks::EditHelpId(tab)] << QStringLiteral("web link edited");
    }
    QWidget companyWindow;
    const CompanyMenus menus(companyWindow);
    for (const QAction* item : companyWindow.findChildren<QAction*>()) {
        if (const std::int32_t id = menus.helpContextOf(item))
            ids[id] << QStringLiteral("company window menu \"%1\"").arg(item->text());
    }
    // A dialog without a topic of its own asks for 0, the help's contents.
    ids[0] << QStringLiteral("a dialog without a topic");
}

IdSources helpIdsOfTheProgram()
{
    IdSources ids;
    addIdsWrittenInTheCode(ids);
    addIdsFromTables(ids);
    return ids;
}

QStringList pageFiles()
{
    return QDir(PagesFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

QString pageText(const QString& name)
{
    QFile file(PagesFolder + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(file.readAll());
    return utf8.hasError() ? QString() : text;
}

std::set<QString> anchorsOf(const QString& text)
{
    static const QRegularExpression anchor(QStringLiteral(R"re(\bid="([^"]+)")re"));
    std::set<QString> anchors;
    for (const QRegularExpressionMatch& m : anchor.globalMatch(text))
        anchors.insert(m.captured(1));
    return anchors;
}

TEST(HelpPages, EveryHelpIdOfTheProgramHasItsPage)
{
    const IdSources ids = helpIdsOfTheProgram();
    // The scan must see the ids it is known to find, or it finds nothing at all.
    for (const std::int32_t known : {25, 235, 7500, 9050, 3801, 6105, 2001})
        EXPECT_TRUE(ids.count(known)) << known;
    for (const auto& [id, sources] : ids) {
        EXPECT_TRUE(QFile::exists(PagesFolder + QStringLiteral("/%1.html").arg(id)))
            << "no page for help id " << id << ", used at " << sources.join(QStringLiteral(", ")).toStdString();
    }
}

TEST(HelpPages, EveryPageIsUtf8WithTitleStyleAndWayBack)
{
    const QStringList pages = pageFiles();
    ASSERT_TRUE(pages.contains(QStringLiteral("index.html")));
    ASSERT_TRUE(QFile::exists(PagesFolder + QStringLiteral("/style.css")));
    for (const QString& name : pages) {
        SCOPED_TRACE(name.toStdString());
        const QString text = pageText(name);
        ASSERT_FALSE(text.isEmpty()) << "unreadable or not UTF-8";
        EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>"))));
        EXPECT_TRUE(text.contains(QStringLiteral("href=\"style.css\"")));
        EXPECT_FALSE(text.contains(QStringLiteral("<script")));
        if (name != QStringLiteral("index.html")) {
            EXPECT_TRUE(text.contains(QStringLiteral("href=\"index.html")));
        }
    }
}

TEST(HelpPages, EveryLinkLeadsToAPageAndAnchorThatExist)
{
    static const QRegularExpression link(QStringLiteral(R"re((?:href|src)="([^"]*)")re"));
    std::map<QString, std::set<QString>> anchors;
    for (const QString& name : pageFiles())
        anchors[name] = anchorsOf(pageText(name));
    for (const QString& name : pageFiles()) {
        const QString text = pageText(name);
        for (const QRegularExpressionMatch& m : link.globalMatch(text)) {
            const QUrl target(m.captured(1));
            SCOPED_TRACE((name + QStringLiteral(" -> ") + m.captured(1)).toStdString());
            ASSERT_TRUE(target.isRelative()) << "links stay inside the help";
            const QString file = target.path().isEmpty() ? name : target.path();
            ASSERT_TRUE(QFile::exists(PagesFolder + u'/' + file));
            if (target.hasFragment()) {
                ASSERT_TRUE(anchors.count(file));
                EXPECT_TRUE(anchors[file].count(target.fragment()));
            }
        }
    }
}

// What the running program opens: the build put the pages beside the server, and a Help
// button's topic reaches the browser as that page.
TEST(HelpPages, AHelpButtonOpensTheInstalledPage)
{
    const QString installed = QStringLiteral(VELDRIN_INSTALLED_HELP);
    for (const QString& name : pageFiles())
        EXPECT_TRUE(QFile::exists(installed + u'/' + name)) << name.toStdString();

    FakeMessageService messages;
    std::vector<QUrl> opened;
    QtHelpService help(installed, [&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    setHelpService(&help);
    QDialog dialog;
    dialog.setProperty(gelButtonPanel::HelpContextProperty, 886);
    auto* panel = new gelButtonPanel(&dialog);
    panel->helpClick();
    setHelpService(nullptr);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), QUrl::fromLocalFile(installed + QStringLiteral("/886.html")));
    EXPECT_TRUE(messages.calls().empty());
}

} // namespace
